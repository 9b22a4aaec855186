#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "qxpost watch" as a user's service, against real mail servers of the
# test's own: at its start it sends Alice's reply waiting in Autoexec\ and
# waits with IDLE; Bob's game mail delivered through Postfix is fetched
# without a key or a window and, as Alice's plan foresees his move, answered
# and sent at once; SIGTERM ends it with exit code 0; every step is one
# line on standard error.
#
#   watch_service.sh BIN_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
mail_tools=${QX_MAIL_TOOLS:-$here/../mail}
# shellcheck source=../mail/lib.sh
. "$mail_tools/lib.sh"
if ((EUID != 0)); then echo "the mail servers need root: skipped"; exit "$mail_skip"; fi
servers="$mail_tools/servers"
work=$(mktemp -d "${TMPDIR:-/tmp}/qxwatch.XXXXXX")
instance=$(mktemp -d /tmp/qxm.XXXXXX)
keep=${QXD_KEEP:-0}
watch_pid=
cleanup() {
  [[ -n "$watch_pid" ]] && kill "$watch_pid" 2>/dev/null
  "$servers" stop "$instance" >/dev/null 2>&1
  rm -rf "$instance"
  if ((keep)); then echo "watch_service: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "watch_service: $*" >&2; cat "$work/log" >&2 2>/dev/null; keep=1; exit 1; }
"$servers" start "$instance" >/dev/null || fail "the mail servers do not start"
echo "$instance/servers.env" >"$work/servers.path"
mail_load_env "$work/servers.path"

export TZ=UTC XDG_CONFIG_HOME=$work/xdg
drive=$work/c
mkdir -p "$work/xdg/quorax"
"$bin/qrxsetup" --create-drive "$drive" --address "$MAIL_ALICE_ADDRESS" --name "Alice" >/dev/null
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
# Alice's (White's) turn 3 of the sample game, 2. dxe5, as QUORAX left it
# before the service started; her plan for Bob's answer.
printf '%s\r\n' "Empfaenger: $MAIL_BOB_ADDRESS" "Betreff: Quorax 1.0 Datfile, Zug 3" "" "" \
  "*** QUORAX DatFile Begin ***" " 0 " "" "$MAIL_ALICE_ADDRESS" 1 \
  "#1" "*52" 36 "#2" "**13" 29 "#3" "**29" 0 "*36" 29 "***  QUORAX DatFile End  ***" \
  >"$drive/XP/Autoexec/chess3.msd"
mkdir -p "$drive/XP/POST"
cat >"$work/plan.pgn" <<'PGN'
[FEN "rnbqkbnr/pppp1ppp/8/4P3/8/8/PPP1PPPP/RNBQKBNR b KQkq - 0 2"]

2... Bb4+ (2... Nc6 3. Nf3) 3. c3 {Weiche!} 3... Ba5 4. b4 *
PGN
"$bin/qxpost" plan 1 --set "$work/plan.pgn" >"$work/out" 2>&1 || fail "plan --set: $(cat "$work/out")"

# Waits until the log holds a line matching PATTERN.
await_log() {
  local _
  for _ in $(seq 1 300); do
    grep -q "$1" "$work/log" 2>/dev/null && return 0
    kill -0 "$watch_pid" 2>/dev/null || fail "watch ended before: $1"
    sleep 0.1
  done
  fail "no line '$1' in the log"
}

"$bin/qxpost" watch >"$work/out" 2>"$work/log" </dev/null &
watch_pid=$!
await_log '^senden: chess3.msd gesendet an '
await_log '^wartet: '
[[ -z "$(ls "$drive/XP/Autoexec/"*.msd 2>/dev/null)" ]] || fail "the reply still waits"

id=$(python3 "$here/sent_mails.py" game-mail "$work/turn4.eml" \
  "$MAIL_BOB_ADDRESS" "$MAIL_ALICE_ADDRESS" 4) || fail "writing Bob's mail"
"$servers" deliver "$MAIL_DIR" alice "$work/turn4.eml" || fail "delivering Bob's mail"
await_log '^neu: '
await_log '^holen: 1 neu, 0 schon da'
await_log "^holen: Bedingter Zug: 3. c3 (Plan) an $MAIL_BOB_ADDRESS"
await_log "^senden: chess1.msd gesendet an $MAIL_BOB_ADDRESS"
"$bin/qxpost" plan 1 | grep -q '^  3... La5 -> 4. b4' || fail "the plan's rest: $("$bin/qxpost" plan 1)"
"$bin/qxpost" list | grep -q 'Zug 5  Gegner am Zug' || fail "the game does not wait for Bob: $("$bin/qxpost" list)"

kill -TERM "$watch_pid"
for _ in $(seq 1 30); do kill -0 "$watch_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$watch_pid" 2>/dev/null && fail "SIGTERM did not end it within 3 s"
wait "$watch_pid"
status=$?
watch_pid=
((status == 0)) || fail "exit code $status after SIGTERM"
[[ "$(tail -n 1 "$work/log")" == endet ]] || fail "the last line is not 'endet'"
[[ ! -s "$work/out" ]] || fail "standard output is not empty: $(cat "$work/out")"
echo "watch_service: sent at its start, fetched and answered by itself, ended on SIGTERM:"
sed 's/^/  /' "$work/log"
