#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A progress line only on a terminal, and escape codes only on a terminal
# whose TERM has them: redirected, nothing but the last line; on a dumb
# terminal carriage returns and blanks; on others "erase to the end of the
# line". Usage: progress_forms.sh PROGRESS_ECHO
set -u
echo_progress="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

TERM=xterm "$echo_progress" 2>"$tmp/err"
[[ "$(cat "$tmp/err")" == fertig ]] || fail "redirected: $(od -c "$tmp/err")"

# On a terminal of its own (script's pseudo-terminal).
on_terminal() {  # TERM value, "-" for unset
  if [[ "$1" == - ]]; then
    env -u TERM script -qec "$echo_progress" /dev/null
  else
    TERM="$1" script -qec "$echo_progress" /dev/null
  fi
}
for term in dumb - ""; do
  on_terminal "$term" >"$tmp/out" </dev/null
  grep -q $'\rAbholen: 20 von 20           \r' "$tmp/out" ||
    fail "TERM '$term': the shorter line does not cover the longer: $(od -c "$tmp/out")"
  if grep -q $'\x1b' "$tmp/out"; then fail "TERM '$term': an escape code"; fi
done
on_terminal xterm-256color >"$tmp/out" </dev/null
grep -q $'\rAbholen: 20 von 20\x1b\\[K' "$tmp/out" ||
  fail "xterm: no erase to the end of the line: $(od -c "$tmp/out")"
grep -q 'fertig' "$tmp/out" || fail "xterm: the last line is missing"
exit "$failed"
