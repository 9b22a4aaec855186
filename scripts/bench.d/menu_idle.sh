#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quorax idle at the main menu, in its window on a private Xvfb display:
# the CPU time it uses over 10 s, as a share of one core. Goal: under 1 %.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export QX_WINDOW_SESSION="$here/lib/window_session.sh"
. "$QX_WINDOW_SESSION"
PrepareWindowDrive
cat >"$work/measure" <<'SH'
#!/bin/bash
set -u
. "$QX_WINDOW_SESSION"
StartQuoraxWindow "$1"
eval "$(xdotool getwindowgeometry --shell "$id")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
# Past the title, the announcement and the message to the menu.
sleep "${QX_BENCH_TITLE_SECONDS:-6}"
for key in Return space space; do
  xdotool key "$key"
  sleep 2
done
xwd -id "$id" -out "$1/menu.xwd" 2>/dev/null || true
a=$(CpuNs "$quorax")
sleep 10
b=$(CpuNs "$quorax")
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
