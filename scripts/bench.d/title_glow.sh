#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The title's glow in quorax's window on a private Xvfb display: the CPU
# time that quorax and its companion qxstart (which runs the glow until a
# key) use together over 5 s of glow, as a share of one core, in several
# runs; the figure is their median. Goal: under 10 %.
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
seconds=$2
QUORAX_DRIVE_C="$1/drive" "$QX_BIN/quorax" 'C:\MAIL\PARTIE.TXT' 2>"$1/err" &
quorax=$!
for _ in $(seq 100); do
  id=$(xdotool search --onlyvisible --name '^QUORAX$' 2>/dev/null | head -n 1)
  [ -n "$id" ] && break
  sleep 0.1
done
[ -n "$id" ] || { echo "no window"; kill "$quorax"; exit 1; }
child=""
for _ in $(seq 100); do
  child=$(cat "/proc/$quorax/task/$quorax/children" 2>/dev/null | awk '{print $1}')
  [ -n "$child" ] && break
  sleep 0.1
done
[ -n "$child" ] || { echo "no companion"; kill "$quorax"; exit 1; }
# The title picture is up and glowing after its start.
sleep 1
cpu() { awk '{print $1}' "/proc/$1/schedstat"; }
a=$(cpu "$quorax") c=$(cpu "$child")
sleep "$seconds"
b=$(cpu "$quorax") d=$(cpu "$child")
still=$(cat "/proc/$quorax/task/$quorax/children" 2>/dev/null | awk '{print $1}')
kill "$quorax"
wait "$quorax" 2>/dev/null
[ "$still" = "$child" ] || { echo "the title ended early"; exit 1; }
echo "$a $b $c $d" >>"$1/cpu"
SH
chmod +x "$work/measure"
seconds=5
runs="${QX_BENCH_RUNS:-5}"
for _ in $(seq "$runs"); do
  "$here/../../tests/window/run_under_xvfb.sh" "$work/measure" "$work" "$seconds"
done
python3 - "$seconds" "$work/cpu" <<'PY'
import statistics, sys
seconds = float(sys.argv[1])
rows = [[int(x) for x in l.split()] for l in open(sys.argv[2])]
share = lambda a, b: (b - a) / 1e9 / seconds * 100
quorax = [share(r[0], r[1]) for r in rows]
qxstart = [share(r[2], r[3]) for r in rows]
both = [q + s for q, s in zip(quorax, qxstart)]
m = statistics.median(both)
print(f"the title glow in the window: {m:.2f} % of a core, quorax and qxstart together"
      f" (quorax {statistics.median(quorax):.2f} %, qxstart {statistics.median(qxstart):.2f} %;"
      f" median of {len(rows)} runs of {seconds:.0f} s; goal < 10 %)")
sys.exit(0 if m < 10.0 else 1)
PY
