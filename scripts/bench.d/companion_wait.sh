#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quorax in its window on a private Xvfb display while it waits for a
# companion that only sleeps (QXSTART.EXE replaced by a script that sleeps):
# the CPU time quorax itself uses over 10 s, as a share of one core, in
# several runs; the figure is their median. Goal: under 1 %.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export QX_WINDOW_SESSION="$here/lib/window_session.sh"
. "$QX_WINDOW_SESSION"
PrepareWindowDrive
rm "$work/drive/QUORAX/qxstart"
printf '#!/bin/sh\nexec sleep 60\n' >"$work/drive/QUORAX/qxstart"
chmod +x "$work/drive/QUORAX/qxstart"
cat >"$work/measure" <<'SH'
#!/bin/bash
set -u
. "$QX_WINDOW_SESSION"
seconds=$2
StartQuoraxWindow "$1"
WaitForCompanion
sleep 1
a=$(CpuNs "$quorax")
sleep "$seconds"
b=$(CpuNs "$quorax")
# Still waiting for the same companion?
still=$(QuoraxChild)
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
