#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Conditional moves between two post offices on real mail servers of the
# test's own. Alice (White) keeps a plan three moves deep, two answers
# foreseen at its first turn, and lets "qxpost watch" run; Bob (Black, a
# drive and post.conf of his own) makes each move in QUORAX through
# qxdrive ("qxpost open --no-send") and sends it with "qxpost send".
# Bob plays into the plan twice: each time the watch answers and sends
# without a key, and the reply is byte for byte the one QUORAX writes when
# the same move is keyed on the same received mail (on a twin of Alice's
# drive), and it is what Bob's mail carries. Then Bob plays a move the
# plan did not foresee: the plan is dropped, nothing is sent, and the game
# waits for Alice.
#
#   plan_two_offices.sh BIN_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
mail_tools=${QX_MAIL_TOOLS:-$here/../mail}
# shellcheck source=../mail/lib.sh
. "$mail_tools/lib.sh"
# shellcheck source=../e2e/game_table.sh
. "$here/../e2e/game_table.sh"
if ((EUID != 0)); then echo "the mail servers need root: skipped"; exit "$mail_skip"; fi
servers="$mail_tools/servers"
work=$(mktemp -d "${TMPDIR:-/tmp}/qxplan2.XXXXXX")
instance=$(mktemp -d /tmp/qxm.XXXXXX)
out=$work/shots
mkdir -p "$out"
keep=${QXD_KEEP:-0}
watch_pid=
cleanup() {
  [[ -n "$watch_pid" ]] && kill "$watch_pid" 2>/dev/null && wait "$watch_pid"
  "$servers" stop "$instance" >/dev/null 2>&1
  rm -rf "$instance"
  if ((keep)); then echo "plan_two_offices: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
  echo "plan_two_offices: $*" >&2
  echo "Alice's watch:" >&2
  sed 's/^/  /' "$work/log" >&2 2>/dev/null
  keep=1
  exit 1
}
started=$SECONDS
"$servers" start "$instance" >/dev/null || fail "the mail servers do not start"
echo "$instance/servers.env" >"$work/servers.path"
mail_load_env "$work/servers.path"
export TZ=UTC

# office NAME ADDRESS FULL_NAME [PASSWORD]: a drive and a post.conf; with a
# password, on the servers.
office() {
  local name=$1
  "$bin/qrxsetup" --create-drive "$work/$name/c" --address "$2" --name "$3" >/dev/null ||
    fail "qrxsetup for $name"
  mkdir -p "$work/$name/c/XP/Autoexec" "$work/$name/c/XP/POST" "$work/$name/xdg/quorax"
  {
    echo "drive = $work/$name/c"
    if [[ -n "${4:-}" ]]; then
      local part
      for part in imap smtp; do
        echo "[$part]"
        if [[ $part == imap ]]; then echo "url = $MAIL_IMAPS_URL/"; else echo "url = $MAIL_SUBMISSION_URL"; fi
        echo "user = $2"
        echo "password_command = echo $4"
        echo "ca_file = $MAIL_CA_FILE"
      done
    fi
  } >"$work/$name/xdg/quorax/post.conf"
  : >"$work/$name.sent"
}

qxpost() {  # NAME ARGS...: stdout in $work/out, stderr in $work/err
  local name=$1
  shift
  XDG_CONFIG_HOME="$work/$name/xdg" "$bin/qxpost" "$@" >"$work/out" 2>"$work/err" </dev/null
}

# The message file the last send moved to NAME's sent\ (the one not listed
# before), the listing recorded.
new_sent() {
  local dir="$work/$1/c/XP/Autoexec/sent" file
  (cd "$dir" && printf '%s\n' *.msd) | sort >"$work/$1.now"
  file=$(comm -13 "$work/$1.sent" "$work/$1.now")
  mv "$work/$1.now" "$work/$1.sent"
  [[ $(wc -w <<<"$file") == 1 ]] || fail "$1: not one new file in sent\\: $file"
  echo "$dir/$file"
}

