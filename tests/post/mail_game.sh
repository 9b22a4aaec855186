#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two players play a whole game through real mail: Alice (White) fetches
# over IMAPS and submits with STARTTLS, Bob (Black) fetches over IMAP with
# STARTTLS and submits over SMTPS, both with passwords from password_command.
# Each turn: qxpost fetch, qxpost open N driven by qxdrive for the move, and
# the reply sent (Alice's by open itself, Bob's by qxpost send). Every reply
# that arrives carries, byte for byte, the game block QUORAX wrote; at the
# end the last reply's move list and the final position on Bob's screen.
#
#   mail_game.sh BIN_DIR PATHFILE
#
# PATHFILE names the servers.env of an instance of tests/mail that this
# test owns (its mailboxes hold only the game); without it, skipped (77).
set -uo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
mail_tools=${QX_MAIL_TOOLS:-$here/../mail}
# shellcheck source=../mail/lib.sh
. "$mail_tools/lib.sh"
mail_load_env "$2"
# shellcheck source=../e2e/game_table.sh
. "$here/../e2e/game_table.sh"
servers="$mail_tools/servers"
work=$(mktemp -d "${TMPDIR:-/tmp}/qxgame.XXXXXX")
out=$work/shots
mkdir -p "$out"
keep=${QXD_KEEP:-0}
cleanup() {
  if ((keep)); then echo "mail_game: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "mail_game: $*" >&2; keep=1; exit 1; }

# player NAME ADDRESS FULL_NAME PASSWORD IMAP_URL SMTP_URL
player() {
  local name=$1
  "$bin/qrxsetup" --create-drive "$work/$name/c" --address "$2" --name "$3" >/dev/null ||
    fail "qrxsetup for $name"
  mkdir -p "$work/$name/c/XP/Autoexec" "$work/$name/xdg/quorax"
  cat >"$work/$name/xdg/quorax/post.conf" <<CONF
drive = $work/$name/c
[imap]
url = $5
folder = INBOX
user = $2
password_command = echo $4
ca_file = $MAIL_CA_FILE
[smtp]
url = $6
user = $2
password_command = echo $4
ca_file = $MAIL_CA_FILE
CONF
}

qxpost() {  # NAME ARGS...: stdout in $work/out, stderr in $work/err
  local name=$1
  shift
  XDG_CONFIG_HOME="$work/$name/xdg" "$bin/qxpost" "$@" >"$work/out" 2>"$work/err" </dev/null
}

# new_sent NAME: the message file that the last send moved to sent\ (the
# one not listed in $work/NAME.sent before), and records the listing.
new_sent() {
  local dir="$work/$1/c/XP/Autoexec/sent" file
  file=$(ls "$dir" | grep '\.msd$' | sort | comm -13 "$work/$1.sent" -)
  ls "$dir" | grep '\.msd$' | sort >"$work/$1.sent"
  [[ $(wc -w <<<"$file") == 1 ]] || fail "$1: not one new file in sent\\: $file"
  echo "$dir/$file"
}

message_id() {  # SENT_MSD: the Message-ID of the message kept beside it
  tr -d '\r' <"${1%.msd}.eml" | sed -n 's/^Message-I[Dd]: *//p'
}

# fetched NAME MESSAGE_ID: after a fetch, the number of that mail in NAME's
# store, as its index lists it (a mail without a game has no file there
# until it is opened).
fetched() {
  local id mid="${2#<}"
  id=$(tr -d '\r' <"$work/$1/c/XP/POST/index.txt" |
    awk -F'\t' -v mid="${mid%>}" 'NR > 1 && $8 == mid { print $1; exit }')
  [[ -n $id ]] || fail "$1's store has no mail $2"
  echo "$id"
}

player alice "$MAIL_ALICE_ADDRESS" "Alice Ärger" "$MAIL_ALICE_PASSWORD" \
  "$MAIL_IMAPS_URL/" "$MAIL_SUBMISSION_URL"
player bob "$MAIL_BOB_ADDRESS" "Bob Brett" "$MAIL_BOB_PASSWORD" \
  "$MAIL_IMAP_URL/" "$MAIL_SMTPS_URL"
: >"$work/alice.sent"
: >"$work/bob.sent"

# Bob asks for a game, with an ordinary mail.
printf '%s\r\n' "Empfaenger: $MAIL_ALICE_ADDRESS" "Betreff: Partie?" "" "" \
  "Spielen wir eine Partie?" >"$work/bob/c/XP/Autoexec/frage.msd"
qxpost bob send || fail "Bob's question: $(cat "$work/err")"
sent=$(new_sent bob) || exit 1
id=$(message_id "$sent")

turn=0
started=$SECONDS
for ply in "${game_plies[@]}"; do
  turn=$((turn + 1))
  if ((turn % 2 == 1)); then me=alice you=bob; else me=bob you=alice; fi
  "$servers" wait "$MAIL_DIR" "$me" "$id" 20 >/dev/null || fail "turn $turn: $id never reached $me"
  qxpost "$me" fetch || fail "turn $turn: $me's fetch: $(cat "$work/err")"
  n=$(fetched "$me" "$id") || exit 1
  copy="$work/$me/c/XP/POST/$n.txt"
  # Alice's replies go out when QUORAX ends; Bob keeps his for qxpost send.
  open="run qxpost open $n"
  [[ $me == bob ]] && open="run qxpost open --no-send $n"
  script=$work/turn$turn.qxd
  turn_script "$script" "$turn" "$ply" "$open" "$MAIL_BOB_ADDRESS"
  XDG_CONFIG_HOME="$work/$me/xdg" "$bin/qxdrive" --drive-c "$work/$me/c" --out "$out" "$script" \
    >"$work/drive.out" 2>&1 || fail "turn $turn ($ply): $(cat "$work/drive.out"); script $script"
  # What arrived is what QUORAX wrote: the game block of the text copy is the
  # block of the other side's file (the game starts with an ordinary mail).
  if ((turn > 1)); then
    cmp -s <(game_block "$copy") <(game_block "$previous") ||
      fail "turn $turn: the game block $me received differs from what QUORAX wrote ($copy, $previous)"
    [[ -n "$(game_block "$copy")" ]] || fail "turn $turn: no game block in $copy"
  fi
  if [[ $me == alice ]]; then
    grep -qx "chess1.msd gesendet an $MAIL_BOB_ADDRESS" "$work/drive.out" ||
      fail "turn $turn: open said: $(cat "$work/drive.out")"
  else
    [[ -f "$work/bob/c/XP/Autoexec/chess1.msd" ]] || fail "turn $turn: --no-send sent the reply"
    qxpost bob send || fail "turn $turn: Bob's send: $(cat "$work/err")"
    grep -q "^chess1.msd gesendet an $MAIL_ALICE_ADDRESS <" "$work/out" ||
      fail "turn $turn: send said: $(cat "$work/out")"
  fi
  [[ ! -f "$work/$me/c/XP/Autoexec/chess1.msd" ]] || fail "turn $turn: the reply still waits"
  previous=$(new_sent "$me") || exit 1
  head -2 "$previous" | tr -d '\r' | grep -qx "Betreff: Quorax 1.0 Datfile, Zug $turn" ||
    fail "turn $turn: wrong subject"
  id=$(message_id "$previous")
done
echo "mail_game: 23 turns in $((SECONDS - started)) s"

"$servers" wait "$MAIL_DIR" bob "$id" 20 >/dev/null || fail "the last reply never reached Bob"
qxpost bob fetch || fail "Bob's last fetch: $(cat "$work/err")"
n=$(fetched bob "$id") || exit 1
final_script "$work/final.qxd" "run qxpost open --no-send $n"
XDG_CONFIG_HOME="$work/bob/xdg" "$bin/qxdrive" --drive-c "$work/bob/c" --out "$out" "$work/final.qxd" ||
  fail "final position on Bob's screen; script $work/final.qxd"
copy="$work/bob/c/XP/POST/$n.txt"
cmp -s <(game_block "$copy") <(game_block "$previous") || fail "the last reply differs"
check_move_list "$copy" || fail "the last reply as Bob received it"
qxpost bob list || fail "Bob's list: $(cat "$work/err")"
grep -q "^Spiel 1  Alice .*<$MAIL_ALICE_ADDRESS>  Zug 23  Sie sind am Zug" "$work/out" ||
  fail "Bob's list: $(cat "$work/out")"
[[ $(grep -c '^Spiel ' "$work/out") == 1 ]] || fail "not one game: $(cat "$work/out")"
# The game as PGN from Bob's store: the moves of the last mail, and the
# short message of every turn, Alice's mails and Bob's sent replies alike.
qxpost bob pgn 1 || fail "Bob's pgn: $(cat "$work/err")"
cp "$work/out" "$work/game.pgn"
for ((t = 1; t <= 23; t++)); do
  tr '\n' ' ' <"$work/game.pgn" | grep -q "{Zug $t}" || fail "pgn: no comment of turn $t: $(cat "$work/game.pgn")"
done
grep -qx '\[Black "'"$MAIL_BOB_ADDRESS"'"\]' "$work/game.pgn" || fail "pgn: Black tag: $(cat "$work/game.pgn")"
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
"$extract" -s -F "$work/game.pgn" >"$work/read.pgn" 2>"$work/errors" && [[ ! -s "$work/errors" ]] ||
  fail "pgn-extract on Bob's pgn: $(cat "$work/errors")"
theirs=$(tr '\n' ' ' <"$work/read.pgn" | sed -n 's/.*{ "\([^"]*\)" }.*/\1/p' | awk '{ print $1, $2, $3 }')
ours=$("$bin/qxpgn" --fen "$copy" | awk '{ print $1, $2, $3 }')
[[ -n "$theirs" && "$theirs" == "$ours" ]] || fail "pgn: final position '$theirs', qxpgn '$ours'"
echo "mail_game: the whole game went through the mail servers; screenshots in $out"
