#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qxpost send with 100 replies waiting, against curl submitting the same 100
# messages (as qxpost built them) over one connection, both to the local
# Postfix of tests/mail/servers with STARTTLS and AUTH. Goal: at most 1.5
# times curl's time (medians of a few rounds). Needs root for the servers.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
servers="$here/../../tests/mail/servers"
rounds=${QX_BENCH_ROUNDS:-5}
count=100

work="$(mktemp -d /tmp/qxb.XXXXXX)"
cleanup() { "$servers" stop "$work/m" >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT
# The daemons' own users must reach their files inside.
chmod 755 "$work"
"$servers" start "$work/m"
# shellcheck disable=SC1091
. "$work/m/servers.env"
url="smtp://$MAIL_HOST:$MAIL_SUBMISSION_PORT"

"$QX_BIN/qrxsetup" --create-drive "$work/c" --address "$MAIL_ALICE_ADDRESS" --name Alice >/dev/null
autoexec="$work/c/XP/Autoexec"
mkdir -p "$autoexec" "$work/replies"
cat >"$work/post.conf" <<CONF
drive = $work/c
[smtp]
url = $url
user = $MAIL_ALICE_USER
password_command = echo $MAIL_ALICE_PASSWORD
ca_file = $MAIL_CA_FILE
CONF

# A reply of a long game: the record of 30 turns.
reply() {
  printf '%s\r\n' "Empfaenger: $MAIL_BOB_ADDRESS" "Betreff: Quorax 1.0 Datfile, Zug 31" "" "" \
    "*** QUORAX DatFile Begin ***" " 1 " "Antwort $1 in Runde $2" "$MAIL_ALICE_ADDRESS" "1"
  for t in $(seq 30); do printf '%s\r\n' "#$t" "*52" "36"; done
  printf '%s\r\n' "***  QUORAX DatFile End  ***"
}

now() { date +%s.%N; }
median() { sort -g | awk '{v[NR]=$1} END {print v[int((NR+1)/2)]}'; }

: >"$work/qxpost.times"
: >"$work/curl.times"
for round in $(seq "$rounds"); do
  # The previous round's sent files are moved aside, not deleted: ext4 would
  # otherwise spend the timed run scanning the inodes just freed.
  if [[ -d "$autoexec/sent" ]]; then mv "$autoexec/sent" "$work/sent.$round"; fi
  for i in $(seq $count); do reply "$i" "$round" >"$autoexec/chess$i.msd"; done
  start=$(now)
  "$QX_BIN/qxpost" --config "$work/post.conf" send >/dev/null
  echo "$(now) - $start" | bc >>"$work/qxpost.times"
  [[ $(ls "$autoexec/sent" | grep -c '\.msd$') == "$count" ]] || { echo "not all sent"; exit 1; }

  # The same messages, with new Message-IDs so the servers see new mails.
  args=()
  i=0
  for message in "$autoexec/sent/"*.eml; do
    i=$((i + 1))
    sed "s/^Message-I[dD]: <qx\./Message-Id: <curl$round./" "$message" >"$work/replies/$i.eml"
    args+=(-T "$work/replies/$i.eml" "$url")
  done
  start=$(now)
  curl -sS --ssl-reqd --cacert "$MAIL_CA_FILE" --user "$MAIL_ALICE_USER:$MAIL_ALICE_PASSWORD" \
    --mail-from "$MAIL_ALICE_ADDRESS" --mail-rcpt "$MAIL_BOB_ADDRESS" "${args[@]}" >/dev/null
  echo "$(now) - $start" | bc >>"$work/curl.times"
done

qx=$(median <"$work/qxpost.times")
cu=$(median <"$work/curl.times")
# Sessions that carried all messages: one per run when the connection is reused.
connections=$(grep -c "submission/smtpd.*disconnect from.* mail=$count " "$MAIL_POSTFIX_LOG" || true)
python3 - "$qx" "$cu" "$count" "$connections" "$rounds" <<'PY'
import sys
qx, cu, count, connections, rounds = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), int(sys.argv[5])
ratio = qx / cu
print(f"qxpost send, {count} replies: {qx:.3f} s; curl --mail-rcpt, same messages: {cu:.3f} s; "
      f"{ratio:.2f} times (goal <= 1.50); {connections} of {2 * rounds} runs sent all over one connection")
sys.exit(0 if ratio <= 1.5 else 1)
PY
