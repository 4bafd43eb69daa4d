#!/usr/bin/env bash
# Runs every fuzz target of the checking build for a while (make fuzz
# SECONDS=N). New inputs go to a scratch corpus and findings to
# <build>/fuzz-findings/<target>/, so the tree's corpus (tests/fuzz/<target>)
# changes only when a finding is copied there by hand, named for its fault.
# Fails when any target found a crash, a hang, a leak or a sanitizer report.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=${1:-build-sanitize}
SECONDS_EACH=${2:-60}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()
for target in "$BUILD"/fuzz/fuzz_*; do
  name=$(basename "$target")
  name=${name#fuzz_}
  findings="$BUILD/fuzz-findings/$name"
  mkdir -p "$scratch/$name" "$findings"
  echo "== $name: $SECONDS_EACH s"
  QT_QPA_PLATFORM=offscreen nice -n 10 "$target" -max_total_time="$SECONDS_EACH" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/" \
    "$scratch/$name" "tests/fuzz/$name" >"$findings/log.txt" 2>&1
  status=$?
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$findings/log.txt" | tail -1 | grep -o '[0-9]*$')
  if [ $status -ne 0 ]; then
    failed+=("$name")
    echo "   FAILED after ${runs:-?} runs; see $findings/log.txt and the inputs beside it"
  else
    echo "   ${runs:-?} runs, nothing found"
  fi
done
if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzz findings in: ${failed[*]}"
  exit 1
fi
