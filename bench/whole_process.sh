#!/usr/bin/env bash
# The whole process of one headless report of a mid-tree person on the
# 32,767-person synthetic tree: wall time and peak RSS over several runs
# (/usr/bin/time -v), and the system calls of one run, start-up included
# (strace -c -f).
#
#   bench/whole_process.sh BUILD_DIR [KINSPAN_BINARY] [RUNS]
#
# BUILD_DIR holds bench/report_bench (Release), which writes the tree;
# KINSPAN_BINARY defaults to BUILD_DIR/kinspan, and may be another build's
# binary, for a figure next to it.
set -euo pipefail
build=${1:?usage: bench/whole_process.sh BUILD_DIR [KINSPAN_BINARY] [RUNS]}
binary=${2:-$build/kinspan}
runs=${3:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/db"
rin=$("$build/bench/report_bench" --write-tree "$work/db")

walls=()
peak=0
for ((i = 0; i < runs; i++)); do
  # The wall time from the shell (time -v gives hundredths only), then the
  # peak RSS of a second run under time -v.
  start=$(date +%s%N)
  "$binary" --rin "$rin" --output "$work/report.txt" "$work/db"
  end=$(date +%s%N)
  walls+=("$(((end - start) / 100000))")
  /usr/bin/time -v "$binary" --rin "$rin" --output "$work/report.txt" "$work/db" 2>"$work/time"
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")
  ((rss > peak)) && peak=$rss
done
sorted=($(printf '%s\n' "${walls[@]}" | sort -n))
echo "binary: $binary"
echo "report: RIN $rin, $(grep -c $'\r$' "$work/report.txt") lines"
tenths() { printf '%d.%d' $(($1 / 10)) $(($1 % 10)); }
echo "wall ms over $runs runs: min $(tenths "${sorted[0]}"), median $(tenths "${sorted[$((runs / 2))]}"), max $(tenths "${sorted[$((runs - 1))]}")"
echo "peak RSS: $((peak / 1024)) MB ($peak kB)"
if command -v strace >/dev/null; then
  strace -c -f -o "$work/strace" "$binary" --rin "$rin" --output "$work/report.txt" "$work/db"
  echo "system calls: $(awk '$NF == "total" { print $4 }' "$work/strace")"
  echo "  busiest: $(awk '$1 ~ /^[0-9.]+$/ && $NF != "total" { print $4, $NF }' "$work/strace" |
    sort -n -r | head -6 | awk '{ printf "%s %s  ", $2, $1 }')"
else
  echo "system calls: strace is not installed"
fi
