#!/usr/bin/env bash
# Opening a GEDCOM file directly, as kinspan does, at 10,000, 100,000 and
# 1,000,000 individuals of the synthetic tree: the load's time and peak
# memory, each per individual, and the time per MB of file (the load is
# linear when that stays level). The median of RUNS runs, each a process of
# its own.
#
#   bench/gedcom_load.sh BUILD_DIR [RUNS] [WORK_DIR]
#
# BUILD_DIR holds bench/gedcom_bench (a Release build for figures to
# quote). The files are written to WORK_DIR (a temporary directory unless
# given, where they are kept for the next run: 1,000,000 people is 188 MB).
set -euo pipefail
build=${1:?usage: bench/gedcom_load.sh BUILD_DIR [RUNS] [WORK_DIR]}
runs=${2:-5}
work=${3:-}
if [[ -z "$work" ]]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
bench=$build/bench/gedcom_bench
mkdir -p "$work"

for people in 10000 100000 1000000; do
  file=$work/synthetic-$people.ged
  [[ -s "$file" ]] || "$bench" --write-gedcom "$people" "$file" >/dev/null
  megabytes=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { printf "%.1f", b / 1048576 }')
  lines=()
  for ((i = 0; i < runs; i++)); do lines+=("$("$bench" --load "$file")"); done
  # "N individuals, M marriages: load T ms (...), peak P MB (B bytes per individual), ..."
  printf '%s\n' "${lines[@]}" | sort -t' ' -k6 -g | awk -v n="$runs" -v mb="$megabytes" '
    NR == int((n + 1) / 2) {
      ms = $6; peak = $13; sub(/\(/, "", $15)
      printf "%8d individuals, %6.1f MB: load %7.1f ms (%5.2f ms per MB, %4.0f ns per individual),",
             $1, mb, ms, ms / mb, ms * 1e6 / $1
      printf " peak %6.1f MB (%3.0f bytes per individual)\n", peak, $15
    }'
done
