#!/usr/bin/env bash
# Checks that the floor program writes the bytes Kinspan writes: RIN 500
# and RIN 577 of the synthetic tree, a batch of 40 RINs spread over it
# on one thread and on four, and every RIN of each GEDCOM given, imported
# (a directory stands for the GEDCOMs in it; one that is not there, for none).
#
#   bench/floor_same_bytes.sh KINSPAN KINSPAN_IMPORT FLOOR REPORT_BENCH [GEDCOM|DIR...]
set -euo pipefail
kinspan=${1:?usage: floor_same_bytes.sh KINSPAN KINSPAN_IMPORT FLOOR REPORT_BENCH [GEDCOM...]}
import=${2:?}
floor=${3:?}
writer=${4:?}
shift 4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failed=0
same() {
  local name=$1
  shift
  "$kinspan" "$@" >"$work/kinspan" 2>/dev/null || true
  [ -s "$work/kinspan" ] || { echo "FAIL $name: Kinspan wrote nothing"; failed=1; return; }
  if cmp -s "$work/kinspan" "$work/floor"; then
    echo "same $name ($(wc -c <"$work/kinspan") bytes)"
  else
    echo "FAIL $name: $(cmp "$work/kinspan" "$work/floor" 2>&1 | head -1)"
    failed=1
  fi
}

mkdir "$work/tree"
"$writer" --write-tree "$work/tree" >/dev/null
for rin in 500 577; do
  "$floor" "$work/tree" "$rin" >"$work/floor"
  same "tree RIN $rin" --rin "$rin" "$work/tree"
done
for ((i = 0; i < 40; i++)); do echo $((1 + i * 819)); done >"$work/spread.rin"
"$floor" --batch "$work/spread.rin" "$work/tree" >"$work/floor"
same "tree, 40 RINs" --batch "$work/spread.rin" --jobs 1 "$work/tree"
"$floor" --batch "$work/spread.rin" --jobs 4 "$work/tree" >"$work/floor"
same "tree, 40 RINs, 4 jobs" --batch "$work/spread.rin" --jobs 1 "$work/tree"

gedcoms=()
for given in "$@"; do
  if [ -d "$given" ]; then
    for gedcom in "$given"/*.ged; do [ -f "$gedcom" ] && gedcoms+=("$gedcom"); done
  elif [ -f "$given" ]; then
    gedcoms+=("$given")
  fi
done
for gedcom in "${gedcoms[@]}"; do
  name=$(basename "$gedcom")
  db=$work/db-${name%.*}
  "$import" "$gedcom" "$db" >/dev/null 2>&1 || { echo "FAIL $name: cannot import"; failed=1; continue; }
  count=$(head -c 11 "$db/INDIV2.DAT" | tr -dc 0-9)
  seq 1 "$count" >"$work/every.rin"
  "$floor" --batch "$work/every.rin" "$db" >"$work/floor" 2>/dev/null || true
  same "$name, all $count RINs" --batch "$work/every.rin" "$db"
done
exit $failed
