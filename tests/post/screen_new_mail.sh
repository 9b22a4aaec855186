#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# New mail comes to qxpost's screen by itself, against real mail servers of
# the test's own (Alice's INBOX holds nothing else), driven by qxdrive.
#
#   screen_new_mail.sh BIN_DIR CASE
#
#   idle          the screen waits with IDLE (renewed every second here);
#                 its first try fails (no password yet), so what came
#                 before is fetched once it waits; a game mail sent through
#                 Postfix shows with its * and a status line, no key
#                 pressed; the server drops the connection, a mail comes
#                 meanwhile, and after the new connection it is there too;
#                 the renewals needed no new login, and when the screen ends
#                 its connection ends
#   checks        idle = no: a fetch after check_minutes and not before;
#                 check_minutes = 0: none
#   without_idle  a Dovecot that offers no IDLE: a fetch every 5 minutes
set -uo pipefail
bin=$(cd "$1" && pwd)
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
mail_tools=${QX_MAIL_TOOLS:-$here/../mail}
# shellcheck source=../mail/lib.sh
. "$mail_tools/lib.sh"
if ((EUID != 0)); then echo "the mail servers need root: skipped"; exit "$mail_skip"; fi
servers="$mail_tools/servers"
work=$(mktemp -d "${TMPDIR:-/tmp}/qxnew.XXXXXX")
instance=$(mktemp -d /tmp/qxm.XXXXXX)
keep=${QXD_KEEP:-0}
session_pid=
cleanup() {
  [[ -n "$session_pid" ]] && kill "$session_pid" 2>/dev/null
  "$servers" stop "$instance" >/dev/null 2>&1
  rm -rf "$instance"
  if ((keep)); then echo "screen_new_mail: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "screen_new_mail: $*" >&2; keep=1; exit 1; }
start_options=()
[[ $case_name == without_idle ]] && start_options=(--without-idle)
"$servers" start "$instance" "${start_options[@]}" >/dev/null || fail "the mail servers do not start"
echo "$instance/servers.env" >"$work/servers.path"
mail_load_env "$work/servers.path"

export TZ=UTC XDG_CONFIG_HOME=$work/xdg
drive=$work/c
out=$work/shots
mkdir -p "$out" "$work/xdg/quorax"
"$bin/qrxsetup" --create-drive "$drive" --address "$MAIL_ALICE_ADDRESS" --name "Alice" >/dev/null
conf() {  # [KEY=VALUE...]: Alice's post.conf, with more [imap] keys
  {
    echo "drive = $drive"
    echo "[imap]"
    echo "url = $MAIL_IMAPS_URL/"
    echo "user = $MAIL_ALICE_ADDRESS"
    echo "password_command = echo $MAIL_ALICE_PASSWORD"
    echo "ca_file = $MAIL_CA_FILE"
    local pair
    for pair in "$@"; do echo "${pair%%=*} = ${pair#*=}"; done
  } >"$work/xdg/quorax/post.conf"
}
# Alice's logins at Dovecot so far.
logins() { grep -c 'imap-login: .*Login: user=<alice>' "$MAIL_DOVECOT_LOG"; }
# Bob's game mail of turn 4, in Alice's INBOX before the screen starts.
deliver_game_mail() {
  local id
  id=$(python3 "$here/sent_mails.py" game-mail "$work/turn4.eml" \
    "$MAIL_BOB_ADDRESS" "$MAIL_ALICE_ADDRESS" 4) || fail "writing Bob's mail"
  "$servers" deliver "$MAIL_DIR" alice "$work/turn4.eml" || fail "delivering Bob's mail"
  "$servers" wait "$MAIL_DIR" alice "$id" 20 >/dev/null || fail "Bob's mail never arrived"
}
session() {  # NAME, then the script on standard input
  "$bin/qxdrive" --drive-c "$drive" --out "$out" - -- qxpost ||
    fail "$1 failed (screens in $out)"
}
# While a session runs in the background: waits until it took that shot.
await_shot() {
  local _
  for _ in $(seq 1 600); do
    [[ -s "$out/$1" ]] && return 0
    kill -0 "$session_pid" 2>/dev/null || fail "the session ended before $1 (screens in $out)"
    sleep 0.05
  done
  fail "no $1 within 30 s (screens in $out)"
}

case_idle() {
  # The first password asked for is not there, as with a password manager
  # still locked: the first connection fails.
  printf '%s\n' 'if [ -e "$0.asked" ]; then echo "$1"; else touch "$0.asked"; exit 1; fi' \
    >"$work/password.sh"
  conf "password_command=sh $work/password.sh $MAIL_ALICE_PASSWORD"
  mail_message "$work/plain.eml" "$MAIL_BOB_ADDRESS" "$MAIL_ALICE_ADDRESS" >/dev/null
  "$servers" deliver "$MAIL_DIR" alice "$work/plain.eml" || fail "delivering the plain mail"
  export QX_IDLE_RENEW_SECONDS=1 MAIL_IMAPS_URL
  "$bin/qxdrive" --drive-c "$drive" --out "$out" --timeout 60 - -- qxpost <<'QXD' \
    >"$work/session.log" 2>&1 &
wait
expect-text 1 33 "IDLE: gestört"
expect-text 2 2 "${MAIL_IMAPS_URL} Passwort: password_command endete mit 1; neuer Vers"
wait-text 2 2 "Neue Post: 1 Mail (mit * markiert)."
expect-text 1 33 "IDLE: wartet auf Post"
expect-text 3 2 "Partien (0)"
expect-text 4 2 "Mails (1)"
expect-text 5 1 "►*"
expect-text 5 21 "bob@quorax.test"
shot waiting.png
wait-text 2 2 "Neue Post: 1 Spiel-Mail (mit * markiert)."
expect-text 3 2 "Partien (1)"
expect-text 4 1 " *Bob Brett                  Zug 4   Sie sind am Zug"
expect-text 6 1 "►*"
shot game.png
wait-text 2 2 "Neue Post: 1 Einladung (mit * markiert)."
expect-text 1 33 "IDLE: wartet auf Post"
expect-text 4 1 " *Bob Brett"
expect-text 5 2 "Mails (2)"
expect-text 6 1 " *"
expect-text 7 1 "►*"
expect-text 7 21 "bob@quorax.test"
shot invitation.png
key Esc
expect-exit 0
QXD
  session_pid=$!
  await_shot waiting.png
  # A few renewals of the IDLE, on the same connection: its login and the
  # fetch's two (its commands, and its batches of headers and mails), no more.
  sleep 3.5
  (($(logins) == 3)) || fail "the IDLE was renewed with $(logins) logins, not 3"
  local id
  python3 "$here/sent_mails.py" game-mail "$work/turn4.eml" \
    "$MAIL_BOB_ADDRESS" "$MAIL_ALICE_ADDRESS" 4 >/dev/null || fail "writing Bob's mail"
  mail_send "$MAIL_SUBMISSION_URL" "$MAIL_BOB_USER" "$MAIL_BOB_PASSWORD" \
    "$MAIL_BOB_ADDRESS" "$MAIL_ALICE_ADDRESS" "$work/turn4.eml" || fail "sending Bob's mail"
  await_shot game.png
  # The server ends the waiting connection; an invitation comes before the
  # new one.
  doveadm -c "$MAIL_DIR/dovecot.conf" kick alice >/dev/null || fail "doveadm kick"
  id="<einladung.$$.$RANDOM@$MAIL_DOMAIN>"
  printf '%s\r\n' "From: $MAIL_BOB_ADDRESS" "To: $MAIL_ALICE_ADDRESS" \
    "Subject: Neue Partie" "Date: $(date -R)" "Message-ID: $id" "" \
    "*** Morvane Quorax: Call NewGame ***" "$MAIL_BOB_ADDRESS" >"$work/invitation.eml"
  "$servers" deliver "$MAIL_DIR" alice "$work/invitation.eml" || fail "delivering the invitation"
  wait "$session_pid"
  local status=$?
  session_pid=
  ((status == 0)) || fail "the session failed: $(cat "$work/session.log") (screens in $out)"
  # The screen ended, and so did its connection.
  local _
  for _ in $(seq 1 50); do
    doveadm -c "$MAIL_DIR/dovecot.conf" who 2>/dev/null | grep -q '^alice ' || break
    sleep 0.1
  done
  ! doveadm -c "$MAIL_DIR/dovecot.conf" who 2>/dev/null | grep -q '^alice ' ||
    fail "a connection of Alice's outlived the screen"
  echo "screen_new_mail: with IDLE, a mail after a failed first try, a game mail and one after a drop came by themselves"
}

case_checks() {
  deliver_game_mail
  conf idle=no check_minutes=1
  session "a check a minute" <<'QXD'
wait
expect-text 1 33 "prüft alle 1 Min."
expect-text 3 2 "Partien (0)"
sleep-virtual 58
wait
expect-text 3 2 "Partien (0)"
sleep-virtual 3
wait
expect-text 2 2 "Neue Post: 1 Spiel-Mail (mit * markiert)."
expect-text 4 1 "►*Bob Brett                  Zug 4   Sie sind am Zug"
key Esc
expect-exit 0
QXD
  (($(logins) == 2)) || fail "$(logins) logins with idle = no, not the one fetch's two"
  mail_message "$work/plain.eml" "$MAIL_BOB_ADDRESS" "$MAIL_ALICE_ADDRESS" >/dev/null
  "$servers" deliver "$MAIL_DIR" alice "$work/plain.eml" || fail "delivering the plain mail"
  conf idle=no check_minutes=0
  session "no checks" <<'QXD'
wait
expect-text 1 30 "                                "
sleep-virtual 86400
wait
expect-text 2 1 "                    "
expect-text 5 2 "Mails (0)"
key Esc
expect-exit 0
QXD
  (($(logins) == 2)) || fail "check_minutes = 0 logged in"
  echo "screen_new_mail: a check after check_minutes, none with 0"
}

case_without_idle() {
  deliver_game_mail
  conf
  session "a server without IDLE" <<'QXD'
wait
expect-text 1 33 "prüft alle 5 Min."
expect-text 2 1 "                    "
sleep-virtual 298
wait
expect-text 3 2 "Partien (0)"
sleep-virtual 3
wait
expect-text 2 2 "Neue Post: 1 Spiel-Mail (mit * markiert)."
expect-text 4 1 "►*Bob Brett                  Zug 4   Sie sind am Zug"
key Esc
expect-exit 0
QXD
  echo "screen_new_mail: without IDLE at the server, a check every 5 minutes"
}

"case_$case_name"
