#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quorax in its window on a private Xvfb display while it waits for a
# companion that only sleeps (QXSTART.EXE replaced by a script that sleeps):
# the CPU time quorax itself uses over 10 s, as a share of one core, in
# several runs; the figure is their median. Goal: under 1 %.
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
rm "$work/drive/QUORAX/qxstart"
printf '#!/bin/sh\nexec sleep 60\n' >"$work/drive/QUORAX/qxstart"
chmod +x "$work/drive/QUORAX/qxstart"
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
sleep 1
a=$(awk '{print $1}' "/proc/$quorax/schedstat")
sleep "$seconds"
b=$(awk '{print $1}' "/proc/$quorax/schedstat")
# Still waiting for the same companion?
still=$(cat "/proc/$quorax/task/$quorax/children" 2>/dev/null | awk '{print $1}')
kill "$quorax"
wait "$quorax" 2>/dev/null
[ "$still" = "$child" ] || { echo "the companion ended early"; exit 1; }
echo "$a $b" >>"$1/cpu"
SH
chmod +x "$work/measure"
seconds=10
runs="${QX_BENCH_RUNS:-5}"
for _ in $(seq "$runs"); do
  "$here/../../tests/window/run_under_xvfb.sh" "$work/measure" "$work" "$seconds"
done
python3 - "$seconds" "$work/cpu" <<'PY'
import statistics, sys
seconds = float(sys.argv[1])
shares = [(int(b) - int(a)) / 1e9 / seconds * 100 for a, b in (l.split() for l in open(sys.argv[2]))]
share = statistics.median(shares)
print(f"quorax waiting for a sleeping companion in the window: {share:.2f} % of a core"
      f" (median of {len(shares)} runs of {seconds:.0f} s: {', '.join(f'{s:.2f}' for s in shares)}; goal < 1 %)")
sys.exit(0 if share < 1.0 else 1)
PY
