#!/usr/bin/env bash
# Kinspan against the floor program (bench/floor_report.cc), side by side
# on the 32,767-person synthetic tree, as whole processes: RIN 500, RIN
# 577, a batch of 1,000 RINs spread over the tree and a batch of every RIN,
# both batches at the same --jobs. For each it first checks that both
# write the same bytes, then runs the two in turn and prints the medians
# of wall time, CPU time (user + system) and peak RSS, with the ratio of
# the medians; then the instructions of one run of each (callgrind), where
# valgrind is installed: for the batch of 1,000, those of its every tenth
# RIN at the same --jobs (the whole batch takes a quarter of an hour under
# callgrind), none for the batch of every RIN. Outputs go to files in a
# temporary directory, or to /dev/null for the batch of every RIN.
#
#   bench/floor.sh BUILD_DIR [RUNS [ALL_RUNS]]
#
# BUILD_DIR is a Release build with the benchmarks; RUNS (default 7) is
# the count of timed runs of each program and case, ALL_RUNS (default
# RUNS) that of the batch of every RIN, which takes minutes a run (0 leaves
# it out). JOBS (default 15) is the batches' --jobs.
set -euo pipefail
build=${1:?usage: bench/floor.sh BUILD_DIR [RUNS [ALL_RUNS]]}
runs=${2:-7}
all_runs=${3:-$runs}
jobs=${JOBS:-15}
kinspan=$build/kinspan
floor=$build/bench/floor_report
figures=$build/bench/process_figures
for program in "$kinspan" "$floor" "$figures" "$build/bench/report_bench"; do
  [ -x "$program" ] || { echo "floor.sh: $program is not built" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/db"
"$build/bench/report_bench" --write-tree "$work/db" >/dev/null
db=$work/db
for ((i = 0; i < 1000; i++)); do echo $((1 + i * 32)); done >"$work/1000.rin"
awk 'NR % 10 == 1' "$work/1000.rin" >"$work/100.rin"
seq 1 32767 >"$work/all.rin"

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Instructions of one run, or "-" without valgrind.
instructions() {
  command -v valgrind >/dev/null || { echo "-"; return; }
  valgrind --tool=callgrind --callgrind-out-file="$work/callgrind" "$@" >/dev/null 2>"$work/cg"
  sed -n 's/.*Collected : //p' "$work/cg"
}

# compare NAME RUNS INSTRUCTIONS OUTPUT -- KINSPAN ARGS... -- FLOOR ARGS...
# INSTRUCTIONS: "yes" counts them on the same arguments, "no" not at all,
# anything else is a file of RINs to give --batch in their place.
compare() {
  local name=$1 count=$2 counted=$3 output=$4
  shift 5
  local a=() b=()
  while [ "$1" != "--" ]; do a+=("$1"); shift; done
  shift
  b=("$@")
  if ! cmp -s <("${a[@]}" 2>/dev/null) <("${b[@]}" 2>/dev/null); then
    echo "floor.sh: $name: Kinspan and the floor write different bytes" >&2
    exit 1
  fi
  : >"$work/a" && : >"$work/b"
  for ((run = 0; run < count; run++)); do
    "$figures" "$output" "${a[@]}" >>"$work/a"
    "$figures" "$output" "${b[@]}" >>"$work/b"
  done
  local aw ac am bw bc bm
  aw=$(awk '{ print $1 }' "$work/a" | median)
  ac=$(awk '{ print $2 + $3 }' "$work/a" | median)
  am=$(awk '{ print $4 }' "$work/a" | median)
  bw=$(awk '{ print $1 }' "$work/b" | median)
  bc=$(awk '{ print $2 + $3 }' "$work/b" | median)
  bm=$(awk '{ print $4 }' "$work/b" | median)
  local ai="-" bi="-"
  if [ "$counted" != no ]; then
    if [ "$counted" != yes ]; then
      a=("${a[@]/#$work\/1000.rin/$counted}")
      b=("${b[@]/#$work\/1000.rin/$counted}")
    fi
    ai=$(instructions "${a[@]}")
    bi=$(instructions "${b[@]}")
  fi
  awk -v name="$name" -v n="$count" -v aw="$aw" -v ac="$ac" -v am="$am" -v ai="$ai" \
    -v bw="$bw" -v bc="$bc" -v bm="$bm" -v bi="$bi" 'BEGIN {
      printf "%-28s %3d  wall %9.1f ms %9.1f ms %5.2fx  cpu %9.1f ms %9.1f ms %5.2fx", name, n, aw, bw, aw / bw, ac, bc, ac / bc
      printf "  peak %6.1f MB %6.1f MB", am / 1024, bm / 1024
      if (ai != "-" && bi != "-") printf "  instr %7.1fM %7.1fM %5.2fx", ai / 1e6, bi / 1e6, ai / bi
      printf "\n"
    }'
}

echo "Kinspan against the floor, whole process, medians (Kinspan, floor, ratio); $(nproc) processors"
echo "(the batch of 1,000: instructions of its every tenth RIN)"
compare "RIN 500" "$runs" yes "$work/out" -- "$kinspan" --rin 500 "$db" -- "$floor" "$db" 500
compare "RIN 577" "$runs" yes "$work/out" -- "$kinspan" --rin 577 "$db" -- "$floor" "$db" 577
compare "1,000 reports, --jobs $jobs" "$runs" "$work/100.rin" "$work/out" \
  -- "$kinspan" --batch "$work/1000.rin" --jobs "$jobs" "$db" \
  -- "$floor" --batch "$work/1000.rin" --jobs "$jobs" "$db"
if [ "$all_runs" -gt 0 ]; then
  compare "32,767 reports, --jobs $jobs" "$all_runs" no /dev/null \
    -- "$kinspan" --batch "$work/all.rin" --jobs "$jobs" "$db" \
    -- "$floor" --batch "$work/all.rin" --jobs "$jobs" "$db"
fi