message_id() {  # SENT_MSD: the Message-ID of the message kept beside it
  tr -d '\r' <"${1%.msd}.eml" | sed -n 's/^Message-I[Dd]: *//p'
}

# The number of the mail with MESSAGE_ID in NAME's store.
fetched() {
  local id mid="${2#<}"
  id=$(tr -d '\r' <"$work/$1/c/XP/POST/index.txt" |
    awk -F'\t' -v mid="${mid%>}" 'NR > 1 && $8 == mid { print $1; exit }')
  [[ -n $id ]] || fail "$1's store has no mail $2"
  echo "$id"
}

# Waits until Alice's watch has said COUNT lines matching PATTERN.
await_log() {
  local pattern=$1 count=${2:-1} _
  for _ in $(seq 1 300); do
    (($(grep -c "$pattern" "$work/log" 2>/dev/null) >= count)) && return 0
    kill -0 "$watch_pid" 2>/dev/null || fail "the watch ended before: $pattern"
    sleep 0.1
  done
  fail "no line '$pattern' ($count) in the watch's log"
}

# keyed NAME TURN PLY MAIL: QUORAX in NAME's drive, through qxdrive, on the
# mail (a store number or a file) answers with PLY and the message
# "Zug TURN"; the reply stays in Autoexec\.
keyed() {
  local script=$work/$1.turn$2.qxd
  turn_script "$script" "$2" "$3" "run qxpost open --no-send $4" "$MAIL_BOB_ADDRESS"
  XDG_CONFIG_HOME="$work/$1/xdg" "$bin/qxdrive" --drive-c "$work/$1/c" --out "$out" "$script" \
    >"$work/drive.out" 2>&1 || fail "$1, turn $2 ($3): $(cat "$work/drive.out"); script $script"
  [[ -f "$work/$1/c/XP/Autoexec/chess1.msd" ]] || fail "$1, turn $2: QUORAX left no reply"
}

office alice "$MAIL_ALICE_ADDRESS" "Alice" "$MAIL_ALICE_PASSWORD"
office bob "$MAIL_BOB_ADDRESS" "Bob Brett" "$MAIL_BOB_PASSWORD"
office twin "$MAIL_ALICE_ADDRESS" "Alice"  # Alice's drive, to key her moves
alice=$work/alice/c/XP

# Alice's turn 3, 2. dxe5, waits in Autoexec\; her plan for Bob's answer:
# 2... Sc6 or 2... d6, then 3... De7, then 4... f6.
printf '%s\r\n' "Empfaenger: $MAIL_BOB_ADDRESS" "Betreff: Quorax 1.0 Datfile, Zug 3" "" "" \
  "*** QUORAX DatFile Begin ***" " 0 " "Zug 3" "$MAIL_ALICE_ADDRESS" 1 \
  "#1" "*52" 36 "#2" "**13" 29 "#3" "**29" 0 "*36" 29 "***  QUORAX DatFile End  ***" \
  >"$alice/Autoexec/chess3.msd"
cat >"$work/plan.pgn" <<'PGN'
[FEN "rnbqkbnr/pppp1ppp/8/4P3/8/8/PPP1PPPP/RNBQKBNR b KQkq - 0 2"]

2... Nc6 (2... d6 3. exd6 {Zug 5}) 3. Nf3 {Zug 5} 3... Qe7 4. Bf4 {Zug 7}
4... f6 5. exf6 {Zug 9} *
PGN
qxpost alice plan 1 --set "$work/plan.pgn" || fail "plan --set: $(cat "$work/err")"
grep -qx "Plan für Spiel 1 gesetzt: 2 erwartete Züge" "$work/out" || fail "plan --set said: $(cat "$work/out")"

XDG_CONFIG_HOME=$work/alice/xdg "$bin/qxpost" watch >"$work/watch.out" 2>"$work/log" </dev/null &
watch_pid=$!
await_log "^senden: chess3.msd gesendet an $MAIL_BOB_ADDRESS"
await_log '^wartet: '
sent=$(new_sent alice) || exit 1
id=$(message_id "$sent")

