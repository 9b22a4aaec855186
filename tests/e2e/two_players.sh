#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Two players play a whole game by mail: each has a drive C of their own
# (made by qrxsetup with their address), each reply file left in one
# player's CrossPoint Autoexec directory becomes the other player's next
# mail, and every turn is one run of quorax driven by qxdrive.
#
#   two_players.sh BIN_DIR [OUT_DIR]
#
# The game (game_table.sh) has captures, both castlings, an en-passant
# capture and a promotion with capture; at the end the last reply's move
# list and the final position on the receiver's screen are checked.
# Screenshots are left in OUT_DIR (default: a temporary directory, kept
# when the game fails).
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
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
# shellcheck source=game_table.sh
. "$here/game_table.sh"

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

turn=0
for ply in "${game_plies[@]}"; do
  turn=$((turn + 1))
  if ((turn % 2 == 1)); then me=$white; you=$black; else me=$black; you=$white; fi
  script=$work/turn$turn.qxd
  turn_script "$script" "$turn" "$ply" "run quorax C:\\MAIL\\IN.TXT" schwarz@example.org
  "$bin/qxdrive" --drive-c "$me" --out "$out" "$script" ||
    fail "turn $turn ($ply) failed; script $script"
  reply=$me/XP/Autoexec/chess1.msd
  [[ -f "$reply" ]] || fail "turn $turn left no reply"
  head -2 "$reply" | tr -d '\r' | grep -qx "Betreff: Quorax 1.0 Datfile, Zug $turn" ||
    fail "turn $turn: wrong subject"
  cp "$reply" "$you/MAIL/IN.TXT"
  rm "$reply"
done

check_move_list "$black/MAIL/IN.TXT" || fail "the last reply"
check=$work/final.qxd
final_script "$check" "run quorax C:\\MAIL\\IN.TXT"
"$bin/qxdrive" --drive-c "$black" --out "$out" "$check" ||
  fail "final position on Black's screen; script $check"
echo "two_players: 23 turns played; screenshots in $out"
