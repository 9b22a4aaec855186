#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# perft(5) of the starting position on one core: 4,865,609 leaves, the
# fastest of five runs. Goal: at least 20 million nodes per second. The
# figure is absolute; for scale, Debian's Stockfish counts the same perft
# in the same run (its whole process, start included, as ours), shown
# without a goal.
set -euo pipefail
out=$("$QX_BIN/qx_perft_bench" 5)
echo "$out"
nodes=$(sed -n 's/^perft(5) = \([0-9]*\) .*/\1/p' <<<"$out")
mnps=$(sed -n 's/.*: \([0-9.]*\) million nodes\/s$/\1/p' <<<"$out")
[[ "$nodes" == 4865609 ]] || { echo "perft(5) should be 4865609"; exit 1; }
stockfish=$(command -v stockfish || echo /usr/games/stockfish)
if [[ -x "$stockfish" ]] && command -v hyperfine >/dev/null; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  hyperfine -N --warmup 2 --runs 10 --export-json "$work/r.json" \
    -n ours "$QX_BIN/qx_perft_bench 5" \
    -n stockfish "sh -c 'echo go perft 5 | $stockfish'" \
    -n stockfish1 "sh -c 'echo go perft 1 | $stockfish'" >/dev/null
  python3 - "$work/r.json" <<'PY'
import json, sys
r = {x["command"]: x["median"] for x in json.load(open(sys.argv[1]))["results"]}
# qx_perft_bench counts perft(5) five times per process.
ours = r["ours"] / 5
theirs = max(r["stockfish"] - r["stockfish1"], 1e-6)
print(f"Stockfish perft(5): {theirs * 1e3:.1f} ms (medians, start left out); ours "
      f"{ours * 1e3:.1f} ms, {ours / theirs:.2f} times its time (no goal)")
PY
fi
echo "goal: >= 20 million nodes/s"
awk -v m="$mnps" 'BEGIN { exit !(m >= 20) }'
