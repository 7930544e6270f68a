#!/usr/bin/env bash
# Renders the PNG sizes of the application icon from its SVG. The PNGs are
# committed so that building needs no SVG renderer; run this again after
# editing the SVG (needs rsvg-convert from Debian's librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/icons"
id=io.github.zerthane.Zerthane
for size in 16 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" --output "$id-$size.png" "$id.svg"
done
