#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quorax idle at the main menu, in its window on a private Xvfb display:
# the CPU time it uses over 10 s, as a share of one core. Goal: under 1 %.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
for tool in Xvfb xwd xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool missing (apt-get install xvfb x11-apps xdotool)"; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$QX_BIN/qrxsetup" --create-drive "$work/drive" >/dev/null
mkdir -p "$work/drive/MAIL"
cp "$here/../../share/quorax/sample_game_mail.txt" "$work/drive/MAIL/PARTIE.TXT"
cat >"$work/measure" <<'SH'
#!/bin/bash
set -u
unset QUORAX_PC XDG_RUNTIME_DIR
QUORAX_DRIVE_C="$1/drive" "$QX_BIN/quorax" 'C:\MAIL\PARTIE.TXT' 2>"$1/err" &
quorax=$!
for _ in $(seq 100); do
  id=$(xdotool search --onlyvisible --name '^QUORAX$' 2>/dev/null | head -n 1)
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "no window"; kill "$quorax"; exit 1; }
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
# Past the title, the announcement and the message to the menu.
sleep "${QX_BENCH_TITLE_SECONDS:-6}"
for key in Return space space; do
  xdotool key "$key"
  sleep 2
done
xwd -id "$id" -out "$1/menu.xwd" 2>/dev/null || true
a=$(awk '{print $1}' "/proc/$quorax/schedstat")
sleep 10
b=$(awk '{print $1}' "/proc/$quorax/schedstat")
kill "$quorax"; [ -n "${QX_BENCH_KEEP:-}" ] && cp "$1/menu.xwd" "$QX_BENCH_KEEP"
wait "$quorax" 2>/dev/null
echo "$a $b" >"$1/cpu"
SH
chmod +x "$work/measure"
"$here/../../tests/window/run_under_xvfb.sh" "$work/measure" "$work"
python3 - $(cat "$work/cpu") <<'PY'
import sys
idle = (int(sys.argv[2]) - int(sys.argv[1])) / 1e9 / 10 * 100
print(f"quorax idle at the main menu in the window: {idle:.2f} % of a core over 10 s (goal < 1 %)")
sys.exit(0 if idle < 1.0 else 1)
PY
