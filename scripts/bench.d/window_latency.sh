#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# How soon quorax's window, on a private Xvfb display, shows what a key does,
# against the smallest SDL2 window with the same flags and a 640x350
# streaming texture (lib/sdl_reference.c), which on a key changes a square
# and presents. Both are built here with cc, as is the timer
# (lib/keytime.c): it sends each key through XTest and takes the time until
# XDamage on the root window reports the drawing after which the pixels,
# read back, are right. Rounds alternate the two programs, each started
# afresh. Figures, medians of all rounds: start (exec) to the first picture,
# goal at most 1.15 times the minimal window's; Left/Right on the main menu
# bar and an arrow on the board, at most 1.2 times the minimal window's key
# to screen; the Enter that completes a move (three qxboard runs) to its
# piece on the destination square, at most 3.5 times.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
rounds=${QX_BENCH_ROUNDS:-60}
export QX_WINDOW_SESSION="$here/lib/window_session.sh"
. "$QX_WINDOW_SESSION"
for header in X11/extensions/XTest.h X11/extensions/Xdamage.h; do
  [[ -e "/usr/include/$header" ]] ||
    { echo "$header missing (apt-get install libxtst-dev libxdamage-dev)"; exit 1; }
done
command -v sdl2-config >/dev/null || { echo "sdl2-config missing (apt-get install libsdl2-dev)"; exit 1; }
PrepareWindowDrive
mv "$work/drive" "$work/drive.new"
cc -O2 -o "$work/reference" "$here/lib/sdl_reference.c" $(sdl2-config --cflags --libs)
cc -O2 -o "$work/keytime" "$here/lib/keytime.c" -lXdamage -lXtst -lX11

# The sample mail to the main menu, where Left and Right alternate; Enter on
# "Spielzug", Left and Right on the board; Up Right Right Enter picks the
# pawn on c2, Up puts the cursor on c3, Enter moves: the pawn shows in
# colour 15 at (220, 237).
cat >"$work/quorax.steps" <<'STEPS'
start QUORAX
# The title glows until a key.
sleep 400
key Return
settle 250
# The opponent's message, then the announcement, each until a key.
key space
settle 150
key space
settle 150
learn menu Right
learn menu_back Left
time menu Right
settle 100
time menu_back Left
settle 100
time menu Right
settle 100
time menu_back Left
settle 100
key Return
settle 200
learn board Right
learn board_back Left
time board Right
settle 100
time board_back Left
settle 100
time board Right
settle 100
time board_back Left
settle 100
key Up
settle 80
key Right
settle 80
key Right
settle 80
key Return
settle 80
key Up
settle 150
time-pixel move Return 220 237 ffffff
STEPS
cat >"$work/reference.steps" <<'STEPS'
start QXREF
settle 100
learn key a
learn key_back a
time key a
settle 100
time key_back a
settle 100
time key a
settle 100
time key_back a
STEPS

cat >"$work/measure" <<'SH'
#!/bin/bash
set -eu
work=$1
rounds=$2
unset QUORAX_PC XDG_RUNTIME_DIR
export TMPDIR="$work/tmp"
mkdir -p "$TMPDIR"
for round in $(seq "$rounds"); do
  rm -rf "$work/drive"
  cp -a "$work/drive.new" "$work/drive"
  QUORAX_DRIVE_C="$work/drive" "$work/keytime" "$work/quorax.steps" \
    "$QX_BIN/quorax" 'C:\MAIL\PARTIE.TXT' 2>"$work/err" >>"$work/quorax.ms" ||
    { echo "round $round, quorax:"; cat "$work/err"; exit 1; }
  "$work/keytime" "$work/reference.steps" "$work/reference" 2>"$work/err" \
    >>"$work/reference.ms" ||
    { echo "round $round, the minimal window:"; cat "$work/err"; exit 1; }
done
SH
chmod +x "$work/measure"
"$here/../../tests/window/run_under_xvfb.sh" "$work/measure" "$work" "$rounds"
python3 - "$work/quorax.ms" "$work/reference.ms" "$rounds" <<'PY'
import collections, statistics, sys
def read(path):
    times = collections.defaultdict(list)
    for line in open(path):
        label, ms = line.split()
        times[label.removesuffix("_back")].append(float(ms))
    return {label: statistics.median(ms) for label, ms in times.items()}
quorax, ref = read(sys.argv[1]), read(sys.argv[2])
rows = [
    ("start (exec) to the first picture", quorax["start"], ref["start"], 1.15),
    ("Left/Right on the menu bar", quorax["menu"], ref["key"], 1.2),
    ("an arrow on the board", quorax["board"], ref["key"], 1.2),
    ("Enter completing a move, to its piece", quorax["move"], ref["key"], 3.5),
]
print(f"quorax's window against a minimal SDL2 window, key to screen (medians of {sys.argv[3]} rounds):")
missed = False
for what, q, r, goal in rows:
    ratio = q / r
    missed |= ratio > goal
    print(f"  {what}: {q:.2f} ms against {r:.2f} ms, {ratio:.2f} times (goal <= {goal})")
sys.exit(1 if missed else 0)
PY
