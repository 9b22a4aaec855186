#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qxpost's own screen on a headless machine driven by qxdrive: the list
# after a fetch of a Maildir written by Python's email package, the mouse,
# a mail's text, a game opened in QUORAX on the same machine and its move
# played, the list back in text mode with the reply waiting; a new game to
# a typed address; a long fetch in the background while the list is used;
# games that ended by mate and stalemate after the open ones.
#
#   screen_session.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/qxscreen.XXXXXX")
keep=${QXD_KEEP:-0}
cleanup() {
  if ((keep)); then echo "screen_session: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "screen_session: $*" >&2; keep=1; exit 1; }

export TZ=UTC XDG_CONFIG_HOME=$work/config
# Replies stay in the outbox: nothing here goes to the system's sendmail.
mkdir -p "$work/config/quorax"
printf '[send]\nafter_open = no\n' >"$work/config/quorax/post.conf"
drive=$work/drive
out=$work/out
mkdir -p "$out"
"$bin/qrxsetup" --create-drive "$drive" --address tweiss@example.org \
  --name "Thomas Weiss" >/dev/null
python3 "$here/screen_mails.py" "$work/Maildir"

session() {  # NAME, then the script on standard input
  "$bin/qxdrive" --drive-c "$drive" --out "$out" - -- qxpost ||
    fail "$1 failed (screens in $out)"
}

export MAIL=$work/Maildir
session "list and game" <<'QXD'
wait
expect-mode text
expect-text 1 2 "QXPOST - die Post für QUORAX"
expect-text 1 62 tweiss@example.org
expect-text 3 2 "Partien (0)"
expect-text 4 2 "Mails (0)"
expect-text 25 2 "↑↓ Bild  Enter Öffnen  A Analyse  H Holen  S Senden  T Text  N Neu  Esc Ende"
key h
wait
expect-text 2 2 "3 neue Mails geholt (mit * markiert): 1 Spiel-Mail, 1 Einladung."
expect-text 3 2 "Partien (1)"
expect-text 4 1 "►*Karin Schwarz              Zug 4   Sie sind am Zug 14.03.1998"
expect-text 5 2 "Mails (2)"
expect-text 6 1 " *01.04.1998 08:00  Jens Roth                Einladung: Neue Partie"
expect-text 7 1 " *20.03.1998 12:00  Karin Schwarz            Grüße aus Köln"
expect-text 24 1 "kschwarz@example.org  Bedenkzeit: Sie "
shot screen_list.png
# The mouse as in QUORAX's menu: 20 units down is Down (over the heading).
mouse 0 20
wait
expect-text 6 1 ►
expect-text 24 1 "Nr. 2  Jens Roth <jroth@example.org>: Neue Partie"
key Down End
wait
expect-text 7 1 ►
# The mail's text, scrolled to its end and left again.
key t
wait
expect-text 1 2 "Mail Nr. 3"
expect-text 2 1 "Von:     Karin Schwarz <kschwarz@example.org>"
expect-text 3 1 "Betreff: Grüße aus Köln"
expect-text 25 1 "↑↓ Bild Pos1 Ende blättern  Esc zurück    Zeilen 1-23 von 46"
shot screen_text.png
key End
wait
expect-text 24 1 "Zeile 40"
expect-text 25 43 "Zeilen 24-46 von 46"
# A click leaves the text as Enter does.
click left
wait
expect-text 7 1 "►*20.03.1998 12:00"
# The game in QUORAX, on this machine: the move c2-c3, sent to CrossPoint.
key Home
mouse 0 -20
wait
expect-text 4 1 ►
key Enter
wait-poll
expect-mode vga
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
key Up Enter
wait
expect-text 24 18 Ansage:
key Enter
wait
type Gut gespielt
key Enter
wait
key Right Right Enter
wait
expect-text 24 17 QUORAX-DatFile wurde an CrossPoint gesendet.
key Space
wait
key Esc
wait
expect-mode text
expect-file C:\XP\Autoexec\chess1.msd
expect-text 2 2 "Antwort chess1.msd wartet im Postausgang."
expect-text 4 1 "►*Karin Schwarz              Zug 5   Gegner am Zug"
shot screen_back.png
# The game's turns: the received mail and the reply waiting.
key t
wait
expect-text 1 2 "Verlauf der Partie"
expect-text 2 1 "Spiel 1  Karin Schwarz <kschwarz@example.org>  Zug 5  Gegner am Zug"
shot screen_game.png
key Esc
wait
key Esc
expect-exit 0
QXD
grep -q '^Betreff: Quorax 1.0 Datfile, Zug 5' "$drive/XP/Autoexec/chess1.msd" ||
  fail "the reply is not turn 5"
grep -q '^Gut gespielt' "$drive/XP/Autoexec/chess1.msd" || fail "the reply lacks the message"

# "Neues Spiel" to a typed address: QUORAX offers it in its address field.
session "new game" <<'QXD'
wait
key n
wait
expect-text 24 2 "Neues Spiel mit (E-Mail-Adresse): ■"
type mneu@example.org
key Enter
wait-poll
key Enter
wait
expect-text 24 2 "►Neues Spiel◄"
key Enter
wait
expect-text 25 15 mneu@example.org
key Enter
wait
key Esc
wait
expect-mode text
expect-text 2 2 "QUORAX beendet, keine Antwort geschrieben."
key n
wait
key Esc
wait
expect-text 25 2 "↑↓ Bild  Enter Öffnen"
key Esc
expect-exit 0
QXD

# A long fetch runs in the background: the status line shows it, the list
# moves meanwhile, and when it is done the new mails are there.
python3 "$here/big_mbox.py" write "$work/big.mbox" 3000
export MAIL=$work/big.mbox
session "background fetch" <<'QXD'
wait
expect-text 5 2 "Mails (2)"
key h
wait-poll
expect-text 2 2 "Hole Mails"
key Down
wait-poll
expect-text 6 1 ►
expect-text 2 2 "Hole Mails"
wait
expect-text 2 2 "3000 neue Mails geholt"
# The cursor stays on its mail, the invitation, now one row further down.
expect-text 4 1 " *Karin Schwarz              Zug 1   Sie sind am Zug"
expect-text 7 1 "► 01.04.1998 08:00  Jens Roth"
shot screen_fetched.png
key Esc
expect-exit 0
QXD
# Games that ended, fetched before the screen starts (write_game_mails.py
# finished): each says its result, has no waiting time and comes after the
# open games; the game's turns say it too.
finished_drive=$work/finished_drive
"$bin/qrxsetup" --create-drive "$finished_drive" --address tweiss@example.org \
  --name "Thomas Weiss" >/dev/null
now=$(($(date +%s) / 60 * 60))
day() { date -d "@$((now - $1))" +%d.%m.%Y; }  # the date NOW minus seconds
python3 "$here/write_game_mails.py" "$work/finished" "$finished_drive/XP" "$now" finished
QUORAX_DRIVE_C=$finished_drive "$bin/qxpost" fetch "$work/finished/"*.eml >/dev/null ||
  fail "the finished games were not fetched"
drive=$finished_drive
session "finished games" <<QXD
wait
expect-text 3 2 "Partien (5)"
expect-text 4 1 "► Bernd Kraus                Zug 1   Sie sind am Zug $(day 259200) seit 3 T"
expect-text 5 1 "  maria@example.org          Zug 1   Gegner am Zug   $(day 432000) seit 5 T"
expect-text 6 1 "  Karin Schwarz              Zug 4   Matt, 0-1       $(day 7200)                 "
expect-text 7 1 "  Anna Berg                  Zug 7   Matt, 1-0       $(day 86400)                 "
expect-text 8 1 "  Jens Roth                  Zug 19  Patt, ½-½       $(day 158400)                 "
expect-text 9 2 "Mails (0)"
shot screen_finished.png
key Down Down
wait
expect-text 24 1 "kschwarz@example.org  Bedenkzeit: Sie 12 Std, Gegner 3 T 10 Std"
key End
wait
key t
wait
expect-text 2 1 "Spiel 5  Jens Roth <jroth@example.org>  Zug 19  Patt, ½-½  $(day 158400) "
key Esc
wait
key Esc
expect-exit 0
QXD
echo "screen_session: list, game, new game, background fetch and finished games as expected"
