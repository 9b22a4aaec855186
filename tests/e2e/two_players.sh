#!/usr/bin/env bash
# Two players play a whole game by mail: each has a drive C of their own
# (made by qrxsetup with their address), each reply file left in one
# player's CrossPoint Autoexec directory becomes the other player's next
# mail, and every turn is one run of quorax driven by qxdrive.
#
#   two_players.sh BIN_DIR [OUT_DIR]
#
# The game has captures, both castlings, an en-passant capture and a
# promotion with capture; at the end the last reply's move list and the
# final position on the receiver's screen are checked. Screenshots are left
# in OUT_DIR (default: a temporary directory, kept when the game fails).
set -euo pipefail
bin=$(cd "$1" && pwd)
out=${2:-}
work=$(mktemp -d "${TMPDIR:-/tmp}/qx2p.XXXXXX")
keep=0
[[ -n "$out" ]] || { out=$work/out; keep=${QXD_KEEP:-0}; }
mkdir -p "$out"
cleanup() {
  if ((keep)); then echo "two_players: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "two_players: $*" >&2; keep=1; exit 1; }

white=$work/weiss
black=$work/schwarz
"$bin/qrxsetup" --create-drive "$white" --address weiss@example.org \
  --name "Thomas Weiss" >/dev/null
"$bin/qrxsetup" --create-drive "$black" --address schwarz@example.org \
  --name "Karin Schwarz" >/dev/null
mkdir -p "$white/MAIL" "$black/MAIL"

# White starts on an ordinary mail from Black; "Neues Spiel" offers the
# sender's address.
printf 'Absender: schwarz@example.org (Karin Schwarz)\r\nBetreff: Partie?\r\n\r\nSpielen wir eine Partie?\r\n' \
  >"$white/MAIL/IN.TXT"

# The game, one ply per entry: from and to as algebraic squares.
plies=(
  e2e4 a7a5   e4e5 d7d5   e5d6 c7d6   g1f3 b8c6   f1e2 d8c7
  e1g1 c8g4   d2d4 e8c8   h2h3 a5a4   h3g4 a4a3   g2g3 a3b2
  g4g5 b2a1   b1c3
)

# Record square of an algebraic square (a8 = 1, h1 = 64); the display
# square is the same for White and 65 - s for Black.
record_square() {
  local file=$(( $(printf '%d' "'${1:0:1}") - 96 )) rank=${1:1:1}
  echo $(( (8 - rank) * 8 + file ))
}
# Cursor keys from one display square to another.
path() {
  local from=$1 to=$2 keys=()
  local rows=$(( (to - 1) / 8 - (from - 1) / 8 )) cols=$(( (to - 1) % 8 - (from - 1) % 8 ))
  while ((rows < 0)); do keys+=(Up); ((rows += 1)); done
  while ((rows > 0)); do keys+=(Down); ((rows -= 1)); done
  while ((cols < 0)); do keys+=(Left); ((cols += 1)); done
  while ((cols > 0)); do keys+=(Right); ((cols -= 1)); done
  echo "${keys[*]:-}"
}

# The column where a centred text starts: (80 - length) / 2, halves to even.
centred() {
  local n=$((80 - ${#1}))
  if ((n % 2 == 0)); then echo $((n / 2)); else
    local low=$(((n - 1) / 2)); echo $((low % 2 == 0 ? low : low + 1)); fi
}

turn=0
for ply in "${plies[@]}"; do
  turn=$((turn + 1))
  if ((turn % 2 == 1)); then me=$white; you=$black; side=1; else me=$black; you=$white; side=2; fi
  from=$(record_square "${ply:0:2}")
  to=$(record_square "${ply:2:2}")
  if ((side == 2)); then from=$((65 - from)); to=$((65 - to)); fi

  script=$work/turn$turn.qxd
  {
    echo "run quorax C:\\MAIL\\IN.TXT"
    echo "wait-poll"
    echo "key Enter"
    echo "wait"
    if ((turn == 1)); then
      echo "key Enter"            # "Neues Spiel"
      echo "wait"
      echo "expect-text 25 15 schwarz@example.org"
      echo "key Enter"            # the offered address
      echo "wait"
    else
      echo "expect-text 24 $(centred "Zug $((turn - 1))") \"Zug $((turn - 1))\""
      echo "key Space"            # the opponent's short message
      echo "wait"
    fi
    echo "key Enter"              # "Spielzug"
    echo "wait"
    echo "key $(path 57 "$from") Enter"
    echo "wait"
    echo "key $(path "$from" "$to") Enter"
    echo "wait"
    echo "expect-text 24 18 Ansage:"
    echo "key Enter"              # "Keine Ansage"
    echo "wait"
    echo "type Zug $turn"
    echo "key Enter"
    echo "wait"
    printf 'shot turn%02d.png\n' "$turn"
    echo "key Right Right Enter"  # "Spiel-Msg abschicken"
    echo "wait"
    echo "expect-text 24 17 QUORAX-DatFile wurde an CrossPoint gesendet."
    echo "key Space"
    echo "wait"
    echo "key Esc"
    echo "expect-exit 0"
  } >"$script"
  "$bin/qxdrive" --drive-c "$me" --out "$out" "$script" ||
    fail "turn $turn ($ply) failed; script $script"
  reply=$me/XP/Autoexec/chess1.msd
  [[ -f "$reply" ]] || fail "turn $turn left no reply"
  head -2 "$reply" | tr -d '\r' | grep -qx "Betreff: Quorax 1.0 Datfile, Zug $turn" ||
    fail "turn $turn: wrong subject"
  cp "$reply" "$you/MAIL/IN.TXT"
  rm "$reply"
done

# The last reply, White's 12th move, carries every turn's records: the
# capture first, then the move, then the rook or the promotion from 65.
expected_moves='#1 *53 37 #2 **9 25 #3 *37 29 #4 **12 28
#5 **28 0 *29 20 #6 *20 0 **11 20 #7 *63 46 #8 **2 19
#9 *62 53 #10 **4 11 #11 *61 63 *64 62 #12 **3 39
#13 *52 36 #14 **5 3 **1 4 #15 *56 48 #16 **25 33
#17 **39 0 *48 39 #18 **33 41 #19 *55 47 #20 *50 0 **41 50
#21 *39 31 #22 *57 0 **50 57 **65 57 #23 *58 43'
got=$(tr -d '\r' <"$black/MAIL/IN.TXT" | sed -n '/^\*\*\* QUORAX DatFile Begin \*\*\*$/,/^\*\*\*  QUORAX DatFile End  \*\*\*$/p' | sed '1,5d;$d' | tr '\n' ' ')
want=$(echo "$expected_moves" | tr '\n' ' ')
[[ "$got" == "$want" ]] || fail "move list of the last reply:
 got:  $got
 want: $want"

# Black loads the last mail: the final position as Black sees it (display
# square = 65 - record square), one pixel at each square's centre: 15 for
# Black's own pieces, 0 for White's, the square's colour (7 light, 6 dark)
# when it is empty. Black's promoted queen stands on a1.
declare -A pieces=(
  [c8]=15 [d8]=15 [f8]=15 [g8]=15 [h8]=15 [b7]=15 [c7]=15 [e7]=15 [f7]=15
  [g7]=15 [h7]=15 [c6]=15 [d6]=15 [a1]=15
  [g1]=0 [f1]=0 [e2]=0 [f2]=0 [c2]=0 [d4]=0 [f3]=0 [g3]=0
  [g5]=0 [c3]=0 [d1]=0 [c1]=0 [a2]=0
)
check=$work/final.qxd
{
  echo "run quorax C:\\MAIL\\IN.TXT"
  echo "wait-poll"
  echo "key Enter"
  echo "wait"
  echo "expect-text 24 $(centred "Zug 23") \"Zug 23\""
  echo "key Space"
  echo "wait"
  for f in a b c d e f g h; do
    for r in 1 2 3 4 5 6 7 8; do
      s=$(( 65 - $(record_square "$f$r") ))
      x=$(( 100 + 60 * ((s - 1) % 8) ))
      y=$(( 76 + 32 * ((s - 1) / 8) + 1 ))
      colour=${pieces[$f$r]:-}
      if [[ -z "$colour" ]]; then
        if (( ((s - 1) / 8 + (s - 1) % 8) % 2 == 0 )); then colour=7; else colour=6; fi
      fi
      echo "expect-pixel $x $y $colour"
    done
  done
  echo "shot final_black.png"
  echo "key Esc"
  echo "expect-exit 0"
} >"$check"
"$bin/qxdrive" --drive-c "$black" --out "$out" "$check" ||
  fail "final position on Black's screen; script $check"
echo "two_players: 23 turns played; screenshots in $out"
