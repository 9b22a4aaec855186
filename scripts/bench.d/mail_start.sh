#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quorax from its start to the main menu on a mail of 100,000 turns, minus
# the same on a mail of 1 turn: the time the long move list costs, against
# "wc -l" reading the long mail. Both under qxdrive on a fresh drive, in
# rounds that take turns; the figure is the median of the rounds' ratios of
# medians. Goal: at most 10 times.
set -euo pipefail
command -v hyperfine >/dev/null || { echo "hyperfine missing (apt-get install hyperfine)"; exit 1; }
here="$(cd "$(dirname "$0")" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$QX_BIN/qrxsetup" --create-drive "$work/drive" >/dev/null
mkdir -p "$work/drive/MAIL"
# Without the title, which would wait for a key. The short mail has one
# turn: the second of the generated knight moves is White's again, and its
# warning would wait for a key before the menu.
printf ' 1 \r\n 7 \r\n 6 \r\n 15 \r\n 0 \r\n' >"$work/drive/QUORAX/QRXSETUP.SET"
for turns in 1 100000; do
  sh "$here/../../tests/e2e/long_game_mail.sh" "$turns" >"$work/drive/MAIL/T$turns.TXT"
  printf '%s\n' "run quorax C:\\MAIL\\T$turns.TXT" wait \
    'expect-text 24 2 " Neues Spiel  ►Spielzug◄  Alle Züge"' 'key Esc' 'expect-exit 0' >"$work/t$turns.qxd"
done
for round in $(seq "${QX_BENCH_ROUNDS:-5}"); do
  hyperfine -N --style none --warmup 2 --runs "${QX_BENCH_RUNS:-10}" \
    --export-json "$work/result.$round.json" \
    -n short "$QX_BIN/qxdrive --drive-c $work/drive $work/t1.qxd" \
    -n long "$QX_BIN/qxdrive --drive-c $work/drive $work/t100000.qxd" \
    -n wc "wc -l $work/drive/MAIL/T100000.TXT" >/dev/null
done
python3 - "$(stat -c %s "$work/drive/MAIL/T100000.TXT")" "$work"/result.*.json <<'PY'
import json, statistics, sys
size = int(sys.argv[1])
rounds = [{x["command"]: x["median"] for x in json.load(open(f))["results"]} for f in sys.argv[2:]]
ratios = [(r["long"] - r["short"]) / r["wc"] for r in rounds]
ratio = statistics.median(ratios)
m = {k: statistics.median(r[k] for r in rounds) for k in ("short", "long", "wc")}
print(f"start to menu: {m['long'] * 1e3:.1f} ms with 100,000 turns ({size / 1e6:.1f} MB), {m['short'] * 1e3:.1f} ms"
      f" with 1; wc -l: {m['wc'] * 1e3:.2f} ms; the difference is {ratio:.2f} times wc -l"
      f" (median of {len(rounds)} rounds' ratios; goal <= 10)")
sys.exit(0 if ratio <= 10 else 1)
PY
