#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A failed expectation ends qxdrive with 1, names the script and the line,
# and leaves FAIL-<line>.png; a script error ends it with 2 before anything
# runs. Usage: failure_report.sh BIN_DIR
set -u
bin=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qxd-fail.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
status=0

check() {  # description, condition...
  what=$1
  shift
  if ! "$@"; then
    echo "FAILED: $what" >&2
    status=1
  fi
}

cat >"$tmp/wrong.qxd" <<'SCRIPT'
run qxdemo_input
wait
expect-text 1 1 QXDEMO INPUT

expect-text 1 1 QXDEMO OUTPUT
expect-mode ega
SCRIPT
"$bin/qxdrive" --out "$tmp/out" "$tmp/wrong.qxd" 2>"$tmp/wrong.err"
check "a failed expectation exits with 1" [ $? -eq 1 ]
check "the message names the file and line" grep -q "wrong.qxd:5: expect-text failed" "$tmp/wrong.err"
check "the message shows what the row reads" grep -q 'reads "QXDEMO INPUT"' "$tmp/wrong.err"
check "the screen of the failure is saved" [ -s "$tmp/out/FAIL-5.png" ]

# A wait-text whose text never shows fails after the timeout, saying what
# the row reads.
printf 'wait\nwait-text 1 1 QXDEMO OUTPUT\n' >"$tmp/never.qxd"
"$bin/qxdrive" --timeout 1 --out "$tmp/out" "$tmp/never.qxd" -- qxdemo_input 2>"$tmp/never.err"
check "a wait-text in vain exits with 1" [ $? -eq 1 ]
check "the message says how long it waited" grep -q 'never.qxd:2: wait-text failed: not within 1 s: expected "QXDEMO OUTPUT"' "$tmp/never.err"
check "the screen of the wait-text is saved" [ -s "$tmp/out/FAIL-2.png" ]

printf 'wait\nkey Enter\nkey NoSuchKey\n' >"$tmp/typo.qxd"
"$bin/qxdrive" --out "$tmp/out" "$tmp/typo.qxd" -- qxdemo_input 2>"$tmp/typo.err"
check "a script error exits with 2" [ $? -eq 2 ]
check "the script error names the line" grep -q "typo.qxd:3: bad argument 'NoSuchKey'" "$tmp/typo.err"

# A number beyond what its line takes is a script error too: nothing runs.
printf 'run sh -c "touch %s/ran"\nexpect-pixel 99999999999 0 15\n' "$tmp" >"$tmp/range.qxd"
"$bin/qxdrive" --out "$tmp/out" "$tmp/range.qxd" 2>"$tmp/range.err"
check "a number out of range exits with 2" [ $? -eq 2 ]
check "the range error names the line" grep -q "range.qxd:2: bad argument '99999999999'" "$tmp/range.err"
check "nothing ran before the range error" [ ! -e "$tmp/ran" ]
for timeout in nan 1e999 0 5x; do
  printf 'wait\n' | "$bin/qxdrive" --timeout "$timeout" - 2>/dev/null
  check "--timeout $timeout is a usage error" [ $? -eq 2 ]
done

printf 'expect-exit 3\n' | "$bin/qxdrive" --out "$tmp/out" - -- sh -c 'exit 4' 2>"$tmp/exit.err"
check "a wrong exit code fails" [ $? -eq 1 ]
check "the exit code is reported" grep -q "<stdin>:1: expect-exit failed: sh ended with exit code 4" "$tmp/exit.err"

# A program that ends other than with 0 fails the script at its next line,
# unless the expect-exit that checks it accepts the code.
died() {  # description, expected qxdrive status, script
  printf '%s\n' "$3" | "$bin/qxdrive" --out "$tmp/out" - 2>"$tmp/died.err"
  got=$?
  check "$1 (qxdrive ended with $got)" [ "$got" -eq "$2" ]
}
died "a program killed by a signal fails the wait" 1 'run sh -c "kill -9 $$"
wait'
grep -q "<stdin>:2: wait failed: sh ended with signal 9" "$tmp/died.err"
check "the signal is named at the next line" [ $? -eq 0 ]
died "exit 3 fails the line after it" 1 'run sh -c "exit 3"
wait
expect-mode text'
grep -q "sh ended with exit code 3" "$tmp/died.err"
check "the exit code is named" [ $? -eq 0 ]
died "exit 0 passes" 0 'run sh -c "exit 0"
wait
expect-mode text'
died "exit 3 passes when expect-exit 3 follows" 0 'run sh -c "exit 3"
wait
expect-exit 3'
died "expect-exit 3 does not cover a later program" 1 'run sh -c "exit 3"
wait
run sh -c "exit 0"
expect-exit 3'

[ $status -ne 0 ] && cat "$tmp"/*.err >&2
exit $status
