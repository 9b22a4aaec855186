#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qxpost open on mails written by Python's email package, each on a fresh
# headless machine driven by qxdrive: every encoding of the sample game
# shows exactly the screens QUORAX shows for the sample's own text copy
# (the board, the opponent, the "Schach !" banner, the message, the menu);
# a euro sign arrives as "EUR"; for a mail without a game "Neues Spiel"
# offers its sender; a stored mail opens again by its number, and a mail
# on standard input opens as well.
#
#   open_mails.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qxopen.XXXXXX")
keep=${QXD_KEEP:-0}
cleanup() {
  if ((keep)); then echo "open_mails: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "open_mails: $*" >&2; keep=1; exit 1; }

drive=$work/drive
out=$work/out
"$bin/qrxsetup" --create-drive "$drive" --address tweiss@example.org \
  --name "Thomas Weiss" >/dev/null
python3 "$here/write_mails.py" "$work/mails"
mkdir -p "$drive/MAIL" "$out"
cp "$here/../../share/quorax/sample_game_mail.txt" "$drive/MAIL/PARTIE.TXT"

session() {  # NAME, then the script on standard input
  "$bin/qxdrive" --drive-c "$drive" --out "$out" - || fail "$1 failed (screens in $out)"
}

# The column where a centred text starts: (80 - length) / 2, halves to even.
centred() {
  local n=$((80 - ${#1}))
  if ((n % 2 == 0)); then echo $((n / 2)); else
    local low=$(((n - 1) / 2)); echo $((low % 2 == 0 ? low : low + 1)); fi
}

# The reference: quorax on the text copy as CrossPoint would have left it.
session reference <<'QXD'
run quorax C:\MAIL\PARTIE.TXT
wait-poll
key Enter
wait
shot ref_banner.png
key Space
wait
shot ref_message.png
key Space
wait
shot ref_menu.png
key Esc
expect-exit 0
QXD

for mail in qp_soft_break base64 utf8_8bit lf_only alternative attachment_text \
            attachment_msd forwarded latin1 flowed no_message_id; do
  session "$mail" <<QXD
run qxpost open --no-send $work/mails/$mail.eml
wait-poll
key Enter
wait
expect-same-as ref_banner.png
key Space
wait
expect-same-as ref_message.png
key Space
wait
expect-same-as ref_menu.png
key Esc
expect-exit 0
QXD
done

euro="Schach! Das kostet Dich 5 EUR und den Bauern."
for mail in cp1252_euro utf8_euro; do
  session "$mail" <<QXD
run qxpost open --no-send $work/mails/$mail.eml
wait-poll
key Enter
wait
expect-same-as ref_banner.png
key Space
wait
expect-text 24 $(centred "$euro") $euro
key Space
wait
expect-same-as ref_menu.png
key Esc
expect-exit 0
QXD
done

# No game: the menu opens on "Neues Spiel", which offers the sender.
for mail in plain_sender plain_sender_comma; do
  session "$mail" <<QXD
run qxpost open --no-send $work/mails/$mail.eml
wait-poll
key Enter
wait
expect-text 24 2 "►Neues Spiel◄"
key Enter
wait
expect-text 25 15 kschwarz@example.org
key Enter
wait
key Esc
expect-exit 0
QXD
done

# The first mail opened above is mail 1 of the store; it opens again by
# its number, and its text copy is in C:\XP\POST\.
session "open 1" <<'QXD'
run qxpost open --no-send 1
wait-poll
key Enter
wait
expect-same-as ref_banner.png
key Space
wait
expect-same-as ref_message.png
key Esc
key Esc
expect-exit 0
expect-file C:\XP\POST\1.txt
QXD
# A mail reader's pipe ("|qxpost open -"): the mail on standard input. It
# is mail 2 of the store already, so the store keeps 15 mails.
cat >"$work/stdin.qxd" <<'QXD'
run qxpost open --no-send -
wait-poll
key Enter
wait
expect-same-as ref_banner.png
key Space
wait
expect-same-as ref_message.png
key Esc
key Esc
expect-exit 0
QXD
"$bin/qxdrive" --drive-c "$drive" --out "$out" "$work/stdin.qxd" <"$work/mails/base64.eml" ||
  fail "open - failed (screens in $out)"
count=$(QUORAX_DRIVE_C=$drive "$bin/qxpost" list | grep -c '^ *[0-9]')
((count == 15)) || fail "qxpost list shows $count mails, not 15"
echo "open_mails: every mail showed its game, message and sender"
