#!/usr/bin/env bash
# Draws the menu icon's PNG sizes from data/desktop/stylano6.svg (the same
# red record tile as the main panel's Records button). Run once after
# changing the drawing; the results are committed. Needs rsvg-convert
# (Debian package librsvg2-bin).
set -euo pipefail
cd "$(dirname "$0")/../data/desktop"
for size in 16 22 24 32 48 64 128 256; do
  mkdir -p "icons/${size}x${size}"
  rsvg-convert -w "$size" -h "$size" stylano6.svg -o "icons/${size}x${size}/stylano6.png"
done
