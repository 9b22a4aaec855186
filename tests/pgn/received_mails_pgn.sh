#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qxpgn on mails as they arrive: the sample game in base64, in
# quoted-printable with soft breaks inside the short message, and in 8bit
# UTF-8 (written by Python's email package) gives the same PGN as the
# sample's text copy, both players named. A reply sent by qxpost (its .eml
# as kept in sent\) gives the same PGN as the reply file QUORAX wrote. Each
# PGN is read back by pgn-extract, an independent PGN reader: no complaint,
# the same final position, and the export form (lines of at most 79
# characters, none starting with "%").
#
#   received_mails_pgn.sh BIN_DIR
set -euo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
# shellcheck source=../e2e/game_table.sh
. "$here/../e2e/game_table.sh"
extract=$(command -v pgn-extract || echo /usr/games/pgn-extract)
[[ -x "$extract" ]] || { echo "pgn-extract missing (apt-get install pgn-extract)"; exit 1; }
work=$(mktemp -d "${TMPDIR:-/tmp}/qxpgn-mails.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "received_mails_pgn: $*" >&2; exit 1; }

# checked PGN FILE: read back by pgn-extract without a complaint, to the
# position qxpgn --fen gives for FILE; lines in the export form.
checked() {
  local pgn=$1 file=$2 theirs ours
  "$extract" -s -F "$pgn" >"$work/read.pgn" 2>"$work/errors" ||
    fail "pgn-extract failed on $file: $(cat "$work/errors")"
  [[ ! -s "$work/errors" ]] || fail "pgn-extract complains on $file: $(cat "$work/errors")"
  theirs=$(tr '\n' ' ' <"$work/read.pgn" | sed -n 's/.*{ "\([^"]*\)" }.*/\1/p' | awk '{ print $1, $2, $3 }')
  ours=$("$bin/qxpgn" --fen "$file" | awk '{ print $1, $2, $3 }')
  [[ -n "$theirs" && "$theirs" == "$ours" ]] ||
    fail "$file: final position: pgn-extract '$theirs', qxpgn '$ours'"
  # Characters, not bytes: the output is UTF-8, every character one of
  # code page 437.
  iconv -f UTF-8 -t CP437 "$pgn" | awk -v file="$file" '
    length > 79 { print file ": a line of " length " characters: " $0; bad = 1 }
    /^%/ { print file ": a line starting with %: " $0; bad = 1 }
    END { exit bad }' >&2 || fail "not in the export form"
  grep -qx '\[Mode "EM"\]' "$pgn" || fail "$file: no Mode tag"
}

# The sample game, as mail and as text copy.
python3 "$top/tests/post/write_mails.py" "$work/mails"
sample=$(cat <<'PGN'
[Event "Fernschach per Post"]
[Site "?"]
[Date "1998.03.14"]
[Round "-"]
[White "tweiss@example.org"]
[Black "kschwarz@example.org"]
[Result "*"]
[Mode "EM"]

1. d4 e5 2. dxe5 Bb4+ {Schach! Der Bauer auf e5 wird Dir nicht viel nützen.} *
PGN
)
for file in "$top/share/quorax/sample_game_mail.txt" "$work/mails/base64.eml" \
  "$work/mails/qp_soft_break.eml" "$work/mails/utf8_8bit.eml"; do
  "$bin/qxpgn" "$file" >"$work/game.pgn" 2>"$work/err" || fail "qxpgn $file: $(cat "$work/err")"
  [[ "$(cat "$work/game.pgn")" == "$sample" ]] ||
    fail "$file gives:"$'\n'"$(cat "$work/game.pgn")"
  checked "$work/game.pgn" "$file"
done

# A reply of the players' game, sent by qxpost through a sendmail that takes
# everything. Its short message (49 characters at most, as QUORAX takes
# them) has a "}", umlauts, and a "%" where a plain wrap at 79 would start
# the third line with it.
drive="$work/c"
"$bin/qrxsetup" --create-drive "$drive" --address tweiss@example.org --name "Thomas Weiß" \
  >/dev/null || fail "qrxsetup"
mkdir -p "$drive/XP/Autoexec"
printf 'drive = %s\n[smtp]\nsendmail = /bin/true\n' "$drive" >"$work/post.conf"
message=$(printf 'Gr\x81\xe1e } und ein Zug zu 100 %% mit Absicht!')
{
  printf 'Empfaenger: kschwarz@example.org\r\nBetreff: Quorax 1.0 Datfile, Zug 23\r\n\r\n\r\n'
  printf '*** QUORAX DatFile Begin ***\r\n 0 \r\n%s\r\ntweiss@example.org\r\n1\r\n' "$message"
  for line in $game_move_list; do printf '%s\r\n' "$line"; done
  printf '***  QUORAX DatFile End  ***\r\n'
} >"$work/chess1.msd"
cp "$work/chess1.msd" "$drive/XP/Autoexec/chess1.msd"
"$bin/qxpost" --config "$work/post.conf" send >"$work/out" 2>"$work/err" </dev/null ||
  fail "qxpost send: $(cat "$work/err")"
sent=$(ls "$drive/XP/Autoexec/sent/chess1."*.eml 2>/dev/null | head -1)
[[ -n "$sent" ]] || fail "qxpost kept no sent .eml: $(cat "$work/out")"
grep -q '^Content-Transfer-Encoding: quoted-printable' "$sent" || fail "the sent mail is not quoted-printable"

"$bin/qxpgn" "$work/chess1.msd" >"$work/reply.pgn" || fail "qxpgn on the reply file"
"$bin/qxpgn" "$sent" >"$work/sent.pgn" || fail "qxpgn on the sent mail"
grep -qx '\[Date "[0-9]\{4\}\.[0-9][0-9]\.[0-9][0-9]"\]' "$work/sent.pgn" ||
  fail "the sent mail's date: $(grep Date "$work/sent.pgn")"
diff <(grep -v '^\[Date ' "$work/reply.pgn") <(grep -v '^\[Date ' "$work/sent.pgn") >&2 ||
  fail "the sent mail and its reply file give different PGN"
grep -qx '\[Black "kschwarz@example.org"\]' "$work/sent.pgn" || fail "Black tag"
tr '\n' ' ' <"$work/sent.pgn" | grep -q '{Grüße ) und ein Zug zu 100 % mit Absicht!} \* *$' ||
  fail "the short message: $(cat "$work/sent.pgn")"
checked "$work/reply.pgn" "$work/chess1.msd"
checked "$work/sent.pgn" "$sent"
echo "received_mails_pgn: ok"
