#!/usr/bin/env bash
# kinspan on a GEDCOM file named in place of a database directory, the
# whole process (/usr/bin/time -v: wall time and peak RSS, the median of
# RUNS runs):
#  - the 1,000,000-person synthetic GEDCOM: the report of a middle-
#    generation person written to a file, and the peak against 400 bytes
#    per individual plus the bytes of the distinct texts; --find,
#    --relate and a --jobs batch of 100 RINs on it;
#  - the 32,767-person tree: its GEDCOM against the PAF files
#    kinspan-import makes of it, the same report from each (the same
#    bytes, checked) and the ratio of their times.
#
#   bench/gedcom_open.sh BUILD_DIR [RUNS] [WORK_DIR]
#
# BUILD_DIR holds kinspan, kinspan-import and bench/gedcom_bench (a
# Release build for figures to quote). The GEDCOM files are written to
# WORK_DIR (a temporary directory unless given, where they are kept for
# the next run: 1,000,000 people is about 188 MB).
set -euo pipefail
build=${1:?usage: bench/gedcom_open.sh BUILD_DIR [RUNS] [WORK_DIR]}
runs=${2:-5}
work=${3:-}
if [[ -z "$work" ]]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
kinspan=$build/kinspan
bench=$build/bench/gedcom_bench
mkdir -p "$work"

# The GEDCOM of N people in WORK_DIR, written once; prints the middle RIN.
gedcom() {
  local file=$work/synthetic-$1.ged
  if [[ ! -s "$file" || ! -s "$file.rin" ]]; then
    "$bench" --write-gedcom "$1" "$file" >"$file.rin"
  fi
  cat "$file.rin"
}

# The median wall seconds and peak RSS kB of RUNS runs of the command.
measure() {
  local walls=() peaks=() i start end rc
  for ((i = 0; i < runs; i++)); do
    # The wall time from the shell (time -v gives hundredths only).
    start=$(date +%s%N)
    # Exit status 1 (a RIN not related, nobody found) is an answer.
    rc=0
    /usr/bin/time -v "$@" >/dev/null 2>"$work/time" || rc=$?
    if ((rc > 1)); then
      cat "$work/time" >&2
      return 1
    fi
    end=$(date +%s%N)
    walls+=("$(awk -v ns=$((end - start)) 'BEGIN { printf "%.4f", ns / 1e9 }')")
    peaks+=("$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time")")
  done
  local wall peak
  wall=$(printf '%s\n' "${walls[@]}" | sort -g | sed -n "$(((runs + 1) / 2))p")
  peak=$(printf '%s\n' "${peaks[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
  echo "$wall $peak"
}

show() {  # what, "wall peak"
  read -r wall peak <<<"$2"
  printf '%-44s wall %6.3f s, peak %6.1f MB\n' "$1" "$wall" "$(awk -v k="$peak" 'BEGIN { print k / 1024 }')"
}

million=$work/synthetic-1000000.ged
rin=$(gedcom 1000000)
echo "1,000,000 individuals: $(stat -c %s "$million") bytes, middle RIN $rin"
# The distinct texts as the form holds them, from the loader's own figures:
# "... warnings, T distinct texts of B bytes".
loaded=$("$bench" --load "$million")
echo "$loaded"
texts=$(awk '{ print $(NF - 1) }' <<<"$loaded")
report=$(measure "$kinspan" --rin "$rin" --output "$work/report.txt" "$million")
show "report of RIN $rin ($(grep -c $'\r$' "$work/report.txt") lines)" "$report"
read -r _ peak <<<"$report"
awk -v peak="$peak" -v texts="$texts" -v n=1000000 'BEGIN {
  printf "  peak %.0f bytes per individual; the limit 400 per individual + %d bytes of texts = %.1f MB\n",
         peak * 1024 / n, texts, (400 * n + texts) / 1048576 }'
show "--find Ashcombe" "$(measure "$kinspan" --find Ashcombe "$million")"
show "--relate $rin 1" "$(measure "$kinspan" --relate "$rin" 1 "$million")"
seq 1 10000 1000000 >"$work/batch.rin"
show "--batch of 100 RINs, --jobs $(nproc)" \
  "$(measure "$kinspan" --batch "$work/batch.rin" --jobs "$(nproc)" --output "$work/batch.txt" "$million")"

small=$work/synthetic-32767.ged
rin=$(gedcom 32767)
rm -rf "$work/paf-32767"
"$build/kinspan-import" "$small" "$work/paf-32767" >/dev/null
"$kinspan" --rin "$rin" --output "$work/from-gedcom.txt" "$small"
"$kinspan" --rin "$rin" --output "$work/from-paf.txt" "$work/paf-32767"
cmp -s "$work/from-gedcom.txt" "$work/from-paf.txt" || {
  echo "gedcom_open: the reports of RIN $rin differ" >&2
  exit 1
}
echo "32,767 individuals: middle RIN $rin, the same report from both"
fromGedcom=$(measure "$kinspan" --rin "$rin" --output "$work/report.txt" "$small")
fromPaf=$(measure "$kinspan" --rin "$rin" --output "$work/report.txt" "$work/paf-32767")
show "report from the GEDCOM file" "$fromGedcom"
show "report from the PAF files" "$fromPaf"
awk -v a="${fromGedcom%% *}" -v b="${fromPaf%% *}" 'BEGIN {
  printf "  GEDCOM / PAF: %.2f x the time\n", a / b }'
