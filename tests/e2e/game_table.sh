# SPDX-License-Identifier: GPL-3.0-or-later
# The game two players play in the end-to-end tests, and the checks of its
# end; source it. One ply per entry, with captures, both castlings, an
# en-passant capture and a promotion with capture.
#
#   turn_script FILE TURN PLY RUN_LINE OPPONENT  the qxdrive script of one turn
#   final_script FILE RUN_LINE                   the final position, as Black sees it
#   game_block FILE                              the DatFile block of a text file
#   check_move_list FILE                         the last reply's move list
#   game_move_list                               that move list, blank-separated
game_plies=(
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

# One turn: QUORAX started by RUN_LINE on the opponent's mail (on turn 1 an
# ordinary mail, answered with "Neues Spiel" to OPPONENT), the move, the
# message "Zug TURN", the reply sent to CrossPoint.
turn_script() {
  local file=$1 turn=$2 ply=$3 run_line=$4 opponent=$5 from to
  from=$(record_square "${ply:0:2}")
  to=$(record_square "${ply:2:2}")
  if ((turn % 2 == 0)); then from=$((65 - from)); to=$((65 - to)); fi
  {
    echo "$run_line"
    echo "wait-poll"
    echo "key Enter"
    echo "wait"
    if ((turn == 1)); then
      echo "key Enter"            # "Neues Spiel"
      echo "wait"
      echo "expect-text 25 15 $opponent"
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
  } >"$file"
}

# The lines from "*** QUORAX DatFile Begin ***" to its end line, bytes as
# they are (CR included).
game_block() {
  LC_ALL=C sed -n '/^\*\*\* QUORAX DatFile Begin \*\*\*\r\{0,1\}$/,/^\*\*\*  QUORAX DatFile End  \*\*\*\r\{0,1\}$/p' "$1"
}

# The last reply, White's 12th move, carries every turn's records: the
# capture first, then the move, then the rook or the promotion from 65.
game_move_list='#1 *53 37 #2 **9 25 #3 *37 29 #4 **12 28
#5 **28 0 *29 20 #6 *20 0 **11 20 #7 *63 46 #8 **2 19
#9 *62 53 #10 **4 11 #11 *61 63 *64 62 #12 **3 39
#13 *52 36 #14 **5 3 **1 4 #15 *56 48 #16 **25 33
#17 **39 0 *48 39 #18 **33 41 #19 *55 47 #20 *50 0 **41 50
#21 *39 31 #22 *57 0 **50 57 **65 57 #23 *58 43'
check_move_list() {
  local expected_moves=$game_move_list
  local got want
  got=$(game_block "$1" | tr -d '\r' | sed '1,5d;$d' | tr '\n' ' ')
  want=$(echo "$expected_moves" | tr '\n' ' ')
  [[ "$got" == "$want" ]] || {
    echo "move list of the last reply:"
    echo " got:  $got"
    echo " want: $want"
    return 1
  }
}

# Black loads the last mail: the final position as Black sees it (display
# square = 65 - record square), one pixel at each square's centre: 15 for
# Black's own pieces, 0 for White's, the square's colour (7 light, 6 dark)
# when it is empty. Black's promoted queen stands on a1.
final_script() {
  local file=$1 run_line=$2
  declare -A pieces=(
    [c8]=15 [d8]=15 [f8]=15 [g8]=15 [h8]=15 [b7]=15 [c7]=15 [e7]=15 [f7]=15
    [g7]=15 [h7]=15 [c6]=15 [d6]=15 [a1]=15
    [g1]=0 [f1]=0 [e2]=0 [f2]=0 [c2]=0 [d4]=0 [f3]=0 [g3]=0
    [g5]=0 [c3]=0 [d1]=0 [c1]=0 [a2]=0
  )
  local f r s x y colour
  {
    echo "$run_line"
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
  } >"$file"
}
