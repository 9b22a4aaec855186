#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The title's glow in quorax's window on a private Xvfb display: the CPU
# time that quorax and its companion qxstart (which runs the glow until a
# key) use together over 5 s of glow, as a share of one core, in several
# runs; the figure is their median. Goal: under 10 %.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
export QX_WINDOW_SESSION="$here/lib/window_session.sh"
. "$QX_WINDOW_SESSION"
PrepareWindowDrive
cat >"$work/measure" <<'SH'
#!/bin/bash
set -u
. "$QX_WINDOW_SESSION"
seconds=$2
StartQuoraxWindow "$1"
WaitForCompanion
# The title picture is up and glowing after its start.
sleep 1
a=$(CpuNs "$quorax") c=$(CpuNs "$child")
sleep "$seconds"
b=$(CpuNs "$quorax") d=$(CpuNs "$child")
still=$(QuoraxChild)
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
