#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The store is its owner's only, and a read-only drive C can still be read.
# Game mails (tests/post/write_game_mails.py) are fetched into a drive and a
# text copy written: every file under the store is 0600, every folder 0700.
# Then the drive is made read-only, for root too (a read-only bind mount in
# a mount namespace of its own; chmod -R a-w for anyone else): list, game
# and pgn show what they showed before, also without the index a killed
# fetch would not have written, and the screen lists the games and shows a
# mail; fetch, open and send fail at once, in one line naming the directory
# that cannot be written.
#
#   private_store.sh BIN_DIR drive
#   private_store.sh BIN_DIR servers PATHFILE
#
#   drive    the mails from .eml files, the text copy through qxpost open
#            under qxdrive, the read-only screen
#   servers  the mails from an IMAP folder of an instance of tests/mail (its
#            marks in imap.state), a reply sent over SMTP (sent\ keeps it);
#            the password is read by a process that cannot dump core, and on
#            the read-only drive neither fetch nor send asks for it
set -uo pipefail
bin=$(cd "$1" && pwd)
case_name=$2
here=$(cd "$(dirname "$0")" && pwd)
if [[ "$case_name" == servers ]]; then
  # shellcheck source=../mail/lib.sh
  . "$here/../mail/lib.sh"
  # shellcheck source=imap_lib.sh
  . "$here/imap_lib.sh"
  mail_load_env "$3"
fi
work=$(mktemp -d "${TMPDIR:-/tmp}/qxprivate.XXXXXX")
keep=${QXD_KEEP:-0}
drive=$work/drive
finish() {
  chmod -R u+w "$drive" 2>/dev/null
  if ((keep)); then echo "private_store: kept $work" >&2; else rm -rf "$work"; fi
}
trap finish EXIT
fail() { echo "private_store $case_name: $*" >&2; keep=1; exit 1; }
skip() { echo "private_store $case_name: $*: skipped"; exit 77; }

export TZ=UTC XDG_CONFIG_HOME=$work/config QUORAX_DRIVE_C=$drive
conf=$XDG_CONFIG_HOME/quorax/post.conf
mkdir -p "$(dirname "$conf")" "$work/shots"
store=$drive/XP/POST
autoexec=$drive/XP/Autoexec

# qx ARGS...: qxpost, its standard output in $work/out, errors in $work/err.
qx() { "$bin/qxpost" "$@" >"$work/out" 2>"$work/err" </dev/null; }
# The lines of list and game without what changes while the test runs (how
# long a turn has waited).
steady() { sed 's/  seit .*//' "$work/out"; }

# Every file under the directories is 0600, every folder 0700.
owners_only() {
  local open
  open=$(find "$@" \( \( -type f ! -perm 0600 \) -o \( -type d ! -perm 0700 \) \) -printf '%m %p\n')
  [[ -z "$open" ]] || fail "open to others: $open"
}

# read_only COMMAND ARGS...: the command with drive C read-only for it.
if ((EUID == 0)); then
  read_only() {
    unshare --mount --propagation private -- \
      sh -c 'mount --bind -o ro "$0" "$0" && exec "$@"' "$drive" "$@"
  }
  refusal="Dateisystem schreibgeschützt"
else
  read_only() { "$@"; }
  refusal="Zugriff verweigert"
fi
# Makes the drive read-only for read_only; skips where it cannot be.
close_drive() {
  if ((EUID != 0)); then chmod -R a-w "$drive" || fail "chmod -R a-w"; fi
  if read_only touch "$drive/probe" 2>/dev/null; then
    rm -f "$drive/probe"
    skip "no read-only drive to be had (unshare and mount --bind -o ro)"
  fi
}
# expect_refused WHAT DIR ARGS...: qxpost ARGS on the read-only drive fails
# with exit code 1 and the one line "qxpost: WHAT: nicht beschreibbar, ...".
expect_refused() {
  local what=$1 dir=$2
  shift 2
  read_only "$bin/qxpost" "$@" >"$work/out" 2>"$work/err" </dev/null
  local status=$?
  ((status == 1)) || fail "$* on the read-only drive: exit $status ($(cat "$work/err"))"
  [[ "$(cat "$work/err")" == "qxpost: $what: nicht beschreibbar, $refusal ($dir)" ]] ||
    fail "$* on the read-only drive said: $(cat "$work/err")"
}
# What list, game and pgn show on the writable drive, then the same on the
# read-only one.
readings=(list "game 1" "pgn 1")
note_reading() {
  local n
  for n in "${!readings[@]}"; do
    # shellcheck disable=SC2086
    qx ${readings[n]} || fail "${readings[n]}: $(cat "$work/err")"
    [[ -s "$work/out" ]] || fail "${readings[n]} said nothing"
    steady >"$work/reading.$n"
  done
}
expect_reading() {
  local n
  for n in "${!readings[@]}"; do
    # shellcheck disable=SC2086
    read_only "$bin/qxpost" ${readings[n]} >"$work/out" 2>"$work/err" </dev/null ||
      fail "${readings[n]} on the read-only drive: $(cat "$work/err")"
    steady | cmp -s - "$work/reading.$n" ||
      fail "${readings[n]} differs on the read-only drive: $(steady | diff "$work/reading.$n" -)"
  done
}

"$bin/qrxsetup" --create-drive "$drive" --address tweiss@example.org \
  --name "Thomas Weiss" >/dev/null || fail "qrxsetup"

