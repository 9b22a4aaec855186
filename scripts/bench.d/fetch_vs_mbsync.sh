#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qxpost against mbsync (Debian's isync) on one IMAPS folder of 10,000
# mails: 100 game mails among ordinary mails of 5 to 50 KB, a third of those
# with a base64 attachment, written straight into the Maildir of our own
# Dovecot. Each round, in turns of who goes first:
#  - the first fetch into a fresh drive against mbsync's first sync into a
#    fresh Maildir, whole processes, wall clock; goal at most 0.5 times;
#  - the bytes Dovecot sent to qxpost meanwhile ("out=" of its logout line)
#    against the game mails' bytes plus 3 KB (3,072 bytes) for each other
#    mail, what a fetch that leaves the ordinary bodies on the server needs;
#    goal at most 1.0;
#  - the second fetch, nothing new, against mbsync's second sync (hyperfine,
#    medians); goal at most 1.2 times.
# mbsync runs with its defaults, which flush each mail to disk (FSync yes);
# the same sync without that is shown beside it, without a goal. Figures:
# medians of the rounds. Needs root for the servers.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/mail_bench.sh
. "$here/lib/mail_bench.sh"
command -v mbsync >/dev/null || { echo "mbsync missing (apt-get install isync)"; exit 1; }
command -v hyperfine >/dev/null || { echo "hyperfine missing (apt-get install hyperfine)"; exit 1; }
rounds=${QX_BENCH_ROUNDS:-3}
count=10000 games=100

MailBenchWork 8G
MailBenchServers
MailBenchFill "$work/game_ids" "$count" "$games" --mixed
((messages == count)) || { echo "the server sees $messages of $count mails"; exit 1; }
game_bytes=$(grep -rlFZ 'QUORAX DatFile' "$MAIL_BOB_MAILDIR/cur" | xargs -0 stat -c %s |
  awk '{ s += $1 } END { print s }')
all_bytes=$(du -sb "$MAIL_BOB_MAILDIR/cur" | cut -f1)
needed=$((game_bytes + 3072 * (count - games)))

# The certificate names localhost, which is how mbsync must call the host;
# isync 1.5 calls SSLType TLSType.
tls=TLSType
[[ "$(mbsync --version)" =~ \ 1\.[0-4]\. ]] && tls=SSLType
for fsync in yes no; do
  cat >"$work/mbsyncrc.$fsync" <<RC
FSync $fsync

IMAPStore far
Host localhost
Port $MAIL_IMAPS_PORT
User $MAIL_BOB_USER
PassCmd "echo '$MAIL_BOB_PASSWORD'"
$tls IMAPS
CertificateFile $MAIL_CA_FILE

MaildirStore near
Path $scratch/near.$fsync/
Inbox $scratch/near.$fsync/INBOX

Channel bench
Far :far:
Near :near:
Create Near
Sync Pull
SyncState *
RC
done

# Earlier rounds' copies are moved aside, not deleted: ext4 would otherwise
# spend the timed runs on the inodes just freed. Each run starts with
# nothing left to write back from the one before.
qxpost_first() {  # ROUND
  FreshDrive "$scratch/drive.$1"
  sync
  QUORAX_DRIVE_C="$scratch/drive.$1" Seconds "$work/qxpost.out" "$QX_BIN/qxpost" fetch
  grep -q "^$count neu, 0 schon da" "$work/qxpost.out" || { cat "$work/qxpost.out" >&2; exit 1; }
}
mbsync_first() {  # ROUND FSYNC
  local near="$scratch/near.$2"
  if [[ -d "$near" ]]; then mv "$near" "$near.$1"; fi
  mkdir "$near"
  sync
  Seconds "$work/mbsync.out" mbsync -q -c "$work/mbsyncrc.$2" bench
  [[ $(find "$near/INBOX/cur" "$near/INBOX/new" -type f | wc -l) == "$count" ]] ||
    { echo "mbsync did not bring all $count mails" >&2; exit 1; }
}

# The server's files and its cache read once by each before the rounds.
qxpost_first warm >/dev/null
mbsync_first warm yes >/dev/null

first=() bytes=() second=() plain=()
for round in $(seq "$rounds"); do
  if ((round % 2)); then
    mark=$(stat -c %s "$MAIL_DOVECOT_LOG")
    q=$(qxpost_first "$round")
    sent=$(ServerBytesOut "$mark")
    m=$(mbsync_first "$round" yes)
    n=$(mbsync_first "$round" no)
  else
    n=$(mbsync_first "$round" no)
    m=$(mbsync_first "$round" yes)
    mark=$(stat -c %s "$MAIL_DOVECOT_LOG")
    q=$(qxpost_first "$round")
    sent=$(ServerBytesOut "$mark")
  fi
  # mbsync waits out the second in which its Maildir last changed.
  sync
  sleep 1.1
  commands=(-n qxpost "$QX_BIN/qxpost fetch" -n mbsync "mbsync -q -c $work/mbsyncrc.yes bench")
  if ((round % 2 == 0)); then commands=("${commands[@]:3}" "${commands[@]:0:3}"); fi
  QUORAX_DRIVE_C="$scratch/drive.$round" hyperfine -N --style none --warmup 2 \
    --runs "${QX_BENCH_RUNS:-20}" --export-json "$work/second.json" "${commands[@]}" >/dev/null
  read -r q2 m2 < <(python3 -c 'import json, sys
r = {x["command"]: x["median"] for x in json.load(open(sys.argv[1]))["results"]}
print(r["qxpost"], r["mbsync"])' "$work/second.json")
  awk -v r="$round" -v q="$q" -v m="$m" -v n="$n" -v b="$sent" -v q2="$q2" -v m2="$m2" 'BEGIN {
    printf "round %d: first fetch qxpost %.2f s, mbsync %.2f s (without FSync %.2f s);", r, q, m, n
    printf " server sent %.1f MB to qxpost; second fetch qxpost %.1f ms, mbsync %.1f ms\n", b / 1e6, q2 * 1e3, m2 * 1e3
  }'
  first+=("$(Ratio "$q" "$m")")
  plain+=("$(Ratio "$q" "$n")")
  bytes+=("$(Ratio "$sent" "$needed")")
  second+=("$(Ratio "$q2" "$m2")")
done

echo "folder: $count mails, $((all_bytes / 1000000)) MB; $games game mails, $game_bytes bytes;" \
  "needed: $needed bytes; drives and Maildirs on $scratch_fs"
status=0
Verdict "fetch_vs_mbsync: first fetch, qxpost over mbsync" " times" 0.5 "${first[@]}" || status=1
Verdict "fetch_vs_mbsync: bytes sent to qxpost over the game mails + 3 KB per other mail" "" 1.0 "${bytes[@]}" || status=1
Verdict "fetch_vs_mbsync: second fetch, nothing new, qxpost over mbsync" " times" 1.2 "${second[@]}" || status=1
python3 -c 'import statistics, sys
print(f"fetch_vs_mbsync: first fetch, qxpost over mbsync without FSync: {statistics.median(map(float, sys.argv[1:])):.2f} times (no goal)")' "${plain[@]}"
exit $status
