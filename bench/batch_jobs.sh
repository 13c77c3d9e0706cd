#!/bin/sh
# A headless batch of 1,000 RINs of the 32,767-person synthetic tree, the
# whole process: --jobs 1 against --jobs equal to the processors. Prints
# both times, the speed-up and its target (0.6 x the processors, at most
# 8 of them), and checks that both outputs are the same bytes.
#
#   bench/batch_jobs.sh [BUILD_DIR [RINS]]   (a Release build with the
#                                             benchmarks, default build-release;
#                                             RINS default 1000)
set -eu
build=${1:-build-release}
rins=${2:-1000}
kinspan=$build/kinspan
writer=$build/bench/report_bench
for program in "$kinspan" "$writer"; do
  [ -x "$program" ] || { echo "batch_jobs: $program is not built" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/db"
"$writer" --write-tree "$work/db" >/dev/null
# The RINs spread over the whole tree.
i=0
while [ $i -lt "$rins" ]; do
  echo $((1 + i * (32767 / rins)))
  i=$((i + 1))
done >"$work/batch.rin"

cores=$(nproc)
# The best of three runs, in seconds; the busy share of the threads in
# that run (processor time over wall time times the jobs) goes to
# $work/busy$jobs.
best() {
  jobs=$1
  best=""
  for run in 1 2 3; do
    /usr/bin/time -f "%e %U %S" -o "$work/time" \
      "$kinspan" --batch "$work/batch.rin" --jobs "$jobs" --output "$work/out$jobs" "$work/db"
    read -r t user sys <"$work/time"
    if [ -z "$best" ] || [ "$(echo "$t < $best" | bc)" = 1 ]; then
      best=$t
      echo "scale=0; 100 * ($user + $sys) / ($t * $jobs)" | bc >"$work/busy$jobs"
    fi
  done
  echo "$best"
}

one=$(best 1)
many=$(best "$cores")
cmp -s "$work/out1" "$work/out$cores" || { echo "batch_jobs: the outputs differ" >&2; exit 1; }
capped=$((cores < 8 ? cores : 8))
echo "batch of $rins RINs, 32767 individuals, $(wc -c <"$work/out1") bytes of reports"
echo "--jobs 1:        ${one} s"
echo "--jobs $cores:       ${many} s, threads busy $(cat "$work/busy$cores")% of the time"
echo "speed-up:        $(echo "scale=2; $one / $many" | bc) x (target at least $(echo "scale=2; 0.6 * $capped" | bc) x)"
