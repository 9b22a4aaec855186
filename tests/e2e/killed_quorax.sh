#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A QUORAX ended by SIGTERM, SIGHUP or SIGINT, or whose driver is killed
# outright, takes its running companion along and removes the replay's
# temporary directory. Real processes on a headless machine in real time.
# Usage: killed_quorax.sh BIN_DIR
set -u
bin=$1
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qxd-kill.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
"$bin/qrxsetup" --create-drive "$tmp/drive" >/dev/null || exit 1
mkdir -p "$tmp/drive/MAIL" "$tmp/t"
cp "$(dirname "$0")/../../share/quorax/sample_game_mail.txt" "$tmp/drive/MAIL/PARTIE.TXT"
unset XDG_RUNTIME_DIR
export TMPDIR="$tmp/t"
status=0

fail() {
  echo "FAILED: $*" >&2
  status=1
}

# The only child of a process with the given name, waiting a moment for it.
child_of() {  # parent_pid name
  local pid
  for _ in $(seq 200); do
    pid=$(pgrep -P "$1" -x "$2")
    if [ -n "$pid" ]; then echo "$pid"; return 0; fi
    sleep 0.05
  done
  return 1
}

# Ended: no such process, or one its parent has not collected yet.
gone_soon() {  # pid
  for _ in $(seq 60); do
    case $(ps -o stat= -p "$1") in "" | Z*) return 0 ;; esac
    sleep 0.05
  done
  return 1
}

# Starts quorax on the game mail under qxdrive and runs the script lines up
# to the point where the test kills something; sets driver and quorax.
start() {  # script lines...
  printf '%s\n' 'run quorax C:\MAIL\PARTIE.TXT' "$@" 'sleep-virtual 60' >"$tmp/script.qxd"
  # Job control, so that the background program may get SIGINT as it would
  # from a user (without it the shell makes it ignore SIGINT).
  set -m
  "$bin/qxdrive" --real-time --timeout 90 --drive-c "$tmp/drive" --out "$tmp/out" \
    "$tmp/script.qxd" 2>"$tmp/qxdrive.err" &
  driver=$!
  set +m
  quorax=$(child_of "$driver" quorax) || fail "quorax did not start"
}

# Ends the session whatever is left of it.
finish() {
  kill -KILL "$driver" 2>/dev/null
  wait "$driver" 2>/dev/null
}

for signal in TERM HUP INT DRIVER-KILL; do
  # The title waits for a key in QXSTART, the companion.
  start wait-poll
  companion=$(child_of "$quorax" qxstart) || fail "$signal: qxstart did not start"
  if [ "$signal" = DRIVER-KILL ]; then
    kill -KILL "$driver"
    gone_soon "$quorax" || fail "$signal: quorax outlived its driver"
  else
    kill "-$signal" "$quorax"
  fi
  gone_soon "$companion" || fail "$signal: qxstart outlived quorax"
  finish

  # "Alle Züge": the replay's file lives in a directory of its own.
  start wait-poll 'key Enter' wait 'key Space' wait 'key Space' wait 'key Right Enter' wait
  replay_dir=
  for _ in $(seq 200); do
    replay_dir=$(ls -d "$TMPDIR"/quorax.* 2>/dev/null)
    [ -n "$replay_dir" ] && break
    sleep 0.05
  done
  [ -n "$replay_dir" ] || fail "$signal: the replay did not start"
  if [ "$signal" = DRIVER-KILL ]; then
    kill -KILL "$driver"
  else
    kill "-$signal" "$quorax"
  fi
  gone_soon "$quorax" || fail "$signal: quorax did not end"
  [ -z "$(ls -d "$TMPDIR"/quorax.* 2>/dev/null)" ] ||
    fail "$signal: the replay's directory was left: $(ls -R "$TMPDIR")"
  finish
done
[ $status -ne 0 ] && cat "$tmp/qxdrive.err" >&2
exit $status
