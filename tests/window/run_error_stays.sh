#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quorax in a window: a run-time error (here: no C:\Quorax.cfg) is printed
# on standard error at once and stays in the window until a key, a mouse
# click or the window's close, each of which ends the program with the
# error number. A window closed during a replay takes the replay's
# directory along. Run on a display (run_under_xvfb.sh).
# Usage: run_error_stays.sh BIN_DIR CLOSE_WINDOW_HELPER
set -u
bin=$1
close_window=$2
for tool in xdotool xwininfo; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed, skipping" >&2; exit 77; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qx-win.XXXXXX") || exit 1
trap 'rm -rf "$tmp"' EXIT
unset QUORAX_PC XDG_RUNTIME_DIR
export TMPDIR="$tmp/t"
mkdir -p "$tmp/t" "$tmp/empty"
# SDL's video drivers leak what they load; that is not this test's concern.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
status=0

fail() {
  echo "FAILED: $*" >&2
  status=1
}

# Until the window is shown; then the pointer goes into it, so that keys
# reach it (there is no window manager).
window_shown() {
  local id
  for _ in $(seq 300); do
    id=$(xdotool search --onlyvisible --name '^QUORAX$' 2>/dev/null | head -n 1)
    if [ -n "$id" ]; then
      eval "$(xdotool getwindowgeometry --shell "$id")"
      xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Sets code to the exit code of a process that ends within a few seconds,
# or to "running".
await_exit() {  # pid
  for _ in $(seq 50); do
    if ! kill -0 "$1" 2>/dev/null; then
      wait "$1"
      code=$?
      return
    fi
    sleep 0.1
  done
  code=running
}

for dismiss in "xdotool key Return" "xdotool click 1" "$close_window QUORAX"; do
  QUORAX_DRIVE_C="$tmp/empty" "$bin/quorax" 'C:\MAIL\PARTIE.TXT' 2>"$tmp/err" &
  quorax=$!
  window_shown || fail "$dismiss: no window"
  # Long after the window would have vanished, it still shows the message.
  sleep 1.5
  kill -0 "$quorax" 2>/dev/null || fail "$dismiss: quorax ended before the message was seen"
  grep -q "^Datei nicht gefunden" "$tmp/err" || fail "$dismiss: the message is not on the terminal"
  $dismiss
  await_exit "$quorax"
  [ "$code" = 53 ] || { fail "$dismiss: quorax ended with $code, wanted 53"; cat "$tmp/err" >&2; }
  if [ "$code" = running ]; then kill "$quorax"; wait "$quorax"; fi
done

# A replay ("Alle Züge"), then the window's close.
"$bin/qrxsetup" --create-drive "$tmp/drive" >/dev/null || exit 1
mkdir -p "$tmp/drive/MAIL"
cp "$(dirname "$0")/../../share/quorax/sample_game_mail.txt" "$tmp/drive/MAIL/PARTIE.TXT"
QUORAX_DRIVE_C="$tmp/drive" "$bin/quorax" 'C:\MAIL\PARTIE.TXT' 2>"$tmp/err" &
quorax=$!
window_shown || fail "replay: no window"
# The title, the "Schach !" banner, the message, then "Alle Züge".
for key in Return space space Right Return; do
  sleep 0.7
  xdotool key "$key"
done
replay_dir=
for _ in $(seq 50); do
  replay_dir=$(ls -d "$TMPDIR"/quorax.* 2>/dev/null)
  [ -n "$replay_dir" ] && break
  sleep 0.1
done
[ -n "$replay_dir" ] || fail "replay: the replay did not start"
"$close_window" QUORAX
await_exit "$quorax"
[ "$code" = 0 ] || fail "replay: quorax ended with $code after the close, wanted 0"
[ -z "$(ls -A "$TMPDIR")" ] || fail "replay: left in the temporary directory: $(ls -A "$TMPDIR")"
[ "$code" = running ] && kill "$quorax"
[ $status -ne 0 ] && cat "$tmp/err" >&2
exit $status
