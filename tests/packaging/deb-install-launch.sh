#!/usr/bin/env bash
# Builds the Debian package from BUILD_DIR, installs it into this machine with apt,
# starts the installed program under Xvfb and sees its window, then removes the package.
# The package is removed however the test ends. Runs only with ZERTHANE_TEST_PACKAGE=1
# and as root: exits 77 (skipped) otherwise.
# Usage: deb-install-launch.sh BUILD_DIR VERSION WINDOW_CHECK_SCRIPT
set -euo pipefail
build_dir=$1 version=$2 window_check=$3

# Installing and removing the package would also replace or remove a copy the
# user installed: only when asked.
if [ "${ZERTHANE_TEST_PACKAGE:-}" != 1 ]; then
  echo "SKIPPED: this test installs and removes the zerthane package; set ZERTHANE_TEST_PACKAGE=1 to run it"
  exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
  echo "SKIPPED: installing a package needs root; run as root to test the .deb"
  exit 77
fi

arch=$(dpkg --print-architecture)
deb=$build_dir/zerthane_${version}_${arch}.deb
export DEBIAN_FRONTEND=noninteractive

# Each step is bounded well inside CTest's timeout, so that the removal below always runs.
rm -f "$deb"
(cd "$build_dir" && timeout 300 cpack -G DEB)
[ -f "$deb" ] || { echo "FAIL: cpack wrote no $deb"; exit 1; }

echo "--- package"
dpkg-deb --info "$deb"
depends=$(dpkg-deb --field "$deb" Depends)
# dpkg-shlibdeps found the Qt and C++ libraries the program links.
for library in libqt6widgets6 libqt6core6 libstdc++6 libc6; do
  [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
    { echo "FAIL: Depends lacks $library: $depends"; exit 1; }
done
# The font with the glyphs the window writes.
[[ ", $depends," == *", fonts-dejavu-core,"* ]] || { echo "FAIL: Depends lacks fonts-dejavu-core: $depends"; exit 1; }
[ "$(dpkg-deb --field "$deb" Section)" = science ] || { echo "FAIL: Section is not science"; exit 1; }
[ "$(dpkg-deb --field "$deb" Recommends)" = qt6-wayland ] ||
  { echo "FAIL: Recommends is '$(dpkg-deb --field "$deb" Recommends)', not qt6-wayland"; exit 1; }

if dpkg-query -W -f='${Status}' zerthane 2>/dev/null | grep -q "install ok installed"; then
  echo "note: zerthane was already installed; this test replaces it and removes it afterwards"
fi
remove_package() {
  if dpkg-query -W -f='${Status}' zerthane 2>/dev/null | grep -q "ok installed"; then
    echo "--- removing"
    timeout 120 apt-get remove -y -q zerthane
  fi
}
trap remove_package EXIT

echo "--- installing"
timeout 180 apt-get install -y -q --no-install-recommends "$(realpath "$deb")"

for file in /usr/bin/zerthane /usr/share/applications/io.github.zerthane.Zerthane.desktop \
            /usr/share/metainfo/io.github.zerthane.Zerthane.metainfo.xml \
            /usr/share/icons/hicolor/scalable/apps/io.github.zerthane.Zerthane.svg \
            /usr/share/doc/zerthane/copyright; do
  [ -e "$file" ] || { echo "FAIL: the package did not install $file"; exit 1; }
done

echo "--- starting /usr/bin/zerthane under Xvfb"
timeout 90 xvfb-run --auto-servernum --server-args="-screen 0 1024x768x24" \
  bash "$window_check" /usr/bin/zerthane 45
