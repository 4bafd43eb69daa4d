#!/usr/bin/env bash
# Checks the Linux desktop installation on the build that `make test` made
# (nothing is compiled again): the menu entry and the AppStream data
# validate, the Debian package builds, its program unpacked into a
# temporary root prepares a fresh program folder and prints title strips
# from the data shipped under that root, and lintian finds no error.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD=${BUILD:-build}
DESKTOP=data/desktop
APP_ID=example.quillmere.Stylano6

step() { echo "== $*"; }
fail() { echo "check-package: $*" >&2; exit 1; }

step "desktop-file-validate"
desktop-file-validate "$DESKTOP/$APP_ID.desktop"

step "appstreamcli validate"
appstreamcli validate --no-net "$DESKTOP/$APP_ID.metainfo.xml"

step "cpack -G DEB"
rm -f "$BUILD"/stylano6_*.deb
(cd "$BUILD" && cpack -G DEB >cpack.log 2>&1) || { cat "$BUILD/cpack.log"; fail "cpack failed"; }
debs=("$BUILD"/stylano6_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single package in $BUILD"
deb=${debs[0]}
echo "$deb"
dpkg-deb --field "$deb" Depends

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
dpkg-deb -x "$deb" "$tmp/root"
prefix="$tmp/root/usr"
exe="$prefix/bin/stylano6"
share="$prefix/share/stylano6"
for f in "bin/stylano6" "share/applications/$APP_ID.desktop" "share/metainfo/$APP_ID.metainfo.xml" \
         "share/icons/hicolor/scalable/apps/stylano6.svg" "share/icons/hicolor/16x16/apps/stylano6.png" \
         "share/icons/hicolor/48x48/apps/stylano6.png" "share/icons/hicolor/256x256/apps/stylano6.png" \
         "share/man/man1/stylano6.1.gz" "share/doc/stylano6/copyright" \
         "share/stylano6/Default Data/SL6Data.db" "share/stylano6/Default Data/Default 45.p45" \
         "share/stylano6/45 Strips/Red 1.BMP" "share/stylano6/Stars/GoldStar.GIF" "share/stylano6/Help/index.html"; do
  [ -f "$prefix/$f" ] || fail "the package lacks /usr/$f"
done

shipped_sums() { (cd "$share" && find . -print0 | sort -z | xargs -0 ls -ld --time-style=+%s && find . -type f -print0 | sort -z | xargs -0 md5sum); }
shipped_sums >"$tmp/shipped.before"

# The unpacked program, away from the build tree and with no program folder
# named in the environment.
mkdir -m 700 "$tmp/runtime"
run() { env -u STYLANO_HOME -u XDG_DATA_HOME HOME="$tmp/user" XDG_RUNTIME_DIR="$tmp/runtime" "$exe" "$@"; }

step "the unpacked program: --init and --print-strips on a fresh home"
home="$tmp/home"
run --home "$home" --init >"$tmp/init.out"
[ -f "$home/Data/SL6Data.db" ] || fail "--init made no Data/SL6Data.db"
grep -q "installed table" "$tmp/init.out" || fail "--init installed no table: $(cat "$tmp/init.out")"
for dir in "Default Data" "45 Strips" "78 Strips" "Stars" "Help"; do
  diff -r "$share/$dir" "$home/$dir" >/dev/null || fail "\"$dir\" in the new home differs from $share/$dir"
done
# Two records imported beside the sample one, and all three marked for
# printing as the Records window would.
printf 'ARTISTA,TITLEA1,TITLEB1\nPatsy Cline,Crazy,Who Can I Count On\nBuddy Holly,Peggy Sue,Everyday\n' >"$tmp/two.csv"
run --home "$home" --import-csv "$tmp/two.csv" --fields ARTISTA,TITLEA1,TITLEB1 --rpm 45 >/dev/null
sqlite3 "$home/Data/SL6Data.db" "UPDATE recs SET PRINT = 1"
status=0
run --home "$home" --print-strips "$tmp/strips.pdf" >"$tmp/strips.out" || status=$?
[ "$status" -eq 0 ] || fail "--print-strips exited $status: $(cat "$tmp/strips.out")"
grep -q "^3 strips" "$tmp/strips.out" || fail "--print-strips: $(cat "$tmp/strips.out")"
[ "$(head -c 5 "$tmp/strips.pdf")" = "%PDF-" ] || fail "--print-strips wrote no PDF"

step "the unpacked program without --home: the user's data folder"
run --init >/dev/null
[ -f "$tmp/user/.local/share/Stylano 6/Data/SL6Data.db" ] || fail "no collection in ~/.local/share/Stylano 6"
[ ! -e "$prefix/bin/Data" ] || fail "the program wrote beside itself in bin/"
shipped_sums | cmp -s - "$tmp/shipped.before" || fail "the shipped data under $share was changed"

step "lintian"
lintian --fail-on error --tag-display-limit 0 "$deb"
echo "check-package: all checks passed"
