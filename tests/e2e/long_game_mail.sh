#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes a game mail whose move list has N turns to standard output: White's
# knight g1-f3 and back again and again, as a hostile sender could make it.
# The receiver plays White; after an even N the knight stands on g1.
#   long_game_mail.sh N
set -eu
turns=$1
printf 'Absender: lang@example.org\r\nBetreff: Quorax 1.0 Datfile, Zug %s\r\n\r\n' "$turns"
printf '*** QUORAX DatFile Begin ***\r\n 0 \r\n \r\nlang@example.org\r\n2\r\n'
seq "$turns" | sed -n -e 's/^\(.*[13579]\)$/#\1\r\n*63\r\n46\r/p' \
  -e 's/^\(.*[02468]\)$/#\1\r\n*46\r\n63\r/p'
printf '***  QUORAX DatFile End  ***\r\n'
