#!/usr/bin/env bash
# Builds the browser edition and serves it on localhost.
#   scripts/web.sh            installs what is missing, builds, serves build-web/site/ and prints the URL
#   scripts/web.sh --build    installs what is missing and builds only:
#                             build-web/site/ (the static folder) and build-web/zerthane.html (one file)
# Options: --port N (default 8018).
set -euo pipefail
cd "$(dirname "$0")/.."

build_only=0
port=8018
while [ $# -gt 0 ]; do
  case $1 in
    --build) build_only=1; shift ;;
    --port) port=$2; shift 2 ;;
    --port=*) port=${1#--port=}; shift ;;
    *) echo "web.sh: unknown option $1 (use --build or --port N)" >&2; exit 2 ;;
  esac
done

# ---- What building and testing need: Debian's emscripten and chromium, and
# Node.js with npm. These machines ship Node 20 with its npm, which Debian's
# npm package conflicts with, so Debian's nodejs and npm come only where no
# node is installed.
missing=()
for package in emscripten chromium cmake ninja-build; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
command -v node >/dev/null 2>&1 || missing+=(nodejs)
command -v npm >/dev/null 2>&1 || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then sudo="sudo"; else
      echo "Missing packages: ${missing[*]}; run this script as root to install them." >&2
      exit 1
    fi
  fi
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Debian's emscripten runs its JavaScript tools with the node on the PATH and
# finds their modules (acorn) among Debian's, which another node does not search.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

# ---- The engine (mymath/, model/ and session/ as WebAssembly), the npm packages, the page.
emcmake cmake -S web/engine -B build-web/engine -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build-web/engine
if [ ! -f web/node_modules/.package-lock.json ] || [ web/package-lock.json -nt web/node_modules/.package-lock.json ]; then
  (cd web && npm ci --no-audit --no-fund)
fi
node web/build-page.mjs build-web/engine build-web

if [ "$build_only" = 1 ]; then
  exit 0
fi
exec node web/serve.mjs build-web/site "$port"
