#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qxpost's screen against the real mail servers, driven by qxdrive: Bob's
# game mail fetched over IMAPS in the background, the game opened and its
# move played in QUORAX, the reply sent at once when QUORAX ends and the
# result on the status line; S sends what else waits, a board posting stays.
# The reply reaches Bob with the game block QUORAX wrote. The servers are
# an instance of the test's own, so that Alice's INBOX holds its mail only.
#
#   screen_mail.sh BIN_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
mail_tools=${QX_MAIL_TOOLS:-$here/../mail}
# shellcheck source=../mail/lib.sh
. "$mail_tools/lib.sh"
if ((EUID != 0)); then echo "the mail servers need root: skipped"; exit "$mail_skip"; fi
servers="$mail_tools/servers"
work=$(mktemp -d "${TMPDIR:-/tmp}/qxscrm.XXXXXX")
instance=$(mktemp -d /tmp/qxm.XXXXXX)
keep=${QXD_KEEP:-0}
cleanup() {
  "$servers" stop "$instance" >/dev/null 2>&1
  rm -rf "$instance"
  if ((keep)); then echo "screen_mail: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "screen_mail: $*" >&2; keep=1; exit 1; }
"$servers" start "$instance" >/dev/null || fail "the mail servers do not start"
echo "$instance/servers.env" >"$work/servers.path"
mail_load_env "$work/servers.path"

export TZ=UTC XDG_CONFIG_HOME=$work/xdg
drive=$work/c
out=$work/shots
mkdir -p "$out" "$work/xdg/quorax"
"$bin/qrxsetup" --create-drive "$drive" --address "$MAIL_ALICE_ADDRESS" --name "Alice" >/dev/null
mkdir -p "$drive/XP/Autoexec"
cat >"$work/xdg/quorax/post.conf" <<CONF
drive = $drive
[imap]
url = $MAIL_IMAPS_URL/
user = $MAIL_ALICE_ADDRESS
password_command = echo $MAIL_ALICE_PASSWORD
ca_file = $MAIL_CA_FILE
[smtp]
url = $MAIL_SUBMISSION_URL
user = $MAIL_ALICE_ADDRESS
password_command = echo $MAIL_ALICE_PASSWORD
ca_file = $MAIL_CA_FILE
CONF

# Bob's turn-4 mail, in Alice's INBOX only (the instance is this test's).
turn4_id=$(python3 "$here/sent_mails.py" game-mail "$work/turn4.eml" \
  "$MAIL_BOB_ADDRESS" "$MAIL_ALICE_ADDRESS" 4) || fail "writing Bob's mail"
"$servers" deliver "$MAIL_DIR" alice "$work/turn4.eml" || fail "delivering Bob's mail"
"$servers" wait "$MAIL_DIR" alice "$turn4_id" 20 >/dev/null || fail "Bob's mail never arrived"
# What S sends besides: a note to Bob, and a board posting that stays.
note() {  # FILE RECIPIENT TEXT
  printf '%s\r\n' "Empfaenger: $2" "Betreff: Notiz $$" "" "" "$3" >"$drive/XP/Autoexec/$1"
}

"$bin/qxdrive" --drive-c "$drive" --out "$out" - -- qxpost <<QXD || fail "the session (screens in $out)"
wait
expect-text 25 2 "↑↓ Bild  Enter Öffnen  A Analyse  H Holen  S Senden  T Text  N Neu  Esc Ende"
key h
wait
expect-text 2 2 "1 neue Mail geholt (mit * markiert): 1 Spiel-Mail, 0 Einladungen."
expect-text 4 3 "Bob Brett"
expect-text 4 30 "Zug 4   Sie sind am Zug"
key Enter
wait-poll
expect-mode vga
key Enter
wait
key Space
wait
key Space
wait
key Enter
wait
key Up Right Right Enter
wait
key Up Enter
wait
key Enter
wait
type Gut gespielt
key Enter
wait
key Right Right Enter
wait
expect-text 24 17 QUORAX-DatFile wurde an CrossPoint gesendet.
key Space
wait
key Esc
wait
expect-mode text
expect-text 2 2 "chess1.msd gesendet an $MAIL_BOB_ADDRESS"
expect-text 4 30 "Zug 5   Gegner am Zug"
shot screen_sent.png
key s
wait
expect-text 2 2 "Nichts zu senden."
QXD
[[ ! -f "$drive/XP/Autoexec/chess1.msd" ]] || fail "the reply still waits"
sent=$(ls "$drive/XP/Autoexec/sent/"chess1.*.msd) || fail "no reply in sent\\"
id=$(tr -d '\r' <"${sent%.msd}.eml" | sed -n 's/^Message-I[Dd]: *//p')
copy=$("$servers" wait "$MAIL_DIR" bob "$id" 20) || fail "the reply never reached Bob"
python3 "$here/sent_mails.py" check "$copy" "$sent" "$turn4_id" || fail "the reply as delivered"
grep -q '^Gut gespielt' "$sent" || fail "the reply lacks the message"

# S: the note goes out, the board posting stays, both said on one line.
note notiz.msd "$MAIL_BOB_ADDRESS" "Bis morgen"
note QuoraxB.msd /VISTA/SCHACHMATT/PARTIEN "Hallo"
"$bin/qxdrive" --drive-c "$drive" --out "$out" - -- qxpost <<QXD || fail "the S session (screens in $out)"
wait
key S
wait
expect-text 2 2 "notiz.msd gesendet an $MAIL_BOB_ADDRESS; QuoraxB.msd an das Brett /VISTA/SCHAC..."
shot screen_send_key.png
key Esc
expect-exit 0
QXD
[[ -f "$drive/XP/Autoexec/QuoraxB.msd" ]] || fail "the board posting is gone"
[[ ! -f "$drive/XP/Autoexec/notiz.msd" ]] || fail "the note still waits"
sent=$(ls "$drive/XP/Autoexec/sent/"notiz.*.msd) || fail "no note in sent\\"
id=$(tr -d '\r' <"${sent%.msd}.eml" | sed -n 's/^Message-I[Dd]: *//p')
"$servers" wait "$MAIL_DIR" bob "$id" 20 >/dev/null || fail "the note never reached Bob"

# A send that fails says why on the status line, that first, and keeps the
# file.
note wieder.msd "$MAIL_BOB_ADDRESS" "Noch einmal"
sed -i 's/^password_command = echo .*/password_command = exit 3/' "$work/xdg/quorax/post.conf"
"$bin/qxdrive" --drive-c "$drive" --out "$out" - -- qxpost <<QXD || fail "the failing S session (screens in $out)"
wait
key s
wait
expect-text 2 2 "wieder.msd bleibt liegen: $MAIL_SUBMISSION_URL Passwort: password_com"
shot screen_send_failed.png
key Esc
expect-exit 0
QXD
[[ -f "$drive/XP/Autoexec/wieder.msd" ]] || fail "a failed send lost the file"
echo "screen_mail: fetched, played, sent at once and with S"
