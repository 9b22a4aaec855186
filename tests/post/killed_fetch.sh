#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A fetch of a big mbox killed (SIGKILL) in the middle leaves every mail in
# the store whole or absent; the next fetch brings the rest, each mail once,
# and the list shows them all.
#
#   killed_fetch.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qxkill.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "killed_fetch: $*" >&2; exit 1; }

count=1500
export QUORAX_DRIVE_C=$work/drive
export XDG_CONFIG_HOME=$work/config
mkdir -p "$QUORAX_DRIVE_C"
python3 "$here/big_mbox.py" write "$work/big.mbox" "$count"
store=$QUORAX_DRIVE_C/XP/POST

"$bin/qxpost" fetch "$work/big.mbox" >/dev/null &
pid=$!
# Kill it once it is well under way.
for _ in $(seq 1 3000); do
  stored=$( (find "$store" -name '*.eml' 2>/dev/null || true) | wc -l)
  ((stored >= 100)) && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.01
done
kill -KILL "$pid" 2>/dev/null || fail "the fetch ended before it could be killed"
wait "$pid" 2>/dev/null || true

stored=$(python3 "$here/big_mbox.py" check "$work/big.mbox" "$store") ||
  fail "after the kill: $stored"
((stored < count)) || fail "the kill came too late to test anything"
echo "killed_fetch: $stored of $count mails whole after the kill"

"$bin/qxpost" fetch "$work/big.mbox" >"$work/fetch.out" || fail "the second fetch failed"
grep -qx "$((count - stored)) neu, $stored schon da: $work/big.mbox" "$work/fetch.out" ||
  fail "second fetch said: $(cat "$work/fetch.out")"
python3 "$here/big_mbox.py" check "$work/big.mbox" "$store" complete >/dev/null ||
  fail "after the second fetch"
listed=$("$bin/qxpost" list | grep -c '^ *[0-9]')
((listed == count)) || fail "list shows $listed mails"
leftovers=$(find "$store" -name '.*.tmp' | wc -l)
((leftovers == 0)) || fail "$leftovers temporary files left"
echo "killed_fetch: all $count mails once"
