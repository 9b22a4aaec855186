#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetching 1,000 new mails from a local IMAP server (IMAPS): qxpost fetch,
# into a fresh store that knows the mails before, against curl fetching the
# same UIDs over one connection. Goal: at most 2 times curl's time (median
# of the rounds' ratios). Starts its own mail servers (needs root).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
servers="$here/../../tests/mail/servers"
rounds=${QX_BENCH_ROUNDS:-5}
count=1000

work="$(mktemp -d /tmp/qxb.XXXXXX)"
chmod 755 "$work"  # the daemons reach their files inside
cleanup() { "$servers" stop "$work/srv" >/dev/null 2>&1 || true; rm -rf "$work"; }
trap cleanup EXIT
"$servers" start "$work/srv" >"$work/start.log" 2>&1 || { cat "$work/start.log"; echo "mail servers do not start (root needed)"; exit 1; }
. "$work/srv/servers.env"
url="imaps://$MAIL_HOST:$MAIL_IMAPS_PORT"
login="$MAIL_BOB_USER:$MAIL_BOB_PASSWORD"
mkdir -p "$work/config/quorax"
cat >"$work/config/quorax/post.conf" <<CONF
[imap]
url = $url/
user = $MAIL_BOB_USER
password_command = echo '$MAIL_BOB_PASSWORD'
ca_file = $MAIL_CA_FILE
CONF
export XDG_CONFIG_HOME="$work/config"

now() { date +%s.%N; }
uidnext() {
  curl -sS --cacert "$MAIL_CA_FILE" -u "$login" "$url/" -X 'STATUS INBOX (UIDNEXT)' |
    tr -d '\r' | sed -n 's/.*UIDNEXT \([0-9]*\).*/\1/p'
}
time_curl() {  # FIRST LAST
  local start; start=$(now)
  curl -sS --cacert "$MAIL_CA_FILE" -u "$login" "$url/INBOX;UID=[$1-$2]" >"$work/curl.out"
  awk -v a="$(now)" -v b="$start" 'BEGIN { printf "%.3f\n", a - b }'
}
time_qxpost() {  # ROUND: a fresh drive that knows what the rounds before fetched
  local drive="$work/drive$1" start
  mkdir -p "$drive/XP/POST"
  [[ -f "$work/imap.state" ]] && cp "$work/imap.state" "$drive/XP/POST/"
  start=$(now)
  QUORAX_DRIVE_C="$drive" "$QX_BIN/qxpost" fetch >"$work/qxpost.out"
  awk -v a="$(now)" -v b="$start" 'BEGIN { printf "%.3f\n", a - b }'
  grep -q "^$count neu, 0 schon da" "$work/qxpost.out" || { cat "$work/qxpost.out" >&2; exit 1; }
  cp "$drive/XP/POST/imap.state" "$work/imap.state"
  rm -rf "$drive"
}

ratios=()
for round in $(seq 1 "$rounds"); do
  first=$(uidnext)
  "$servers" fill "$work/srv" bob "$count" >/dev/null
  last=$(($(uidnext) - 1))
  # Who goes first alternates: the first reader warms the server's caches.
  if ((round % 2)); then
    c=$(time_curl "$first" "$last"); q=$(time_qxpost "$round")
  else
    q=$(time_qxpost "$round"); c=$(time_curl "$first" "$last")
  fi
  ratio=$(awk -v q="$q" -v c="$c" 'BEGIN { printf "%.3f\n", q / c }')
  printf 'round %d: qxpost %.3f s, curl %.3f s, ratio %.2f\n' "$round" "$q" "$c" "$ratio"
  ratios+=("$ratio")
done
python3 - "${ratios[@]}" <<'PY'
import statistics, sys
ratio = statistics.median(float(r) for r in sys.argv[1:])
print(f"imap fetch of 1,000 mails: {ratio:.2f} times curl, median (goal <= 2.00)")
sys.exit(0 if ratio <= 2.0 else 1)
PY
