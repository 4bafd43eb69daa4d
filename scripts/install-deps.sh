#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Stylano 6
# needs. Idempotent: apt-get runs only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake make ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite qt6-image-formats-plugins
  libgl-dev
  libcsv-dev libshp-dev
  sqlite3 libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  # The checking build (make test-sanitize, make fuzz): clang, its sanitizer
  # and libFuzzer runtimes, and the symbolizer for readable stack traces.
  clang-14 libclang-rt-14-dev llvm-14
  fonts-liberation
  poppler-utils
  rsync
  # The desktop package and its checks (scripts/check-package.sh).
  desktop-file-utils appstream lintian dpkg-dev file
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
