#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One move: from quorax taking the Enter on the destination square to its
# next empty keyboard poll (qxdrive's time-key), which runs three qxboard
# children; against a small parent that starts three statically linked
# no-op children one after the other and waits for each, both built here.
# Rounds alternate the two; the figure is the ratio of the medians. Goal: at
# most 1.5.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
rounds=${QX_BENCH_ROUNDS:-40}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo 'int main(void) { return 0; }' >"$work/noop.c"
cc -O2 -static -o "$work/noop" "$work/noop.c"
cat >"$work/parent.c" <<'C'
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
extern char **environ;
/* parent PROGRAM COUNT: starts PROGRAM COUNT times in turn, prints the ms. */
int main(int argc, char **argv) {
  if (argc != 3) return 2;
  struct timespec a, b;
  clock_gettime(CLOCK_MONOTONIC, &a);
  for (int i = 0; i < atoi(argv[2]); ++i) {
    char *args[] = {argv[1], "1,36,3", NULL};
    pid_t pid;
    int status;
    if (posix_spawn(&pid, argv[1], NULL, NULL, args, environ) != 0) return 1;
    if (waitpid(pid, &status, 0) != pid) return 1;
  }
  clock_gettime(CLOCK_MONOTONIC, &b);
  printf("%.3f\n", (b.tv_sec - a.tv_sec) * 1e3 + (b.tv_nsec - a.tv_nsec) / 1e6);
  return 0;
}
C
cc -O2 -o "$work/parent" "$work/parent.c"

"$QX_BIN/qrxsetup" --create-drive "$work/drive" >/dev/null
mkdir -p "$work/drive/MAIL"
cp "$here/../../share/quorax/sample_game_mail.txt" "$work/drive/MAIL/PARTIE.TXT"
# To the move entry, the pawn on c2 picked, the cursor on c3; then the move.
cat >"$work/move.qxd" <<'QXD'
run quorax C:\MAIL\PARTIE.TXT
wait-poll
key Enter
wait
key Space
wait
key Space
wait
expect-text 24 16 ►Spielzug◄
key Enter
wait
key Up Right Right Enter
wait
expect-pixel 220 252 5
key Up
wait
time-key Enter
expect-pixel 220 237 15
expect-text 24 18 Ansage:
key Esc
QXD

: >"$work/move.ms"
: >"$work/parent.ms"
for _ in $(seq "$rounds"); do
  "$QX_BIN/qxdrive" --drive-c "$work/drive" --real-time "$work/move.qxd" 2>"$work/drive.log" |
    sed -n 's/.*time-key Enter: \([0-9.]*\) ms/\1/p' >>"$work/move.ms" ||
    { cat "$work/drive.log"; exit 1; }
  "$work/parent" "$work/noop" 3 >>"$work/parent.ms"
done
python3 - "$work/move.ms" "$work/parent.ms" <<'PY'
import statistics, sys
move = [float(x) for x in open(sys.argv[1])]
parent = [float(x) for x in open(sys.argv[2])]
if len(move) != len(parent):
    sys.exit(f"{len(move)} moves timed for {len(parent)} rounds")
ratio = statistics.median(move) / statistics.median(parent)
print(f"one move: {statistics.median(move):.3f} ms; three static no-op children from a small parent:"
      f" {statistics.median(parent):.3f} ms; {ratio:.2f} times, medians of {len(move)} rounds (goal <= 1.50)")
sys.exit(0 if ratio <= 1.5 else 1)
PY
