#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fetching 1,000 new mails from a local IMAP server (IMAPS): qxpost fetch,
# into a fresh store that knows the mails before, against curl fetching the
# same UIDs over one connection. Each round does it twice, on mails
# delivered over LMTP as Postfix delivers them: for 1,000 ordinary mails,
# curl writing them all to one file, goal at most 2 times curl's time; then
# for 1,000 game mails (those of tests/post/big_maildir.py), curl writing
# each into a file of its own (fetch_game_mails), goal at most 1.3 times.
# Figures: medians of the rounds' ratios. What both write lies on ext4,
# and the output says so. Starts its own mail servers (needs root).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/mail_bench.sh
. "$here/lib/mail_bench.sh"
rounds=${QX_BENCH_ROUNDS:-5}
count=1000

MailBenchWork 1G
MailBenchServers

# Mails written straight into the Maildir would cost their first reader
# about 2 s more than delivered ones, once the folder is large.
deliver_games() {  # COUNT
  python3 - "$big_maildir" "$MAIL_LMTP_SOCKET" "$MAIL_BOB_ADDRESS" "$1" <<'PY'
import os, smtplib, sys
sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv[1])))
from big_maildir import game_mail
lmtp = smtplib.LMTP(sys.argv[2])
for n in range(1, int(sys.argv[4]) + 1):
    lmtp.sendmail(f"spieler-{n}@example.org", [sys.argv[3]], game_mail(n).encode())
lmtp.quit()
PY
}
uidnext() {
  curl -sS --cacert "$MAIL_CA_FILE" -u "$login" "$url/" -X 'STATUS INBOX (UIDNEXT)' |
    tr -d '\r' | sed -n 's/.*UIDNEXT \([0-9]*\).*/\1/p'
}
# Each reader finds the new mails unread: curl's fetch marks them read, and
# qxpost's too, which then marks them unread again, as they were. Dovecot
# reads the whole Maildir again while it changed within the last second,
# and nothing of the run before is left to write back.
unread() {  # FIRST LAST
  curl -sS --cacert "$MAIL_CA_FILE" -u "$login" "$url/INBOX" -X "UID STORE $1:$2 -FLAGS.SILENT (\\Seen)" >/dev/null
  sync
  sleep 1.1
}
time_curl() {  # FIRST LAST [FOLDER: a file for each mail, else all in one]
  unread "$1" "$2"
  local into=()
  if [[ -n "${3:-}" ]]; then
    mkdir "$3"
    into=(-o "$3/#1.eml")
  fi
  Seconds "$scratch/curl.out" curl -sS --cacert "$MAIL_CA_FILE" -u "$login" "$url/INBOX;UID=[$1-$2]" "${into[@]}"
}
time_qxpost() {  # FIRST LAST NAME: a fresh drive that knows what the fetches before brought
  unread "$1" "$2"
  local drive="$scratch/drive.$3"
  FreshDrive "$drive"
  [[ -f "$work/imap.state" ]] && cp "$work/imap.state" "$drive/XP/POST/"
  QUORAX_DRIVE_C="$drive" Seconds "$work/qxpost.out" "$QX_BIN/qxpost" fetch
  grep -q "^$count neu, 0 schon da" "$work/qxpost.out" || { cat "$work/qxpost.out" >&2; exit 1; }
  cp "$drive/XP/POST/imap.state" "$work/imap.state"
}

plain=() games=()
for round in $(seq 1 "$rounds"); do
  line="round $round:"
  for kind in plain games; do
    first=$(uidnext)
    if [[ $kind == plain ]]; then
      "$servers" fill "$work/srv" bob "$count" >/dev/null
      files=""
    else
      deliver_games "$count"
      files="$scratch/curl.$round"
    fi
    last=$(($(uidnext) - 1))
    # Who goes first alternates: the first reader warms the server's caches.
    if ((round % 2)); then
      c=$(time_curl "$first" "$last" "$files"); q=$(time_qxpost "$first" "$last" "$kind.$round")
    else
      q=$(time_qxpost "$first" "$last" "$kind.$round"); c=$(time_curl "$first" "$last" "$files")
    fi
    ratio=$(Ratio "$q" "$c")
    line+=$(printf ' %s qxpost %.3f s, curl %.3f s, %.2f;' "$kind" "$q" "$c" "$ratio")
    if [[ $kind == plain ]]; then plain+=("$ratio"); else games+=("$ratio"); fi
  done
  echo "${line%;}"
done
echo "drives and curl's files on $scratch_fs"
status=0
Verdict "imap_fetch: 1,000 ordinary mails, qxpost over curl" " times" 2 "${plain[@]}" || status=1
Verdict "fetch_game_mails: 1,000 game mails, qxpost over curl" " times" 1.3 "${games[@]}" || status=1
exit $status
