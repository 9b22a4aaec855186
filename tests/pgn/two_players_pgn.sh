#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The game the two players of the end-to-end tests play, as its last reply
# carries it, exported by qxpgn and read back by pgn-extract: no errors,
# and the same final position as the rules library's. Then a record with a
# late en passant ends its move text with the comment, and the calls that
# must fail do so with a German message.
#
#   two_players_pgn.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../e2e/game_table.sh
. "$here/../e2e/game_table.sh"
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
[[ -x "$extract" ]] || { echo "pgn-extract missing (apt-get install pgn-extract)"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qxpgn.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "two_players_pgn: $*" >&2; exit 1; }

# A reply file as QUORAX writes it: header, block, CR LF.
write_msd() {  # FILE RECIPIENT SENDER SIDE MESSAGE MOVES...
  local file=$1 recipient=$2 sender=$3 side=$4 message=$5
  shift 5
  {
    printf 'Empfaenger: %s\r\nBetreff: Quorax 1.0 Datfile, Zug 23\r\n\r\n\r\n' "$recipient"
    printf '*** QUORAX DatFile Begin ***\r\n 0 \r\n%s\r\n%s\r\n%s\r\n' "$message" "$sender" "$side"
    for line in "$@"; do printf '%s\r\n' "$line"; done
    printf '***  QUORAX DatFile End  ***\r\n'
  } >"$file"
}

# shellcheck disable=SC2086
write_msd "$work/chess1.msd" schwarz@example.org weiss@example.org 1 "Zug 23" $game_move_list
"$bin/qxpgn" "$work/chess1.msd" >"$work/game.pgn" || fail "qxpgn failed"
grep -qx '\[White "weiss@example.org"\]' "$work/game.pgn" || fail "White tag"
grep -qx '\[Black "schwarz@example.org"\]' "$work/game.pgn" || fail "Black tag"
grep -q '10\. g3 axb2 11\. g5 bxa1=Q 12\. Nc3 {Zug 23} \* *$' <(tr '\n' ' ' <"$work/game.pgn" | sed 's/  */ /g') ||
  fail "move text: $(cat "$work/game.pgn")"
iconv -f UTF-8 -t CP437 "$work/game.pgn" | awk 'length > 79 { exit 1 }' || fail "a line longer than 79 characters"

"$extract" -F -s "$work/game.pgn" >"$work/read.pgn" 2>"$work/errors" ||
  fail "pgn-extract failed: $(cat "$work/errors")"
[[ ! -s "$work/errors" ]] || fail "pgn-extract complains: $(cat "$work/errors")"
theirs=$(tr '\n' ' ' <"$work/read.pgn" | sed -n 's/.*{ "\([^"]*\)" }.*/\1/p')
ours=$("$bin/qxpgn" --fen "$work/chess1.msd")
# The en passant field: pgn-extract names the square only where a pawn could
# take; the board, the side to move, castling and the counters must agree.
fields() { awk '{ print $1, $2, $3, $5, $6 }' <<<"$1"; }
[[ -n "$theirs" && "$(fields "$theirs")" == "$(fields "$ours")" ]] ||
  fail "final position: pgn-extract '$theirs', qxpgn '$ours'"

# 1. e4 a6 2. e5 d5 3. a3 a5, then exd6 four plies after the double step.
write_msd "$work/late.msd" schwarz@example.org weiss@example.org 1 "" \
  '#1' '*53' 37 '#2' '**9' 17 '#3' '*37' 29 '#4' '**12' 28 '#5' '*49' 41 \
  '#6' '**17' 25 '#7' '**28' 0 '*29' 20
"$bin/qxpgn" "$work/late.msd" >"$work/late.pgn" || fail "qxpgn on the late en passant"
text=$(sed -n '/^1\./,$p' "$work/late.pgn" | tr '\n' ' ' | sed 's/ *$//')
want='1. e4 a6 2. e5 d5 3. a3 a5 {Zug 7 (Weiß, e5-d6) ist nach den Schachregeln nicht erlaubt: en passant nur direkt nach dem Doppelschritt. Die Partie endet hier.} *'
[[ "$text" == "$want" ]] || fail "late en passant: '$text'"
"$extract" -s "$work/late.pgn" >/dev/null 2>"$work/errors" && [[ ! -s "$work/errors" ]] ||
  fail "pgn-extract on the late en passant: $(cat "$work/errors")"

# Standard input, the version, and the failures.
"$bin/qxpgn" - <"$work/chess1.msd" | cmp -s - "$work/game.pgn" || fail "standard input"
[[ "$("$bin/qxpgn" --version)" == "qxpgn (Quorax) "* ]] || fail "--version"
if "$bin/qxpgn" "$work/missing.txt" 2>"$work/err"; then fail "missing file accepted"; fi
grep -q "Datei nicht gefunden" "$work/err" || fail "missing file: $(cat "$work/err")"
printf 'Hallo\r\n' >"$work/plain.txt"
if "$bin/qxpgn" "$work/plain.txt" 2>"$work/err"; then fail "mail without a game accepted"; fi
grep -q "keine Partie gefunden" "$work/err" || fail "no game: $(cat "$work/err")"
echo "two_players_pgn: ok"