case_drive() {
  python3 "$here/write_game_mails.py" "$work/mails" "$drive/XP" "$(date +%s)" ||
    fail "writing the game"
  # Should a send go ahead where it must not, it fails otherwise and
  # reaches no mail program.
  printf '[smtp]\nurl = smtp://127.0.0.1:9/\n' >"$conf"
  qx fetch "$work/mails/turn1.eml" "$work/mails/turn3.eml" \
    "$work/mails/turn3_again.eml" "$work/mails/turn5.eml" || fail "fetch: $(cat "$work/err")"
  # The text copy QUORAX is started on; QUORAX ends on its menu.
  "$bin/qxdrive" --drive-c "$drive" --out "$work/shots" - <<'QXD' >/dev/null || fail "open (screens in $work/shots)"
run qxpost open --no-send 4
wait-poll
key Enter
wait
key Space
wait
key Space
wait
key Esc
expect-exit 0
expect-file C:\XP\POST\4.txt
QXD
  owners_only "$store"

  note_reading
  # As a fetch killed before its index leaves the store: the lists decode
  # the mails again and write nothing.
  rm "$store/index.txt"
  close_drive
  expect_reading
  read_only "$bin/qxdrive" --drive-c "$drive" --out "$work/shots" - -- qxpost <<'QXD' >/dev/null ||
wait
expect-text 3 2 "Partien (2)"
expect-text 4 1 "► Karin Schwarz              Zug 5   Sie sind am Zug"
key t
wait
expect-text 1 2 "Verlauf der Partie"
key Esc
wait
key Down Down
wait
expect-text 7 1 ►
key t
wait
expect-text 1 2 "Mail Nr. 3"
expect-text 2 1 "Von:     Karin Schwarz <kschwarz@example.org>"
key Esc
wait
key Home Enter
wait
expect-text 2 2 "Textkopie C:\XP\POST\4.txt: nicht beschreibbar"
key Esc
expect-exit 0
QXD
    fail "the screen on the read-only drive (screens in $work/shots)"
  [[ ! -e "$store/index.txt" ]] || fail "a reader wrote the index on the read-only drive"

  expect_refused Postablage "$store" fetch "$work/mails/turn1.eml"
  expect_refused "Textkopie C:\\XP\\POST\\1.txt" "$store" open --no-send 1
  expect_refused Postablage "$store" open --no-send "$work/mails/turn1.eml"
  expect_refused "Postausgang $autoexec" "$autoexec" send
  [[ -e "$autoexec/chess1.msd" ]] || fail "the waiting reply is gone"
}

case_servers() {
  python3 "$here/write_game_mails.py" "$work/mails" "$work/elsewhere" "$(date +%s)" ||
    fail "writing the game"
  local folder
  folder=$(imap_folder private)
  imap_deliver_into "$folder" "$work/mails/turn1.eml" "$work/mails/turn3.eml" \
    "$work/mails/turn5.eml"
  # The password command notes the core size limit of qxpost (its parent)
  # while qxpost waits for the password.
  local asked=$work/asked
  local password="grep '^Max core file size' /proc/\$PPID/limits >$asked && echo '$MAIL_BOB_PASSWORD'"
  cat >"$conf" <<CONF
[identity]
address = $MAIL_BOB_ADDRESS
[imap]
url = $MAIL_IMAPS_URL/
folder = $folder
user = $MAIL_BOB_USER
password_command = $password
ca_file = $MAIL_CA_FILE
[smtp]
url = $MAIL_SUBMISSION_URL/
user = $MAIL_BOB_USER
password_command = $password
ca_file = $MAIL_CA_FILE
CONF
  # A core limit qxpost could dump with, if it let itself.
  ulimit -c unlimited 2>/dev/null || ulimit -c "$(ulimit -H -c)"
  qx fetch || fail "fetch: $(cat "$work/err")"
  grep -q '^3 neu, 0 schon da: ' "$work/out" || fail "fetch said: $(cat "$work/out")"
  [[ -s "$store/imap.state" ]] || fail "no imap.state"
  read -r -a limit <"$asked" || fail "the password was never asked for"
  [[ "${limit[4]}" == 0 ]] || fail "qxpost held the password with: ${limit[*]}"

  printf '%s\r\n' "Empfaenger: $MAIL_ALICE_ADDRESS" "Betreff: Quorax 1.0 Datfile, Zug 6" \
    "" "" "Gut" >"$autoexec/chess1.msd"
  qx send || fail "send: $(cat "$work/err")"
  grep -q '^chess1.msd gesendet an ' "$work/out" || fail "send said: $(cat "$work/out")"
  owners_only "$store" "$autoexec/sent"/*.eml
  [[ "$(stat -c %a "$autoexec/sent")" == 700 ]] || fail "sent\\ is open to others"

  printf '%s\r\n' "Empfaenger: $MAIL_ALICE_ADDRESS" "Betreff: Quorax 1.0 Datfile, Zug 8" \
    "" "" "Gut" >"$autoexec/chess2.msd"
  note_reading
  close_drive
  expect_reading
  rm -f "$asked"
  expect_refused Postablage "$store" fetch
  expect_refused "Postausgang $autoexec" "$autoexec" send
  [[ ! -e "$asked" ]] || fail "qxpost asked for the password on the read-only drive"
  [[ -e "$autoexec/chess2.msd" ]] || fail "the waiting reply is gone"
}

"case_$case_name"
echo "private_store $case_name: the store its owner's only, the read-only drive read"