# Bob's turns: into the plan twice, then away from it.
bob_turn=4
for ply in b8c6 d8e7 g7g5; do
  "$servers" wait "$MAIL_DIR" bob "$id" 20 >/dev/null || fail "turn $((bob_turn - 1)) never reached Bob"
  qxpost bob fetch || fail "Bob's fetch: $(cat "$work/err")"
  n=$(fetched bob "$id") || exit 1
  if ((bob_turn > 4)); then
    # The planned reply as Bob received it is the one QUORAX wrote (the
    # mail's line ends as a Maildir keeps them).
    tr -d '\r' <"$work/bob/c/XP/POST/$n.eml" >"$work/received.eml"
    python3 "$here/sent_mails.py" check "$work/received.eml" "$keyed_reply" "$bob_id" \
      >/dev/null || fail "turn $((bob_turn - 1)) as Bob received it"
  fi
  keyed bob "$bob_turn" "$ply" "$n"
  qxpost bob send || fail "Bob's send: $(cat "$work/err")"
  sent=$(new_sent bob) || exit 1
  bob_id=$(message_id "$sent")
  ((bob_turn == 8)) && break

  # Alice's watch answers by itself.
  answers=$((bob_turn / 2 - 1))
  await_log "^holen: Bedingter Zug: .* (Plan) an $MAIL_BOB_ADDRESS" "$answers"
  await_log "^senden: chess1.msd gesendet an $MAIL_BOB_ADDRESS" "$answers"
  sent=$(new_sent alice) || exit 1
  id=$(message_id "$sent")
  # The same mail keyed by hand on the twin, with the plan's move.
  turn=$((bob_turn + 1))
  if ((turn == 5)); then move=g1f3; else move=c1f4; fi
  n=$(fetched alice "$bob_id") || exit 1
  keyed twin "$turn" "$move" "$alice/POST/$n.eml"
  keyed_reply=$work/keyed$turn.msd
  mv "$work/twin/c/XP/Autoexec/chess1.msd" "$keyed_reply"
  cmp "$sent" "$keyed_reply" >&2 ||
    fail "turn $turn: the planned reply $sent differs from the one QUORAX wrote ($keyed_reply)"
  bob_turn=$((bob_turn + 2))
done

# 4... g5 was not foreseen: the plan goes, and Alice is to move.
await_log "^holen: Plan verworfen: der Zug von $MAIL_BOB_ADDRESS war nicht vorgesehen"
for _ in $(seq 1 100); do
  after=$(sed -n '/Plan verworfen/,$p' "$work/log" | grep '^senden: ' | head -1)
  [[ -n "$after" ]] && break
  sleep 0.1
done
[[ "$after" == "senden: Nichts zu senden." ]] || fail "the send after the plan was dropped: '$after'"
[[ -z "$(ls "$alice/Autoexec/"*.msd 2>/dev/null)" ]] || fail "a reply waits: $(ls "$alice/Autoexec")"
qxpost alice plan 1 || fail "plan 1: $(cat "$work/err")"
[[ "$(cat "$work/out")" == "Spiel 1 hat keinen Plan." ]] || fail "plan 1 said: $(cat "$work/out")"
qxpost alice list || fail "list: $(cat "$work/err")"
grep -q "^Spiel 1  .*<$MAIL_BOB_ADDRESS>  Zug 8  Sie sind am Zug  " "$work/out" ||
  fail "the game does not wait for Alice: $(cat "$work/out")"
[[ $(grep -c "Bedingter Zug" "$work/log") == 2 ]] || fail "not two planned answers"

kill -TERM "$watch_pid"
wait "$watch_pid"
status=$?
watch_pid=
((status == 0)) || fail "the watch's exit code $status after SIGTERM"
echo "plan_two_offices: two planned answers as QUORAX writes them, the plan dropped at 4... g5, in $((SECONDS - started)) s:"
sed 's/^/  /' "$work/log"
