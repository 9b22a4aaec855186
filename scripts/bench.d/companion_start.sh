#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One companion run per drawing command: "qxboard /TEMP" with the full
# starting position, a single piece, "qxboard /KOMPLETT" and
# "qxstart /NEWGAME", each against a statically linked program that does
# nothing, built here and started the same way. Goal: at most 1.3 times its
# time. The machine may be shared: the runs come in short rounds in which
# every command takes its turn, and the figure is the median of the rounds'
# ratios of medians, so that a load that comes and goes meets all alike.
set -euo pipefail
command -v hyperfine >/dev/null || { echo "hyperfine missing (apt-get install hyperfine)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo 'int main(void) { return 0; }' >"$work/noop.c"
cc -O2 -static -o "$work/noop" "$work/noop.c"
mkdir "$work/c"
printf 'C:\\XP\\\r\nuser@example.org\r\nUser\r\nC:\\\r\nx\r\n' >"$work/c/Quorax.cfg"
printf '1\r\n7\r\n6\r\n15\r\n0\r\n' >"$work/c/QRXSETUP.SET"
back=(2 3 4 5 6 4 3 2)
{
  for s in $(seq 1 64); do
    own=0 opp=0
    if ((s <= 8)); then opp=${back[s - 1]}; elif ((s <= 16)); then opp=1; fi
    if ((s >= 57)); then own=${back[s - 57]}; elif ((s >= 49)); then own=1; fi
    printf ' %d \r\n %d \r\n' "$own" "$opp"
  done
} >"$work/state"

# The companions run attached to the machine of the program that starts
# them, so the measurement runs inside qxdrive, whose headless machine
# hyperfine's runs find through QUORAX_PC.
# Each round starts with another command, so that no command always has
# the same place (the first of a round ran up to a tenth slower here).
cat >"$work/measure" <<SH
#!/bin/bash
set -e
names=(noop "qxboard /TEMP" "qxboard 1,36,3" "qxboard /KOMPLETT" "qxstart /NEWGAME")
commands=("$work/noop /TEMP" "$QX_BIN/qxboard /TEMP" "$QX_BIN/qxboard 1,36,3"
  "$QX_BIN/qxboard /KOMPLETT" "$QX_BIN/qxstart /NEWGAME")
for round in \$(seq ${QX_BENCH_ROUNDS:-36}); do
  args=()
  for i in 0 1 2 3 4; do
    k=\$(( (i + round) % 5 ))
    args+=(-n "\${names[k]}" "\${commands[k]}")
  done
  hyperfine -N --style none --warmup 3 --runs "${QX_BENCH_RUNS:-25}" \\
    --prepare "cp $work/state $work/c/QUORAX.tmp" \\
    --export-json "$work/result.\$round.json" "\${args[@]}" >/dev/null
done
SH
chmod +x "$work/measure"
echo "expect-exit 0" |
  "$QX_BIN/qxdrive" --drive-c "$work/c" --timeout 900 - -- "$work/measure" >"$work/drive.log" ||
  { cat "$work/drive.log"; exit 1; }

python3 - "$work"/result.*.json <<'PY'
import json, statistics, sys
rounds = [{x["command"]: x for x in json.load(open(f))["results"]} for f in sys.argv[1:]]
def median(name):
    return statistics.median(t for r in rounds for t in r[name]["times"])
runs = sum(len(r["noop"]["times"]) for r in rounds)
print(f"static no-op: {median('noop') * 1e3:.3f} ms (median; {runs} runs of each command in {len(rounds)} rounds)")
status = 0
for name in ("qxboard /TEMP", "qxboard 1,36,3", "qxboard /KOMPLETT", "qxstart /NEWGAME"):
    ratio = statistics.median(r[name]["median"] / r["noop"]["median"] for r in rounds)
    print(f"{name}: {median(name) * 1e3:.3f} ms, {ratio:.2f} times the static no-op"
          f" (median of the rounds' ratios; goal <= 1.30)")
    if ratio > 1.3:
        status = 1
sys.exit(status)
PY
