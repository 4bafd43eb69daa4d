#!/usr/bin/env bash
# Draws the strip backgrounds and star pictures shipped in data/ and the
# built-in pictures in src/app/pictures/. Run once after changing a design;
# the results are committed. Needs ImageMagick (convert).
set -euo pipefail
cd "$(dirname "$0")/.."

S45="data/45 Strips"; S78="data/78 Strips"; STARS="data/Stars"; BUILTIN="src/app/pictures"
mkdir -p "$S45" "$S78" "$STARS" "$BUILTIN"

# A 45 strip, 900 x 300: a coloured band along the top and the bottom edge
# with a fine rule inside it, and a white middle for the titles and artist.
# $1 file, $2 band colour, $3 rule colour, $4 band height, $5 style (plain|double|dots)
strip45() {
  local out=$1 band=$2 rule=$3 h=$4 style=$5
  local w=900 H=300
  local bot=$((H - h))
  local draw=(-fill "$band" -draw "rectangle 0,0 $((w-1)),$((h-1))" -draw "rectangle 0,$bot $((w-1)),$((H-1))")
  draw+=(-fill "$rule" -draw "rectangle 0,$((h+6)) $((w-1)),$((h+8))" -draw "rectangle 0,$((bot-9)) $((w-1)),$((bot-7))")
  case $style in
    double)
      draw+=(-fill white -draw "rectangle 0,$((h/2-2)) $((w-1)),$((h/2+1))"
             -draw "rectangle 0,$((bot+h/2-2)) $((w-1)),$((bot+h/2+1))") ;;
    dots)
      for x in $(seq 18 48 882); do
        draw+=(-fill white -draw "circle $x,$((h/2)) $((x+5)),$((h/2))"
               -draw "circle $x,$((bot+h/2)) $((x+5)),$((bot+h/2))")
      done ;;
  esac
  convert -size ${w}x${H} xc:white "${draw[@]}" +antialias -type Palette -compress RLE "BMP3:$out"
}

# A 78 strip, 900 x 150: the same idea, thinner bands.
strip78() {
  local out=$1 band=$2 rule=$3
  local w=900 H=150 h=22
  local bot=$((H - h))
  convert -size ${w}x${H} xc:white \
    -fill "$band" -draw "rectangle 0,0 $((w-1)),$((h-1))" -draw "rectangle 0,$bot $((w-1)),$((H-1))" \
    -fill "$rule" -draw "rectangle 0,$((h+4)) $((w-1)),$((h+5))" -draw "rectangle 0,$((bot-6)) $((w-1)),$((bot-5))" \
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

strip45 "$S45/Red 1.BMP"     "#c62828" "#8e1b1b" 58 plain
strip45 "$S45/Red 2.BMP"     "#c62828" "#8e1b1b" 64 double
strip45 "$S45/Blue 1.BMP"    "#1f4e9c" "#163a75" 58 plain
strip45 "$S45/Blue 2.BMP"    "#1f4e9c" "#163a75" 64 dots
strip45 "$S45/Green 1.BMP"   "#2e7d32" "#1b5e20" 58 plain
strip45 "$S45/Orange 1.BMP"  "#e06a10" "#a34a08" 58 plain
strip45 "$S45/Purple 1.BMP"  "#6a2c91" "#4a1d66" 58 double
strip45 "$S45/Black 1.BMP"   "#202020" "#000000" 58 plain

strip78 "$S78/78Red.BMP"    "#c62828" "#8e1b1b"
strip78 "$S78/78Blue.BMP"   "#1f4e9c" "#163a75"
strip78 "$S78/78Green.BMP"  "#2e7d32" "#1b5e20"
strip78 "$S78/78Black.BMP"  "#202020" "#000000"

star "$STARS/BlackStar.GIF" "#1a1a1a" "#000000"
star "$STARS/RedStar.GIF"   "#d32f2f" "#8e1b1b"
star "$STARS/BlueStar.GIF"  "#1f4e9c" "#163a75"
star "$STARS/GoldStar.GIF"  "#f2b705" "#a67c00"

# Built into the program: used when a picture file cannot be found.
convert "$S45/Red 1.BMP" -resize 600x200 "PNG8:$BUILTIN/strip45.png"
convert "$S78/78Red.BMP" -resize 600x100 "PNG8:$BUILTIN/strip78.png"
star "$BUILTIN/star.png" "#1a1a1a" "#000000"
