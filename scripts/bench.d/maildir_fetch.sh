#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "qxpost fetch DIR" of a local Maildir of 10,000 mails (100 game mails
# among ordinary mails of 5 to 50 KB, a third of those with a base64
# attachment) into a fresh drive, against "grep -rlF 'QUORAX DatFile' DIR"
# finding the game mails in it. Both run once before the rounds, so the
# page cache holds the Maildir; the rounds take turns at who goes first.
# Goal: at most 2 times grep's time (median of the rounds' ratios).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib/mail_bench.sh
. "$here/lib/mail_bench.sh"
rounds=${QX_BENCH_ROUNDS:-5}
count=10000 games=100

MailBenchWork 4G
export XDG_CONFIG_HOME="$work/config"  # none: the Maildir is named
box="$work/box"
python3 "$big_maildir" "$box" "$count" "$games" --mixed >/dev/null

# A fresh drive each time; the earlier ones stay until the end, so that ext4
# does not spend a timed run on the inodes just freed.
qxpost_fetch() {  # NAME
  FreshDrive "$scratch/drive.$1"
  QUORAX_DRIVE_C="$scratch/drive.$1" Seconds "$work/qxpost.out" "$QX_BIN/qxpost" fetch "$box"
  grep -q "^$count neu, 0 schon da" "$work/qxpost.out" || { cat "$work/qxpost.out" >&2; exit 1; }
}
grep_box() {
  Seconds "$work/grep.out" grep -rlF 'QUORAX DatFile' "$box"
  [[ $(wc -l <"$work/grep.out") == "$games" ]] || { echo "grep found $(wc -l <"$work/grep.out") game mails" >&2; exit 1; }
}
qxpost_fetch warm >/dev/null
grep_box >/dev/null

ratios=()
for round in $(seq "$rounds"); do
  if ((round % 2)); then
    q=$(qxpost_fetch "$round"); g=$(grep_box)
  else
    g=$(grep_box); q=$(qxpost_fetch "$round")
  fi
  printf 'round %d: qxpost fetch %.3f s, grep -rlF %.3f s\n' "$round" "$q" "$g"
  ratios+=("$(Ratio "$q" "$g")")
done
echo "Maildir: $count mails, $(($(du -sb "$box" | cut -f1) / 1000000)) MB, $games game mails; drives on $scratch_fs"
Verdict "maildir_fetch: qxpost fetch DIR over grep -rlF" " times" 2 "${ratios[@]}"
