#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop entry's first start from an empty home: qxpost's screen offers
# the setup, qrxsetup makes drive C and asks on the same screen, the account's
# questions write post.conf, the check runs against real servers and leads
# to the list, which fetches Bob's game mail. A second home: the password
# asked on the screen is wrong, the check says so in red, the questions come
# again with the answers offered, and a right password passes.
#
#   first_start.sh BIN_DIR STEP   (STEP: works, fails)
set -uo pipefail
bin=$(cd "$1" && pwd)
step=$2
here=$(cd "$(dirname "$0")" && pwd)
mail_tools=${QX_MAIL_TOOLS:-$here/../mail}
# shellcheck source=../mail/lib.sh
. "$mail_tools/lib.sh"
if ((EUID != 0)); then echo "the mail servers need root: skipped"; exit "$mail_skip"; fi
servers="$mail_tools/servers"
work=$(mktemp -d "${TMPDIR:-/tmp}/qxfirst.XXXXXX")
instance=$(mktemp -d /tmp/qxm.XXXXXX)
keep=${QXD_KEEP:-0}
cleanup() {
  "$servers" stop "$instance" >/dev/null 2>&1
  rm -rf "$instance"
  if ((keep)); then echo "first_start: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "first_start: $*" >&2; keep=1; exit 1; }
"$servers" start "$instance" >/dev/null || fail "the mail servers do not start"
echo "$instance/servers.env" >"$work/servers.path"
mail_load_env "$work/servers.path"

# Nothing but an empty home: no drive, no post.conf, no ~/.netrc.
home=$work/home
out=$work/shots
mkdir -p "$home" "$out"
first_start() {  # the qxdrive script on standard input
  env -u QUORAX_DRIVE_C -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u XDG_RUNTIME_DIR \
    -u MAIL -u QUORAX_PC HOME="$home" TZ=UTC \
    "$bin/qxdrive" --out "$out" - -- qxpost
}
drive=$home/.local/share/quorax/drive_c
conf=$home/.config/quorax/post.conf

turn4_id=$(python3 "$here/sent_mails.py" game-mail "$work/turn4.eml" \
  "$MAIL_BOB_ADDRESS" "$MAIL_ALICE_ADDRESS" 4) || fail "writing Bob's mail"
"$servers" deliver "$MAIL_DIR" alice "$work/turn4.eml" || fail "delivering Bob's mail"
"$servers" wait "$MAIL_DIR" alice "$turn4_id" 20 >/dev/null || fail "Bob's mail never arrived"

# The setup's questions as a newcomer answers them, up to the account's.
setup_answers() {
  cat <<QXD
wait
expect-mode text
expect-text 1 1 "QXPOST - die Post für QUORAX: der erste Start"
expect-text 4 3 "$drive"
shot first_welcome.png
key Enter
wait
expect-text 1 1 "QUORAX-Einrichtung"
expect-text 3 1 "Laufwerk C ist angelegt: $drive"
key Enter
type $MAIL_ALICE_ADDRESS
key Enter
type Alice Weiss
key Enter Enter Enter Enter Enter Enter Enter
wait
expect-text 14 1 "Die Einstellungen sind gespeichert."
key Enter
wait
expect-text 1 1 "Ihr Mail-Konto für die Post"
type 127.0.0.1:$MAIL_IMAPS_PORT
key Enter
wait
expect-text 10 1 "SMTP-Server [smtp://127.0.0.1:587/]:"
type 127.0.0.1:$MAIL_SUBMISSION_PORT
key Enter
wait
expect-text 12 1 "Benutzername beim Server [$MAIL_ALICE_ADDRESS]:"
key Enter
QXD
}

# The whole road to the list: the password from a command, the check
# passes, the list fetches Bob's game mail.
works() {
  { setup_answers; cat <<QXD; } | first_start || fail "the session (screens in $out)"
type 1
key Enter
type echo $MAIL_ALICE_PASSWORD
key Enter
type $MAIL_CA_FILE
key Enter
wait
expect-text 1 1 "Prüfung der Server (wie qxpost check):"
expect-text 3 1 "Absender: Alice Weiss <$MAIL_ALICE_ADDRESS>"
expect-text 4 1 "Empfang $MAIL_IMAPS_URL: verbunden, TLS (Zertifikat geprüft), angemeldet"
expect-text 5 1 "als $MAIL_ALICE_ADDRESS; Ordner INBOX: 1 Mail"
expect-text 6 1 "Gesendete Mails: Ordner Gesendete Objekte (\\Sent): 0 Mails"
expect-text 10 1 "Alles geht. Weiter zur Liste, dort wird die Post geholt."
shot first_check.png
key Enter
wait
expect-text 1 2 "QXPOST - die Post für QUORAX"
expect-text 2 2 "1 neue Mail geholt (mit * markiert): 1 Spiel-Mail, 0 Einladungen."
expect-text 4 3 "Bob Brett"
expect-text 4 30 "Zug 4   Sie sind am Zug"
shot first_list.png
key Esc
expect-exit 0
QXD
  [[ -f "$drive/Quorax.cfg" && -L "$drive/QUORAX/qxboard" && -d "$drive/XP/Autoexec" ]] ||
    fail "the drive lacks its companions"
  grep -qx "url = $MAIL_IMAPS_URL/" "$conf" || fail "post.conf: $(cat "$conf")"
  [[ $(stat -c %a "$conf") == 600 ]] || fail "post.conf is not the user's only"
}

# The password asked on the screen: a wrong one fails the login, said in
# red; the questions come again with the answers offered, and with the right
# password the check passes and the list's fetch logs in with it.
fails() {
  { setup_answers; cat <<QXD; } | first_start || fail "the session (screens in $out)"
type 3
key Enter
type $MAIL_CA_FILE
key Enter
wait
expect-text 4 1 "Passwort für $MAIL_ALICE_ADDRESS an $MAIL_IMAPS_URL:"
type falsch
key Enter
wait
expect-text 4 1 "Passwort für $MAIL_ALICE_ADDRESS an $MAIL_IMAPS_URL: ******"
expect-text 5 1 "Empfang $MAIL_IMAPS_URL: verbunden, TLS (Zertifikat geprüft)"
expect-text 6 1 "$MAIL_IMAPS_URL Anmeldung: Anmeldung abgelehnt:"
expect-text 12 1 "Nicht alles geht: die roten Zeilen sagen, was fehlt."
shot first_check_failed.png
key j
wait
expect-text 6 1 "IMAP-Server [$MAIL_IMAPS_URL/]:"
key Enter Enter Enter
wait
expect-text 18 1 "Ihre Wahl (1, 2 oder 3) [3]:"
key Enter Enter
wait
type $MAIL_ALICE_PASSWORD
key Enter
wait
expect-text 11 1 "Alles geht. Weiter zur Liste, dort wird die Post geholt."
key Enter
wait
expect-text 2 2 "1 neue Mail geholt (mit * markiert): 1 Spiel-Mail, 0 Einladungen."
key Esc
expect-exit 0
QXD
  ! grep -q "$MAIL_ALICE_PASSWORD\|falsch" "$conf" || fail "a password in post.conf"
  ! grep -q '^password_command' "$conf" || fail "post.conf: $(cat "$conf")"
}

"$step"
echo "first_start: $step passed"
