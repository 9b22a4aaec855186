#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The analysis board on a headless machine driven by qxdrive: opened with A
# from the post office's list and left with Esc, moves refused and taken
# back, castling, en passant, a promotion chosen, the game's history
# stepped through, a move by the mouse; then, once the user's reply waits,
# "qxpost analyse 1" keeps two lines as the plan (one with a short message)
# that "qxpost plan 1" lists, refuses a line without its answer and takes a
# line out again; a board-state file that cannot be written leaves the
# list as it was, with the reason.
#
#   analysis_board.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qxanalysis.XXXXXX")
keep=${QXD_KEEP:-0}
cleanup() {
  if ((keep)); then echo "analysis_board: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "analysis_board: $*" >&2; keep=1; exit 1; }

export TZ=UTC XDG_CONFIG_HOME=$work/config
drive=$work/drive
out=${QX_ANALYSIS_SHOTS:-$work/out}
mkdir -p "$work/config/quorax" "$out"
printf 'drive = %s\n[send]\nafter_open = no\n' "$drive" >"$work/config/quorax/post.conf"
"$bin/qrxsetup" --create-drive "$drive" --address tweiss@example.org \
  --name "Thomas Weiss" >/dev/null
python3 "$here/sent_mails.py" game-mail "$work/turn4.eml" kschwarz@example.org \
  tweiss@example.org 4 >/dev/null
"$bin/qxpost" fetch "$work/turn4.eml" >/dev/null

session() {  # NAME, then qxpost's arguments; the script on standard input
  local name=$1
  shift
  "$bin/qxdrive" --drive-c "$drive" --out "$out" - -- qxpost "$@" ||
    fail "$name failed (screens in $out)"
}

# shellcheck source=../e2e/game_table.sh
. "$here/../e2e/game_table.sh"
# The keys that move the square cursor (White at the bottom, a1 = 57) to
# a square, and those that play moves such as e2e4 from square to square.
cursor=57
keys_to() {
  local target keys
  target=$(record_square "$1")
  keys=$(path "$cursor" "$target")
  cursor=$target
  [[ -z "$keys" ]] || echo "key $keys"
}
play() {
  local move
  for move; do
    keys_to "${move:0:2}"
    echo "key Enter"
    keys_to "${move:2:2}"
    echo "key Enter"
    echo "wait"
  done
}

# On the list: A opens the board of the game under the cursor.
{
  cat <<'QXD'
wait
expect-mode text
expect-text 25 2 "↑↓ Bild  Enter Öffnen  A Analyse  H Holen  S Senden  T Text  N Neu  Esc Ende"
key a
wait
expect-mode ega
expect-text 24 1 "Stellung nach 2... Lb4+"
expect-text 5 70 "Am Zug:"
expect-text 6 70 " Weiß"
expect-text 7 70 " Schach!"
shot analysis_start.png
QXD
  # In check: the knight may not leave the king's side unguarded.
  play g1f3
  cat <<'QXD'
expect-text 25 1 "Ungültige Endposition !"
expect-beeps 1
expect-text 24 1 "Stellung nach 2... Lb4+"
QXD
  # c2-c3 with the pointer for the destination: up by 20 units, a click.
  keys_to c2
  printf 'key Enter\nwait\n'
  cursor=43
  cat <<'QXD'
mouse 0 -20
wait
click left
wait
expect-text 24 1 "Linie: 3. c3"
expect-text 25 1 " "
key Backspace
wait
expect-text 24 1 "Stellung nach 2... Lb4+"
QXD
  play c2c3 b4a5 g1f3 b8c6 e2e3 g8e7 f1e2 e8g8 e1g1
  cat <<'QXD'
expect-text 24 1 "Linie: 3. c3 La5 4. Sf3 Sc6 5. e3 Sge7 6. Le2 O-O 7. O-O"
# The rooks stand beside their kings: f1 and f8 hold pieces, h1 and h8 not.
expect-pixel 400 300 15
expect-pixel 520 300 7
expect-pixel 400 76 0
expect-pixel 520 76 6
shot analysis_castled.png
key PgUp
wait
expect-text 24 1 "Stellung nach 2... Lb4+"
key Home
wait
expect-text 24 1 "Ausgangsstellung"
expect-text 10 70 " 0/4 Züge"
key PgDn PgDn PgDn
wait
expect-text 24 1 "Stellung nach 2. dxe5"
key End
wait
expect-text 24 1 "Stellung nach 2... Lb4+"
QXD
  play c2c3 f7f5 e5f6 g8h6 f6g7 b4d6
  keys_to g7
  echo "key Enter"
  keys_to h8
  cat <<'QXD'
key Enter
wait
expect-text 24 1 "Umwandlung:  ►Dame◄  Turm   Läufer   Springer"
key Right Right
wait
expect-text 24 28 "►Läufer◄"
key Right Enter
wait
expect-text 24 1 "Linie: 3. c3 f5 4. exf6 Sh6 5. fxg7 Ld6 6. gxh8=S"
shot analysis_promoted.png
key Backspace
wait
QXD
  keys_to g7
  echo "key Enter"
  keys_to h8
  cat <<'QXD'
key Enter
wait
key Enter
wait
expect-text 24 1 "Linie: 3. c3 f5 4. exf6 Sh6 5. fxg7 Ld6 6. gxh8=D"
key p
wait
expect-text 25 1 "Ein Plan nur, wenn der Gegner am Zug ist."
key Esc
wait
expect-mode text
expect-text 4 1 "► Bob Brett"
key Esc
expect-exit 0
QXD
} | session "board from the list"

# The user's reply 3. c3, keyed in QUORAX as ever; it waits in the outbox.
session "reply" open --no-send 1 <<'QXD'
wait-poll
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
key Enter
wait
key Right Right Enter
wait
key Space
wait
key Esc
expect-exit 0
QXD
[[ -f "$drive/XP/Autoexec/chess1.msd" ]] || fail "no reply waits"

# A plan file that is no plan is said, and the first P replaces it.
mkdir -p "$drive/XP/POST/plans"
echo 'kein Plan' >"$drive/XP/POST/plans/kschwarz@example.org.pgn"
cursor=57
{
  cat <<'QXD'
wait
expect-text 24 1 "Stellung nach 3. c3"
expect-text 25 1 "Kein Plan: "
expect-text 13 70 "Plan:"
expect-text 14 70 " keiner"
QXD
  play b4a5 b2b4
  cat <<'QXD'
key p
wait
expect-text 24 1 "Kurz-PM zu 4. b4:"
type Weiche!
key Enter
wait
expect-text 25 1 "Im Plan; er hat 1 erwarteter Zug."
expect-text 14 70 " Ende"
key Backspace Backspace
wait
expect-text 14 70 " La5 b4"
QXD
  play b8c6 g1f3
  cat <<'QXD'
key p
wait
key Enter
wait
expect-text 25 1 "Im Plan; er hat 2 erwartete Züge."
key Backspace Backspace
wait
expect-text 15 70 " Sc6 Sf3"
QXD
  play d7d5
  cat <<'QXD'
key p
wait
expect-text 25 1 "Zum erwarteten Zug fehlt die Antwort."
key Backspace
wait
QXD
  play b4a5 b2b4 a5b6 a2a4
  cat <<'QXD'
key p
wait
expect-text 24 1 "Kurz-PM zu 5. a4:"
key Enter
wait
expect-text 25 1 "Im Plan; er hat 2 erwartete Züge."
shot analysis_plan.png
key Del
wait
expect-text 25 1 "Aus dem Plan genommen; er hat 2 erwartete Züge."
key Esc
expect-exit 0
QXD
} | session "plan" analyse 1

# A board-state file that cannot be written (a folder in its place, as a
# full drive would refuse it) ends the board; the list stays and says why.
mkdir "$drive/QUORAX.tmp"
session "no board-state file" <<'QXD'
wait
key a
wait
expect-mode text
expect-text 2 2 "Analysebrett: "
key Esc
expect-exit 0
QXD
rmdir "$drive/QUORAX.tmp"

"$bin/qxpost" plan 1 >"$work/plan.txt"
cat >"$work/plan.expected" <<'PLAN'
Plan für Spiel 1 (kschwarz@example.org):
  3... La5 -> 4. b4 "Weiche!"
  3... Sc6 -> 4. Sf3
PLAN
diff "$work/plan.expected" "$work/plan.txt" || fail "the plan kept is another"
grep -q '^\[FEN "rnbqk1nr/pppp1ppp/8/4P3/1b6/2P5/PP2PPPP/RNBQKBNR b KQkq - 0 3"\]' \
  "$drive/XP/POST/plans/kschwarz@example.org.pgn" || fail "the plan's position"
echo "analysis_board: the board from the list and by command, the plan kept"
