#!/usr/bin/env bash
# Draws the strip backgrounds and star pictures shipped in data/ and the
# built-in pictures in src/app/pictures/. Run once after changing a design;
# the results are committed. Needs ImageMagick (convert).
set -euo pipefail
cd "$(dirname "$0")/.."

S45="data/45 Strips"; S78="data/78 Strips"; STARS="data/Stars"; BUILTIN="src/app/pictures"
mkdir -p "$S45" "$S78" "$STARS" "$BUILTIN"

# A 45 strip, 900 x 300 (300 pixels to the inch on a 3 x 1 in strip), laid
# out for the default print setting: a thin coloured border along the top and
# bottom edge, white for the A title (0.05-0.37 in) and the B title
# (0.62-0.96 in), and the artist (0.4-0.58 in) on a pale band framed by two
# coloured rules.
# $1 file, $2 colour, $3 pale colour, $4 style (plain|double|dots)
strip45() {
  local out=$1 col=$2 pale=$3 style=$4
  local w=900 H=300
  local draw=(-fill "$col" -draw "rectangle 0,0 $((w-1)),9" -draw "rectangle 0,290 $((w-1)),$((H-1))")
  draw+=(-fill "$pale" -draw "rectangle 0,117 $((w-1)),176")
  draw+=(-fill "$col" -draw "rectangle 0,112 $((w-1)),116" -draw "rectangle 0,177 $((w-1)),181")
  case $style in
    double)
      draw+=(-draw "rectangle 0,106 $((w-1)),107" -draw "rectangle 0,186 $((w-1)),187") ;;
    dots)
      for x in $(seq 15 30 885); do
        draw+=(-fill white -draw "circle $x,5 $((x+2)),5" -draw "circle $x,295 $((x+2)),295")
      done ;;
  esac
  convert -size ${w}x${H} xc:white "${draw[@]}" +antialias -type Palette -compress RLE "BMP3:$out"
}

# A 78 strip, 900 x 150 (3 x 0.5 in): thin borders top and bottom, the title
# on white (0.05-0.26 in), the artist (0.28-0.44 in) on a pale band under a rule.
strip78() {
  local out=$1 col=$2 pale=$3
  local w=900 H=150
  convert -size ${w}x${H} xc:white \
    -fill "$pale" -draw "rectangle 0,80 $((w-1)),137" \
    -fill "$col" -draw "rectangle 0,0 $((w-1)),7" -draw "rectangle 0,142 $((w-1)),$((H-1))" \
    -draw "rectangle 0,77 $((w-1)),79" -draw "rectangle 0,138 $((w-1)),139" \
    +antialias -type Palette -compress RLE "BMP3:$out"
}

# A five-pointed star on a transparent ground, 73 x 72.
star_points() {
  awk 'BEGIN { pi = atan2(0, -1); cx = 36.5; cy = 38; R = 34; r = 14;
    for (i = 0; i < 10; i++) { a = -pi/2 + i*pi/5; rad = (i % 2 == 0) ? R : r;
      printf "%s%.1f,%.1f", (i ? " " : ""), cx + rad*cos(a), cy + rad*sin(a) } }'
}
star() {
  local out=$1 fill=$2 edge=$3
  convert -size 73x72 xc:none -fill "$fill" -stroke "$edge" -strokewidth 2 \
    -draw "polygon $(star_points)" "$out"
}

strip45 "$S45/Red 1.BMP"     "#c62828" "#fbe3e3" plain
strip45 "$S45/Red 2.BMP"     "#c62828" "#fbe3e3" double
strip45 "$S45/Blue 1.BMP"    "#1f4e9c" "#e1e9f7" plain
strip45 "$S45/Blue 2.BMP"    "#1f4e9c" "#e1e9f7" dots
strip45 "$S45/Green 1.BMP"   "#2e7d32" "#e3f2e4" plain
strip45 "$S45/Orange 1.BMP"  "#e06a10" "#fdebdc" plain
strip45 "$S45/Purple 1.BMP"  "#6a2c91" "#eee3f5" double
strip45 "$S45/Black 1.BMP"   "#202020" "#e8e8e8" plain

strip78 "$S78/78Red.BMP"    "#c62828" "#fbe3e3"
strip78 "$S78/78Blue.BMP"   "#1f4e9c" "#e1e9f7"
strip78 "$S78/78Green.BMP"  "#2e7d32" "#e3f2e4"
strip78 "$S78/78Black.BMP"  "#202020" "#e8e8e8"

star "$STARS/BlackStar.GIF" "#1a1a1a" "#000000"
star "$STARS/RedStar.GIF"   "#d32f2f" "#8e1b1b"
star "$STARS/BlueStar.GIF"  "#1f4e9c" "#163a75"
star "$STARS/GoldStar.GIF"  "#f2b705" "#a67c00"

# Built into the program: used when a picture file cannot be found.
convert "$S45/Red 1.BMP" -resize 600x200 "PNG8:$BUILTIN/strip45.png"
convert "$S78/78Red.BMP" -resize 600x100 "PNG8:$BUILTIN/strip78.png"
star "$BUILTIN/star.png" "#1a1a1a" "#000000"
