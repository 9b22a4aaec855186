#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The first fetch of an IMAPS folder of 100,000 mails (1,000 game mails,
# each of its own opponent, among ordinary mails of 5 to 50 KB, a third of
# those with a base64 attachment, written straight into the Maildir of our
# own Dovecot) into a fresh drive: it must bring every mail, and "qxpost
# list" must then show each game mail's game. The figure is qxpost's peak
# resident memory (GNU time), median of the rounds, against an absolute
# bound of 64 MB; the fetch's time is shown without a goal. Needs root for
# the servers.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/mail_bench.sh
. "$here/lib/mail_bench.sh"
[[ -x /usr/bin/time ]] || { echo "/usr/bin/time missing (apt-get install time)"; exit 1; }
rounds=${QX_BENCH_ROUNDS:-3}
count=100000 games=1000

MailBenchWork 16G
MailBenchServers
MailBenchFill "$work/game_ids" "$count" "$games" --mixed
((messages == count)) || { echo "the server sees $messages of $count mails"; exit 1; }
sed 's/^big-game-\([0-9]*\)@.*/\1/' "$work/game_ids" | sort >"$work/games.expected"

peaks=()
for round in $(seq "$rounds"); do
  drive="$scratch/drive.$round"
  FreshDrive "$drive"
  QUORAX_DRIVE_C="$drive" /usr/bin/time -f '%e %M' -o "$work/time" \
    "$QX_BIN/qxpost" fetch >"$work/qxpost.out" 2>&1 || { cat "$work/qxpost.out"; exit 1; }
  grep -q "^$count neu, 0 schon da" "$work/qxpost.out" || { cat "$work/qxpost.out"; exit 1; }
  read -r seconds kb <"$work/time"
  QUORAX_DRIVE_C="$drive" "$QX_BIN/qxpost" list >"$work/list" || { cat "$work/list"; exit 1; }
  sed -n 's/^Spiel [0-9]*  Spieler \([0-9]*\) <spieler-.*/\1/p' "$work/list" | sort >"$work/games.listed"
  cmp -s "$work/games.expected" "$work/games.listed" ||
    { echo "qxpost list shows $(wc -l <"$work/games.listed") games, not the $games game mails"; exit 1; }
  printf 'round %d: %d mails fetched in %.1f s, all %d games listed; peak %.1f MB\n' \
    "$round" "$count" "$seconds" "$games" "$(awk -v k="$kb" 'BEGIN { print k / 1024 }')"
  peaks+=("$(awk -v k="$kb" 'BEGIN { printf "%.1f\n", k / 1024 }')")
  rm -rf "$drive"  # 2.8 GB; no time here has a goal
done
echo "folder: $count mails, $(($(du -sb "$MAIL_BOB_MAILDIR/cur" | cut -f1) / 1000000)) MB; drives on $scratch_fs"
Verdict "fetch_100k: peak resident memory of qxpost fetch, an absolute bound" " MB" 64 "${peaks[@]}"
