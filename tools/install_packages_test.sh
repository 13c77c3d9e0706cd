#!/usr/bin/env bash
# tools/install-packages against fake dpkg-query, id, sudo and apt-get on a
# PATH of their own: what it installs, through what, and what it prints
# when it cannot.
set -uo pipefail
script="$(cd "$(dirname "$0")" && pwd)/install-packages"
bash=$(command -v bash)
env=$(command -v env)
grep=$(command -v grep)
mv=$(command -v mv)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A machine on which every package is installed but those in $work/absent;
# apt-get logs its arguments (and sudo its own use) to $work/log, and
# "installs" by taking names off the list.
machine() {  # uid [sudo] [broken-apt]
  rm -rf "$work/bin" "$work/log"
  mkdir -p "$work/bin"
  ln -s "$env" "$work/bin/env"
  cat >"$work/bin/dpkg-query" <<FAKE
#!$bash
$grep -qx "\${@: -1}" "$work/absent" && exit 1
echo installed
FAKE
  printf '#!%s\necho %s\n' "$bash" "$1" >"$work/bin/id"
  if [ "${2:-}" = sudo ]; then
    printf '#!%s\necho sudo >>"%s/log"\nexec "$@"\n' "$bash" "$work" >"$work/bin/sudo"
  fi
  cat >"$work/bin/apt-get" <<FAKE
#!$bash
echo "apt-get \$*" >>"$work/log"
[ "\$1" = install ] || exit 0
[ "${3:-}" = broken-apt ] && exit 100
for pkg in "\${@:4}"; do $grep -vx "\$pkg" "$work/absent" >"$work/left"; $mv "$work/left" "$work/absent"; done
FAKE
  chmod +x "$work"/bin/*
}

run() {  # set ...: runs the script, leaving its status, stdout and stderr
  PATH="$work/bin" "$bash" "$script" "$@" >"$work/out" 2>"$work/err"
  status=$?
}

expect() {  # name actual expected
  [ "$2" = "$3" ] || fail "$1: got [$2], expected [$3]"
}

# Nothing missing: nothing run.
: >"$work/absent"
machine 0
run check
expect "all installed: status" "$status" 0
expect "all installed: apt-get" "$(cat "$work/log" 2>/dev/null)" ""

# Root: the missing ones of the set, in its order, without a question.
printf '%s\n' tmux libcairo2-dev >"$work/absent"
machine 0
run run
expect "root, run set: status" "$status" 0
expect "root, run set: apt-get" "$(cat "$work/log")" \
  "$(printf 'apt-get update -qq\napt-get install -y -qq libcairo2-dev')"
printf '%s\n' tmux libcairo2-dev >"$work/absent"
machine 0
run check
expect "root, check set: apt-get" "$(tail -n 1 "$work/log")" \
  "apt-get install -y -qq libcairo2-dev tmux"

# Not root: through sudo.
printf '%s\n' libcairo2-dev >"$work/absent"
machine 1000 sudo
run run
expect "sudo: status" "$status" 0
expect "sudo: log" "$(cat "$work/log")" \
  "$(printf 'sudo\napt-get update -qq\nsudo\napt-get install -y -qq libcairo2-dev')"

# Cannot install: the one line, exit 1, nothing half done.
printf '%s\n' libcairo2-dev fonts-dejavu-core >"$work/absent"
machine 1000
run run
expect "no sudo: status" "$status" 1
expect "no sudo: apt-get" "$(cat "$work/log" 2>/dev/null)" ""
expect "no sudo: line" "$(tail -n 1 "$work/err")" "    apt-get install libcairo2-dev fonts-dejavu-core"
machine 0 "" broken-apt
run run
expect "failing apt-get: status" "$status" 1
expect "failing apt-get: line" "$(tail -n 1 "$work/err")" \
  "    apt-get install libcairo2-dev fonts-dejavu-core"

# Not Debian: nothing to do; and a wrong argument.
machine 0
rm "$work/bin/dpkg-query"
run run
expect "no dpkg: status" "$status" 0
run
expect "no argument: status" "$status" 2

[ "$failures" -eq 0 ] && echo "install-packages: all cases pass"
exit $((failures > 0))
