#!/bin/bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quorax's window carries the program's icon, and a machine without a sound
# device (as here) leaves standard error empty: no audio library's
# complaints, the beep is silent. Run on a display (run_under_xvfb.sh).
# Usage: window_manners.sh BIN_DIR SAMPLE_MAIL
set -u
bin=$1
mail=$2
for tool in xdotool xprop; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool not installed, skipping" >&2; exit 77; }
done
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qx-win.XXXXXX") || exit 1
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"' EXIT
unset QUORAX_PC XDG_RUNTIME_DIR SDL_AUDIODRIVER PULSE_SERVER
export TMPDIR="$tmp/t"
mkdir -p "$tmp/t"
# SDL's video drivers leak what they load; that is not this test's concern.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
if ls /dev/snd/pcm* >/dev/null 2>&1; then
  echo "this machine has a sound card, skipping" >&2
  exit 77
fi

"$bin/qrxsetup" --create-drive "$tmp/c" --address a@example.org --name A >/dev/null || exit 1
mkdir -p "$tmp/c/MAIL"
cp "$mail" "$tmp/c/MAIL/PARTIE.TXT"
QUORAX_DRIVE_C="$tmp/c" "$bin/quorax" 'C:\MAIL\PARTIE.TXT' >/dev/null 2>"$tmp/err" &
pid=$!
id=
for _ in $(seq 300); do
  id=$(xdotool search --onlyvisible --name '^QUORAX$' 2>/dev/null | head -n 1)
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "FAILED: no window"; cat "$tmp/err"; exit 1; }
status=0
if ! xprop -id "$id" _NET_WM_ICON | grep -q 'Icon (64 x 64)'; then
  echo "FAILED: the window has no 64x64 icon"
  status=1
fi
# A refused key rings the bell; the title takes any key first.
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
xdotool key Return
sleep 1
kill "$pid"
wait "$pid" 2>/dev/null
pid=
if [ -s "$tmp/err" ]; then
  echo "FAILED: standard error is not empty:"
  cat "$tmp/err"
  status=1
fi
exit $status
