#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qxpost's screen on a store of 1,000 mails and 100 games: until the list is
# on the screen (measured whole, qxdrive's own machine included) against
# "qxpost list" printing it, goal at most 2 times; then the screen idle for
# 10 seconds, goal under 1 % of a core.
set -euo pipefail
command -v hyperfine >/dev/null || { echo "hyperfine missing (apt-get install hyperfine)"; exit 1; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export QUORAX_DRIVE_C="$work/drive" XDG_CONFIG_HOME="$work/config" TZ=UTC
"$QX_BIN/qrxsetup" --create-drive "$QUORAX_DRIVE_C" --address tweiss@example.org >/dev/null
python3 - "$work/box.mbox" <<'PY'
import mailbox, sys
from email.message import EmailMessage
from email.utils import formatdate
box = mailbox.mbox(sys.argv[1])
start = 889904520
for g in range(100):  # one game mail from each of 100 opponents
    msg = EmailMessage()
    msg["From"] = f"Spieler {g} <s{g}@example.org>"
    msg["Subject"] = "Quorax 1.0 Datfile, Zug 2"
    msg["Date"] = formatdate(start + g * 3600)
    msg["Message-ID"] = f"<g{g}@example.org>"
    msg.set_content("*** QUORAX DatFile Begin ***\n 0 \nDein Zug\n"
                    f"s{g}@example.org\n1\n#1\n*52\n36\n#2\n**13\n29\n"
                    "***  QUORAX DatFile End  ***\n")
    box.add(msg)
for n in range(900):
    msg = EmailMessage()
    msg["From"] = f"Absender {n} <a{n}@example.org>"
    msg["Subject"] = f"Mail {n}"
    msg["Date"] = formatdate(start + n * 600)
    msg["Message-ID"] = f"<m{n}@example.org>"
    msg.set_content("Text " * 200)
    box.add(msg)
box.close()
PY
"$QX_BIN/qxpost" fetch "$work/box.mbox" >/dev/null
printf 'wait\nexpect-text 3 2 "Partien (100)"\nkey Esc\nexpect-exit 0\n' >"$work/screen.qxd"

hyperfine -N --warmup 5 --runs "${QX_BENCH_RUNS:-50}" --output=null \
  --export-json "$work/result.json" \
  -n list "$QX_BIN/qxpost list" \
  -n screen "$QX_BIN/qxdrive $work/screen.qxd -- $QX_BIN/qxpost"

printf 'wait\nsleep-virtual 12\nkey Esc\nexpect-exit 0\n' >"$work/idle.qxd"
"$QX_BIN/qxdrive" --real-time --timeout 60 "$work/idle.qxd" -- "$QX_BIN/qxpost" &
driver=$!
pid=""
for _ in $(seq 1 100); do
  pid=$(pgrep -P "$driver" -x qxpost || true)
  [[ -n "$pid" ]] && break
  sleep 0.05
done
[[ -n "$pid" ]] || { echo "qxpost did not start"; exit 1; }
sleep 1
a=$(awk '{print $1}' "/proc/$pid/schedstat")
sleep 10
b=$(awk '{print $1}' "/proc/$pid/schedstat")
wait "$driver"

python3 - "$work/result.json" "$a" "$b" <<'PY'
import json, sys
r = {x["command"]: x for x in json.load(open(sys.argv[1]))["results"]}
ratio = r["screen"]["median"] / r["list"]["median"]
idle = (int(sys.argv[3]) - int(sys.argv[2])) / 1e9 / 10 * 100
print(f"qxpost screen: {ratio:.2f} times qxpost list until the list shows, medians (goal <= 2.00)")
print(f"qxpost screen idle: {idle:.2f} % of a core (goal < 1 %)")
sys.exit(0 if ratio <= 2.0 and idle < 1.0 else 1)
PY
