#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Every program started with QUORAX_PC naming something it cannot attach to
# ends with exit code 1 and one German line naming the file: never by
# abort with a core dump. Usage: bad_machine_file.sh BIN_DIR
set -u
bin=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qx-badpc.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
status=0
unset XDG_RUNTIME_DIR
export TMPDIR="$tmp"
# The companions read their settings before they touch the screen.
"$bin/qrxsetup" --create-drive "$tmp/drive" >/dev/null || exit 1
export QUORAX_DRIVE_C="$tmp/drive"

# A machine file whose creator was killed outright stays behind whole.
printf 'expect-exit 0\n' | "$bin/qxdrive" --real-time - -- sleep 30 &
driver=$!
stale=
for _ in $(seq 100); do
  stale=$(ls "$tmp"/quorax-pc-* 2>/dev/null | head -n 1)
  [ -n "$stale" ] && break
  sleep 0.05
done
kill -KILL "$driver"
wait "$driver" 2>/dev/null
[ -s "$stale" ] || { echo "FAILED: no machine file from qxdrive" >&2; exit 1; }
mv "$stale" "$tmp/stale"
head -c 4000 "$tmp/stale" >"$tmp/truncated"
printf 'no machine here\n' >"$tmp/garbage"
mkdir "$tmp/directory"

# case: file named by QUORAX_PC, words the message must hold
while read -r name expected; do
  for command in 'quorax C:\MAIL\PARTIE.TXT' 'qxboard /KOMPLETT' 'qxstart /NEWGAME'; do
    program=${command%% *}
    QUORAX_PC="$tmp/$name" "$bin/$program" "${command#* }" >"$tmp/out" 2>&1
    rc=$?
    if [ $rc -ne 1 ] || ! grep -q "^QUORAX_PC nennt .*$expected" "$tmp/out" ||
       [ "$(wc -l <"$tmp/out")" -ne 1 ]; then
      echo "FAILED: $program with QUORAX_PC=$name: exit $rc, wanted 1 and '$expected':" >&2
      cat "$tmp/out" >&2
      status=1
    fi
  done
done <<'CASES'
missing nicht zu öffnen.*No such file
directory nicht zu öffnen
garbage keine Maschinendatei
truncated unvollständige Maschinendatei.*4000 statt
stale eines beendeten Laufs
CASES
QUORAX_PC=/dev/zero "$bin/qxboard" /KOMPLETT >"$tmp/out" 2>&1
rc=$?
if [ $rc -ne 1 ] || ! grep -q "keine Maschinendatei: /dev/zero" "$tmp/out"; then
  echo "FAILED: qxboard with QUORAX_PC=/dev/zero: exit $rc" >&2
  cat "$tmp/out" >&2
  status=1
fi
exit $status
