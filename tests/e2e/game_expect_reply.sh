#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks a DOS text file against its expected lines:
#   game_expect_reply.sh FILE 'line 1|line 2|...'
# Every line must end in CR LF; the lines are given joined by "|", each
# followed by one "|".
set -u
file=$1
want=$2
if [ "$(tr -d '\r' <"$file" | wc -l)" -ne "$(grep -c "$(printf '\r')\$" "$file")" ]; then
  echo "game_expect_reply: $file has lines without CR LF" >&2
  exit 1
fi
got=$(tr -d '\r' <"$file" | tr '\n' '|')
if [ "$got" != "$want" ]; then
  echo "game_expect_reply: $file" >&2
  echo " got:  $got" >&2
  echo " want: $want" >&2
  exit 1
fi
