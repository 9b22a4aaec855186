#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qxpost fetch from the real IMAP server of a test instance (Dovecot), each
# case in a folder of its own.
#
#   imap_fetch.sh PATHFILE BIN_DIR CASE
#
#   mails        mails written by Python's email package, fetched over IMAPS
#                and IMAP+STARTTLS, each opened under qxdrive: the right game,
#                message and sender
#   incremental  only new mails; a duplicate delivery is one mail; a changed
#                UIDVALIDITY fetches again without doubles; \Seen stays as it
#                was; delete_after_fetch empties the folder
#   faults       wrong password, refused connection, a certificate that does
#                not verify, a connection dropped mid-fetch: one line naming
#                server, step and cause, nothing lost, the retry succeeds
#   full_disk    drive C on a small tmpfs fills up: the same
#   killed       SIGKILL in the middle of a big fetch: every mail whole or
#                absent, the next fetch brings the rest, each mail once
#   big_folder   100,000 mails written into the server's Maildir: one fetch
#                brings all of them and lists every game, memory bounded
#   bounds       a mail over max_mail_mb kept as its header; a reused
#                Message-ID with another body kept as a mail of its own
#   killed_often SIGKILL of a fetch of 10,000 mails at four random moments
#   lying        a server of tests/mail/lying_imap.py: a literal without end,
#                a search reply beyond what was asked
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=../mail/lib.sh
. "$here/../mail/lib.sh"
# shellcheck source=imap_lib.sh
. "$here/imap_lib.sh"
mail_load_env "$1"
bin="$(cd "$2" && pwd)"
case_name="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/qximap.XXXXXX")"
cleanups=()
keep=${QXD_KEEP:-0}
finish() {
  for c in "${cleanups[@]}"; do eval "$c"; done
  if ((keep)); then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap finish EXIT
fail() { keep=1; mail_fail "$@"; }

export XDG_CONFIG_HOME="$work/config"
conf="$XDG_CONFIG_HOME/quorax/post.conf"
export QUORAX_DRIVE_C="$work/drive"
mkdir -p "$QUORAX_DRIVE_C"
store="$QUORAX_DRIVE_C/XP/POST"

# Runs qxpost; its standard output in $work/out, standard error in $work/err.
qx() {
  "$bin/qxpost" "$@" >"$work/out" 2>"$work/err"
}
expect_fetch() {  # NEW KNOWN
  qx fetch || fail "fetch failed: $(cat "$work/err")"
  grep -q "^$1 neu, $2 schon da: " "$work/out" || fail "fetch said: $(cat "$work/out"), not $1 new and $2 known"
}
# The mail lines of qxpost list (after the games and an empty line, if any).
listed_mails() {
  qx list || fail "list: $(cat "$work/err")"
  awk 'FNR == NR { if ($0 == "") games = FNR; next } FNR > games' "$work/out" "$work/out" | wc -l
}
# The numbers of the mails the store keeps: those its index lists (a mail
# without a game is there alone) and the files it has not indexed yet.
stored_ids() {
  {
    tr -d '\r' <"$store/index.txt" 2>/dev/null | awk -F'\t' 'NR > 1 && $1 != "" { print $1 }'
    find "$store" -maxdepth 1 -name '*.eml' -printf '%f\n' 2>/dev/null | sed 's/\.eml$//'
  } | sort -u
}
stored_count() { stored_ids | wc -l; }
# Every fetched mail in the store is whole: its last line is there.
fill_mails_whole() {
  local f
  for f in "$store"/*.eml; do
    [[ -e "$f" ]] || continue
    tail -c 80 "$f" | grep -q 'Zeile 39 der Testpost' || fail "$f is not whole"
  done
}
# Every Message-ID in the store once (list brings the index up to date).
no_doubles() {
  local doubles
  qx list || fail "list: $(cat "$work/err")"
  doubles="$(tr -d '\r' <"$store/index.txt" | awk -F'\t' 'NR > 1 { print $8 }' | sort | uniq -d)"
  [[ -z "$doubles" ]] || fail "mails kept twice: $doubles"
}
# Kills a fetch after a random moment within its first SECONDS (tenths);
# true when the kill came before the fetch ended.
fetch_killed_within() {
  local pid delay
  # Drawn before the start: a Python starting on a busy machine would
  # otherwise take longer than the whole fetch.
  delay="$(python3 -c "import random; print(random.uniform(0.02, $1))")"
  "$bin/qxpost" fetch >/dev/null 2>&1 &
  pid=$!
  sleep "$delay"
  kill -KILL "$pid" 2>/dev/null && { wait "$pid" 2>/dev/null; return 0; }
  wait "$pid" 2>/dev/null
  return 1
}

case_mails() {
  local names=(qp_soft_break base64 utf8_8bit lf_only alternative attachment_text attachment_msd)
  local folder files=() name id
  python3 "$here/write_mails.py" "$work/mails"
  for name in "${names[@]}"; do files+=("$work/mails/$name.eml"); done
  folder="$(imap_folder mails)"
  imap_deliver_into "$folder" "${files[@]}"

  # Over STARTTLS into a second drive, then over IMAPS into the one opened.
  imap_config "$conf" "$MAIL_IMAP_URL" "$folder"
  mkdir -p "$work/drive2"
  QUORAX_DRIVE_C="$work/drive2" expect_fetch ${#names[@]} 0
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder" "$MAIL_BOB_PASSWORD" "$MAIL_CA_FILE" \
    "delete_after_fetch=no"
  "$bin/qrxsetup" --create-drive "$QUORAX_DRIVE_C" --address bob@quorax.test --name "Bob" >/dev/null ||
    fail "qrxsetup"
  expect_fetch ${#names[@]} 0
  for id in $(seq 1 ${#names[@]}); do
    cmp -s "$store/$id.eml" "$work/drive2/XP/POST/$id.eml" ||
      fail "mail $id differs between IMAPS and STARTTLS"
    grep -q "X-Qx-Folder: $folder" "$store/$id.eml" || fail "mail $id is not one of ours"
  done

  local out="$work/screens"
  mkdir -p "$QUORAX_DRIVE_C/MAIL" "$out"
  cp "$here/../../share/quorax/sample_game_mail.txt" "$QUORAX_DRIVE_C/MAIL/PARTIE.TXT"
  "$bin/qxdrive" --drive-c "$QUORAX_DRIVE_C" --out "$out" - <<'QXD' || fail "reference session"
run quorax C:\MAIL\PARTIE.TXT
wait-poll
key Enter
wait
shot ref_banner.png
key Space
wait
shot ref_message.png
key Esc
key Esc
expect-exit 0
QXD
  id=0
  for name in "${names[@]}"; do
    id=$((id + 1))
    "$bin/qxdrive" --drive-c "$QUORAX_DRIVE_C" --out "$out" - <<QXD || fail "mail $id ($name) did not show the sample game (screens in $out)"
run qxpost open --no-send $id
wait-poll
key Enter
wait
expect-same-as ref_banner.png
key Space
wait
expect-same-as ref_message.png
key Esc
key Esc
expect-exit 0
QXD
    grep -q '^Absender: kschwarz@example.org (Karin Schwarz)' "$store/$id.txt" ||
      fail "mail $id ($name): no sender line in its text copy"
  done
  echo "imap_fetch: ${#names[@]} mails over IMAPS and STARTTLS, each opened with its game"
}

# Headers first: a game mail in any of the ways mail programs send it comes
# whole, found by the server's search; an ordinary mail is listed from its
# header alone, nothing is marked \Seen, and the mail is fetched when it is
# shown (and kept); one gone from the server says so.
case_headers_first() {
  local games=(forwarded latin1 cp1252_euro utf8_euro flowed no_message_id)
  local folder files=() name id plain filler
  python3 "$here/write_mails.py" "$work/mails"
  # A reply file attached under a subject of the sender's own: no server
  # searches an application/octet-stream part, its structure names it.
  sed 's/^Subject: .*/Subject: Mein Zug/' "$work/mails/attachment_msd.eml" >"$work/mails/msd_own_subject.eml"
  games+=(msd_own_subject)
  for name in "${games[@]}" plain_sender; do files+=("$work/mails/$name.eml"); done
  folder="$(imap_folder headers)"
  imap_deliver_into "$folder" "${files[@]}"
  imap_fill_into "$folder" 3
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder"
  expect_fetch $((${#games[@]} + 4)) 0
  [[ "$(imap_uids "$folder" SEEN)" == "" ]] || fail "the fetch marked mails \Seen"
  # The index: id, kind, Message-ID; files only for the game mails.
  tr -d '\r' <"$store/index.txt" | awk -F'\t' 'NR > 1 { print $1, $4, $8 }' >"$work/kinds"
  (($(grep -c ' g ' "$work/kinds") == ${#games[@]})) || fail "game mails: $(cat "$work/kinds")"
  while read -r id kind _; do
    if [[ $kind == g ]]; then
      [[ -f "$store/$id.eml" ]] || fail "game mail $id has no file"
    else
      [[ ! -e "$store/$id.eml" ]] || fail "ordinary mail $id was fetched whole"
    fi
  done <"$work/kinds"
  plain=$(awk '$3 == "partie@example.org" { print $1 }' "$work/kinds")
  [[ -n $plain ]] || fail "the ordinary mail is not listed: $(cat "$work/kinds")"
  qx show "$plain" || fail "show: $(cat "$work/err")"
  grep -q '^Betreff: Partie?' "$work/out" && grep -q 'Spielen wir' "$work/out" ||
    fail "show said: $(cat "$work/out")"
  [[ -f "$store/$plain.eml" ]] || fail "the mail shown was not kept"
  qx list || fail "list after show: $(cat "$work/err")"
  # A filler mail gone from the server: show says so, in one line.
  filler=$(awk '$2 == "p" && $3 != "partie@example.org" { print $1; exit }' "$work/kinds")
  imap_change "$folder" "UID STORE 1:* +FLAGS.SILENT (\\Deleted)"
  imap_change "$folder" "EXPUNGE"
  qx show "$filler" && fail "show of a mail gone from the server succeeded"
  grep -q "^qxpost: Mail Nr. $filler: nicht mehr da: " "$work/err" ||
    fail "show of a gone mail said: $(cat "$work/err")"
  echo "imap_fetch: ${#games[@]} game mails whole, 4 others listed from their headers, one shown on demand"
}

case_incremental() {
  local folder mails="$work/mails"
  python3 "$here/write_mails.py" "$mails"
  folder="$(imap_folder incremental)"
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder"
  expect_fetch 0 0

  imap_deliver_into "$folder" "$mails/qp_soft_break.eml" "$mails/base64.eml"
  expect_fetch 2 0
  expect_fetch 0 0
  # The same mail once more (same Message-ID), and a new one.
  imap_deliver_into "$folder" "$mails/qp_soft_break.eml" "$mails/utf8_8bit.eml"
  expect_fetch 1 1
  (($(listed_mails) == 3)) || fail "list shows $(listed_mails) mails, not 3"

  # Fetching marked nothing \Seen that was not.
  [[ "$(imap_uids "$folder" SEEN)" == "" ]] || fail "fetched mails were marked \\Seen"
  # Another UIDVALIDITY (as after the server rebuilt the folder): all of it
  # again, each mail kept once.
  sed -i "s/^\(.*$folder\)\t[0-9]*\t/\1\t1\t/" "$store/imap.state"
  grep -q "$folder.1.4.\?$" "$store/imap.state" || fail "state: $(cat "$store/imap.state")"
  expect_fetch 0 4
  # Deleting on the server only when configured.
  [[ "$(imap_uids "$folder" | wc -w)" == 4 ]] || fail "mails vanished from the server"
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder" "$MAIL_BOB_PASSWORD" "$MAIL_CA_FILE" \
    "delete_after_fetch=yes"
  imap_deliver_into "$folder" "$mails/alternative.eml"
  expect_fetch 1 0
  # Only what this fetch took is gone; what was fetched before stays.
  [[ "$(imap_uids "$folder" | wc -w)" == 4 ]] || fail "delete_after_fetch left: $(imap_uids "$folder")"
  expect_fetch 0 0
  (($(listed_mails) == 4)) || fail "list shows $(listed_mails) mails, not 4"
  echo "imap_fetch: only new mails, each once; flags as they were; deleted only when configured"
}

# Fetch fails with one line naming server, step and cause, and keeps what
# was there; EXPECTED is a pattern of that line.
expect_failure() {  # EXPECTED
  qx fetch && fail "fetch succeeded, expected: $1"
  (($(wc -l <"$work/err") == 1)) || fail "not one line: $(cat "$work/err")"
  grep -Eq "$1" "$work/err" || fail "fetch said: $(cat "$work/err"), expected: $1"
  echo "  $(cat "$work/err")"
}

case_faults() {
  local folder port proxy_port before count=2000
  folder="$(imap_folder faults)"
  # Headers come in batches: a cut in the second one finds the first kept.
  python3 "$here/big_maildir.py" "$MAIL_BOB_MAILDIR/.$folder" "$count" 20 >/dev/null ||
    fail "cannot write the folder"
  chown -R mail:mail "$MAIL_BOB_MAILDIR/.$folder" 2>/dev/null || true
  local server="imaps://$MAIL_HOST:$MAIL_IMAPS_PORT"

  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder" "not-the-password"
  expect_failure "^qxpost: $server Anmeldung: Anmeldung abgelehnt: .*NO"
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder" "$MAIL_BOB_PASSWORD" "$MAIL_WRONG_CA_FILE"
  expect_failure "^qxpost: $server TLS: Zertifikat nicht best.tigt"
  imap_config "$conf" "$MAIL_IMAP_URL" "$folder" "$MAIL_BOB_PASSWORD" "$MAIL_WRONG_CA_FILE"
  expect_failure "^qxpost: imap://$MAIL_HOST:$MAIL_IMAP_PORT TLS: Zertifikat nicht best.tigt"
  port="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')"
  imap_config "$conf" "imaps://$MAIL_HOST:$port" "$folder"
  expect_failure "^qxpost: imaps://$MAIL_HOST:$port Verbindung: keine Verbindung"
  (($(stored_count) == 0)) || fail "a failed login stored mails"

  # The server goes away in the middle: the first connection is dropped
  # after some fetch commands, the next one passes.
  python3 "$mail_tools/cut_proxy.py" "$MAIL_IMAPS_PORT" --from-server --cut-after 250000 --cuts 1 >"$work/proxy.port" &
  cleanups+=("kill $! 2>/dev/null")
  for _ in $(seq 1 50); do [[ -s "$work/proxy.port" ]] && break; sleep 0.1; done
  proxy_port="$(head -1 "$work/proxy.port")"
  imap_config "$conf" "imaps://localhost:$proxy_port" "$folder"
  expect_failure "^qxpost: imaps://localhost:$proxy_port (Abholen|Verbindung): .*(abgebrochen|Verbindung)"
  before=$(stored_count)
  ((before > 0 && before < count)) || fail "the cut came at $before of $count mails"
  (($(listed_mails) == before)) || fail "list shows $(listed_mails) of $before mails"
  expect_fetch $((count - before)) 0
  no_doubles

  # check says how far it gets (the sending half is not looked at here).
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder"
  qx check
  grep -qx "Empfang $server: verbunden, TLS (Zertifikat gepr.ft), angemeldet als $MAIL_BOB_USER; Ordner $folder: $count Mails" \
    "$work/out" || fail "check said: $(cat "$work/out")"
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder" "not-the-password"
  qx check && fail "check passed with a wrong password"
  grep -qx "Empfang $server: verbunden, TLS (Zertifikat gepr.ft)" "$work/out" &&
    grep -q "^qxpost: $server Anmeldung: Anmeldung abgelehnt" "$work/err" ||
    fail "check with a wrong password said: $(cat "$work/out" "$work/err")"
  imap_config "$conf" "$MAIL_IMAPS_URL" "Qx-nowhere-$$"
  qx check && fail "check passed with a missing folder"
  grep -q "^qxpost: $server Ordner: abgelehnt: .* NO " "$work/err" ||
    fail "check with a missing folder said: $(cat "$work/err")"
  echo "imap_fetch: every fault said in one line, the retry brought all $count mails once"
}

case_full_disk() {
  ((EUID == 0)) || { echo "needs root for a tmpfs: skipped"; exit 77; }
  local folder before count=150
  folder="$(imap_folder full)"
  # Game mails, which the store keeps as files of their own.
  python3 "$here/big_maildir.py" "$MAIL_BOB_MAILDIR/.$folder" "$count" "$count" >/dev/null ||
    fail "cannot write the folder"
  chown -R mail:mail "$MAIL_BOB_MAILDIR/.$folder" 2>/dev/null || true
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder"
  mount -t tmpfs -o size=256k qxfull "$QUORAX_DRIVE_C" || { echo "no tmpfs: skipped"; exit 77; }
  cleanups=("umount '$QUORAX_DRIVE_C'" "${cleanups[@]}")
  expect_failure "^qxpost: Postablage: .*voll"
  before=$(stored_count)
  ((before > 0 && before < count)) || fail "the disk was full at $before of $count mails"
  (($(listed_mails) == before)) || fail "list on the full disk shows $(listed_mails) of $before mails"
  mount -o remount,size=8m "$QUORAX_DRIVE_C" || fail "remount"
  qx fetch || fail "fetch after the disk got room: $(cat "$work/err")"
  (($(stored_count) == count)) || fail "$(stored_count) of $count mails after the retry"
  for f in "$store"/*.eml; do
    tail -c 40 "$f" | grep -q 'QUORAX DatFile End' || fail "$f is not whole"
  done
  no_doubles
  echo "imap_fetch: a full disk stopped the fetch at $before mails; the retry brought the rest"
}

case_killed() {
  local folder count=1500 stored
  folder="$(imap_folder killed)"
  imap_fill_into "$folder" "$count"
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder"
  fetch_killed_within 0.12 || fail "the fetch ended before it could be killed"
  stored=$(stored_count)
  ((stored < count)) || fail "the kill came too late"
  fill_mails_whole
  qx fetch || fail "fetch after the kill: $(cat "$work/err")"
  (($(stored_count) == count)) || fail "$(stored_count) of $count mails after the kill"
  fill_mails_whole
  no_doubles
  (($(listed_mails) == count)) || fail "list shows $(listed_mails) mails"
  [[ -z "$(find "$store" -name '.*.tmp')" ]] || fail "temporary files left"
  echo "imap_fetch: killed at $stored of $count mails; afterwards all of them, each once"
}

# True for a build with AddressSanitizer, whose shadow memory makes every
# figure of memory meaningless.
# The whole list first: under pipefail, grep -q ending early would fail ldd.
sanitized() { [[ "$(ldd "$bin/qxpost" 2>/dev/null)" == *libasan* ]]; }

# The peak memory of a command, in kB, on standard output; the command's own
# output goes to $work/out and $work/err.
peak_kb() {
  python3 - "$@" <<'PY'
import resource, subprocess, sys, os
work = os.environ["work"]
with open(f"{work}/out", "wb") as out, open(f"{work}/err", "wb") as err:
    code = subprocess.run(sys.argv[1:], stdout=out, stderr=err).returncode
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)
sys.exit(code)
PY
}

# A folder of 100,000 mails, written straight into the Maildir the server
# serves, 100 of them game mails: one fetch brings every mail, within a
# bounded memory, and the state passes nothing it did not keep.
case_big_folder() {
  local folder count=${QX_BIG_FOLDER_MAILS:-100000} games=100 peak
  folder="$(imap_folder big)"
  python3 "$here/big_maildir.py" "$MAIL_BOB_MAILDIR/.$folder" "$count" "$games" >"$work/game_ids" ||
    fail "cannot write the folder"
  chown -R mail:mail "$MAIL_BOB_MAILDIR/.$folder" 2>/dev/null || true
  local messages
  messages="$(imap_curl "" "STATUS $folder (MESSAGES)" | tr -d '\r' | sed -n 's/.*MESSAGES \([0-9]*\).*/\1/p')"
  [[ "$messages" == "$count" ]] || fail "the server sees ${messages:-no} mails"
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder"
  export work
  peak=$(peak_kb "$bin/qxpost" fetch) || fail "fetch failed: $(cat "$work/err")"
  grep -q "^$count neu, 0 schon da: " "$work/out" || fail "fetch said: $(cat "$work/out")"
  # Far from what an unbounded fetch takes; the goal is a bench figure.
  sanitized || ((peak < 131072)) || fail "the fetch took $peak kB at its peak"
  grep -q "$folder.[0-9]*.$count.\?$" "$store/imap.state" || fail "state: $(cat "$store/imap.state")"
  (($(stored_count) == count)) || fail "$(stored_count) of $count mails stored"
  qx list || fail "list: $(cat "$work/err")"
  (($(grep -c 'spieler-' "$work/out") >= games)) || fail "list shows $(grep -c 'spieler-' "$work/out") of $games games"
  expect_fetch 0 0
  echo "imap_fetch: $count mails in one fetch, all $games games listed, peak $((peak / 1024)) MB"
}

# SIGKILL of a fetch of 10,000 mails at random moments, again and again:
# afterwards one fetch completes, and every mail is kept exactly once.
case_killed_often() {
  local folder count=10000 kills=0 stored
  folder="$(imap_folder often)"
  python3 "$here/big_maildir.py" "$MAIL_BOB_MAILDIR/.$folder" "$count" 10 >/dev/null ||
    fail "cannot write the folder"
  chown -R mail:mail "$MAIL_BOB_MAILDIR/.$folder" 2>/dev/null || true
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder"
  for _ in 1 2 3 4; do
    fetch_killed_within 0.25 && kills=$((kills + 1))
  done
  ((kills > 0)) || fail "every fetch ended before it could be killed"
  stored=$(stored_count)
  qx fetch || fail "fetch after the kills: $(cat "$work/err")"
  (($(stored_count) == count)) || fail "$(stored_count) of $count mails after the kills"
  no_doubles
  [[ -z "$(find "$store" -name '.*.tmp')" ]] || fail "temporary files left"
  expect_fetch 0 0
  echo "imap_fetch: $count mails, $kills kills landed, at last $stored kept; then all of them, each once"
}

# A mail over the size bound is kept as its header, named in the list; a
# later mail that reuses a Message-ID with the next move is kept, and named.
case_bounds() {
  local folder big="$work/big.eml"
  folder="$(imap_folder bounds)"
  {
    printf 'From: Gross <gross@example.org>\r\nSubject: Anhang\r\n'
    printf 'Message-ID: <gross@example.org>\r\n\r\n'
    head -c 1500000 /dev/zero | base64 -w 76 | sed 's/$/\r/'
  } >"$big"
  printf 'From: K <k@example.org>\r\nSubject: Zug\r\nMessage-ID: <wieder@example.org>\r\n\r\nerster Zug\r\n' >"$work/first.eml"
  printf 'From: K <k@example.org>\r\nSubject: Zug\r\nMessage-ID: <wieder@example.org>\r\n\r\nzweiter Zug\r\n' >"$work/second.eml"
  imap_deliver_into "$folder" "$big" "$work/first.eml" "$work/second.eml"
  imap_config "$conf" "$MAIL_IMAPS_URL" "$folder" "$MAIL_BOB_PASSWORD" "$MAIL_CA_FILE" "max_mail_mb=1"
  expect_fetch 3 0
  local kept
  kept="$(grep -l 'gross@example.org' "$store"/*.eml)" || fail "the big mail is not listed"
  (($(stat -c %s "$kept") < 4096)) || fail "the big mail was loaded whole: $(stat -c %s "$kept") bytes"
  qx list || fail "list: $(cat "$work/err")"
  grep -q 'zu gro.* (2 MB), nur der Kopf geladen' "$work/out" || fail "list: $(cat "$work/out")"
  grep -q 'gleiche Message-ID wie Mail' "$work/out" || fail "list: $(cat "$work/out")"
  [[ "$(imap_uids "$folder" SEEN)" == "" ]] || fail "fetched mails were marked \\Seen"
  echo "imap_fetch: a mail over the bound kept as its header, a reused Message-ID kept"
}

# A server that lies: a literal without end is refused at the size bound,
# with the memory bounded; a search reply that is not what was asked is an
# error naming the server and the step. What was kept stays.
case_lying() {
  local lie port peak
  export work
  for lie in huge_literal long_search; do
    python3 "$mail_tools/lying_imap.py" "$MAIL_CA_FILE" "$(dirname "$MAIL_CA_FILE")/key.pem" \
      "$lie" >"$work/$lie.port" &
    cleanups+=("kill $! 2>/dev/null")
    for _ in $(seq 1 50); do [[ -s "$work/$lie.port" ]] && break; sleep 0.1; done
    port="$(head -1 "$work/$lie.port")"
    imap_config "$conf" "imaps://$MAIL_HOST:$port" INBOX x "$MAIL_CA_FILE" "max_mail_mb=4"
    rm -rf "$store"
    peak=$(peak_kb "$bin/qxpost" fetch) && fail "$lie: fetch succeeded"
    (($(wc -l <"$work/err") == 1)) || fail "$lie: not one line: $(cat "$work/err")"
    case $lie in
      huge_literal)
        grep -q "^qxpost: imaps://$MAIL_HOST:$port Abholen: Mail UID 2: Literal von 9223372036854775807 Bytes, mehr als 4 MB" "$work/err" ||
          fail "$lie: $(cat "$work/err")"
        sanitized || ((peak < 65536)) || fail "$lie: $peak kB at the peak"
        (($(stored_count) == 1)) || fail "$lie: $(stored_count) mails kept, not the one before"
        grep -q "INBOX.4711.1.\?$" "$store/imap.state" || fail "$lie: state $(cat "$store/imap.state")"
        ;;
      long_search)
        grep -q "^qxpost: imaps://$MAIL_HOST:$port Suche: unlesbare Antwort auf UID SEARCH 1:3$" "$work/err" ||
          fail "$lie: $(cat "$work/err")"
        (($(stored_count) == 0)) || fail "$lie: mails kept"
        ;;
    esac
    echo "  $lie: $(cat "$work/err")"
  done
  echo "imap_fetch: a lying server is refused in one line, memory bounded, nothing lost"
}

"case_$case_name"
