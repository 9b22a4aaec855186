#!/usr/bin/env bash
# "qxboard /TEMP" with the full starting position, against a program linked
# like qxboard that does nothing. Goal: at most 1.5 times its time.
set -euo pipefail
command -v hyperfine >/dev/null || { echo "hyperfine missing (apt-get install hyperfine)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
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

# qxboard runs attached to the machine of the program that starts it, so the
# measurement runs inside qxdrive, whose headless machine hyperfine's runs
# find through QUORAX_PC.
cat >"$work/measure" <<SH
#!/bin/sh
exec hyperfine -N --warmup 20 --runs "${QX_BENCH_RUNS:-300}" \\
  --prepare "cp $work/state $work/c/QUORAX.tmp" \\
  --export-json "$work/result.json" \\
  -n idle "$QX_BIN/renderer_idle /TEMP" \\
  -n "qxboard /TEMP" "$QX_BIN/qxboard /TEMP"
SH
chmod +x "$work/measure"
echo "expect-exit 0" |
  "$QX_BIN/qxdrive" --drive-c "$work/c" --timeout 600 - -- "$work/measure"

python3 - "$work/result.json" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
ratio = r["qxboard /TEMP"]["median"] / r["idle"]["median"]
print(f"qxboard /TEMP: {ratio:.2f} times an idle program, medians (goal <= 1.50)")
sys.exit(0 if ratio <= 1.5 else 1)
PY
