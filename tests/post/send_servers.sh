#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# qxpost send and check against the real mail servers of tests/mail (Postfix
# submission with STARTTLS and implicit TLS, Dovecot delivering into
# Maildirs): Alice (alice@quorax.test) sends to Bob (bob@quorax.test); in
# the case sent_folder two drives of Bob's play against Alice.
#
#   send_servers.sh BIN_DIR PATHFILE CASE
#
# PATHFILE names the shared instance's servers.env (ctest fixture
# mail_servers); without it the case is skipped (exit 77).
set -uo pipefail
bin=$(cd "$1" && pwd)
pathfile=$2
case_name=$3
here=$(cd "$(dirname "$0")" && pwd)
mail_tools=${QX_MAIL_TOOLS:-$here/../mail}
# shellcheck source=../mail/lib.sh
. "$mail_tools/lib.sh"
mail_load_env "$pathfile"
servers="$mail_tools/servers"
work=$(mktemp -d /tmp/qxsend.XXXXXX)
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  if [[ "${QXD_KEEP:-0}" == 1 ]]; then echo "kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "FAIL $case_name: $*" >&2; exit 1; }

# A player: drive C made by qrxsetup, a post.conf for the submission port.
player() {
  local name=$1 address=$2 full=$3 password=$4
  mkdir -p "$work/$name"
  "$bin/qrxsetup" --create-drive "$work/$name/c" --address "$address" --name "$full" >/dev/null ||
    fail "qrxsetup for $name"
  mkdir -p "$work/$name/c/XP/Autoexec"
  conf "$name" "$MAIL_SUBMISSION_URL" "echo $password" "$MAIL_CA_FILE" "$address"
}

# conf NAME URL PASSWORD_COMMAND CA_FILE USER
conf() {
  {
    echo "drive = $work/$1/c"
    echo "[smtp]"
    echo "url = $2"
    echo "user = $5"
    [[ -n "$3" ]] && echo "password_command = $3"
    [[ -n "$4" ]] && echo "ca_file = $4"
  } >"$work/$1/post.conf"
}

qxpost() {  # NAME ARGS...: stdout in $work/out, stderr in $work/err
  local name=$1
  shift
  "$bin/qxpost" --config "$work/$name/post.conf" "$@" >"$work/out" 2>"$work/err" </dev/null
}

# msd NAME FILE RECIPIENT SUBJECT TEXT...: a message file in the form QUORAX
# writes, lines in code page 437 ending in CR LF.
msd() {
  local name=$1 file=$2 to=$3 subject=$4
  shift 4
  printf '%s\r\n' "Empfaenger: $to" "Betreff: $subject" "" "" "$@" >"$work/$name/c/XP/Autoexec/$file"
}

waiting() { ls "$work/$1/c/XP/Autoexec" | grep -ci '\.msd$'; }

# sent_id NAME STEM: the Message-ID qxpost gave the sent file STEM.msd, from
# the message kept beside it in sent\.
sent_id() {
  local eml
  eml=$(ls "$work/$1/c/XP/Autoexec/sent/$2."*.eml 2>/dev/null | head -1)
  [[ -n "$eml" ]] || fail "no message kept for $2.msd in sent\\"
  tr -d '\r' <"$eml" | sed -n 's/^Message-I[Dd]: *//p'
}

arrived() {  # MESSAGE_ID: the path of its copy in Bob's Maildir
  "$servers" wait "$MAIL_DIR" bob "$1" 20 || fail "$1 never reached Bob"
}

# Alice answers Bob's turn-4 mail with QUORAX, opened by qxpost and driven by
# qxdrive as in tests/e2e/game_answer.qxd; leaves chess1.msd (turn 5).
alice_answers() {
  local turn4_id
  turn4_id=$(python3 "$here/sent_mails.py" game-mail "$work/turn4.eml" \
    "$MAIL_BOB_ADDRESS" "$MAIL_ALICE_ADDRESS" 4) || fail "writing Bob's mail"
  XDG_CONFIG_HOME=/nonexistent "$bin/qxpost" --config "$work/alice/post.conf" fetch "$work/turn4.eml" \
    >/dev/null || fail "fetching Bob's mail"
  answer_turn4 alice
  echo "$turn4_id"
}

# answer_turn4 NAME: NAME's QUORAX answers the turn-4 mail that is mail 1 of
# NAME's store with turn 5, c2-c3, and the message typed as "Pass auf, Schöne
# Grüße!" (which QUORAX's field takes as "Pass auf, Schne Grße!").
answer_turn4() {
  local name=$1
  mkdir -p "$work/$name/xdg/quorax"
  cp "$work/$name/post.conf" "$work/$name/xdg/quorax/post.conf"
  XDG_CONFIG_HOME="$work/$name/xdg" "$bin/qxdrive" --drive-c "$work/$name/c" --out "$work/shots" - <<'QXD' ||
run qxpost open --no-send 1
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
key Up Up Up Enter
wait
key Space
wait
key Down Down Enter
wait
key Right Enter
wait
# c2-c3 gives no check: the hint, then the same choice again keeps it.
expect-text 25 10 Hinweis: Ihr Zug gibt kein Schach (Enter behält Ihre Ansage)
key Enter
wait
type Pass auf, Schöne Grüße!
key Enter
wait
key Right Right Enter
wait
expect-text 24 17 QUORAX-DatFile wurde an CrossPoint gesendet.
key Space
wait
key Esc
expect-exit 0
QXD
    fail "$name's answer session (screens in $work/shots)"
  [[ -f "$work/$name/c/XP/Autoexec/chess1.msd" ]] || fail "QUORAX left no chess1.msd for $name"
}

# A real reply goes out with the opponent search's server mail; a board
# posting stays. What Bob's Maildir holds is the reply, threaded to Bob's
# mail, its text byte for byte what QUORAX wrote; Bob's post office lists it
# as turn 5 from Alice.
case_reply_arrives() {
  player alice "$MAIL_ALICE_ADDRESS" "Alice Ärger" "$MAIL_ALICE_PASSWORD"
  local turn4_id
  turn4_id=$(alice_answers) || exit 1
  cp "$work/alice/c/XP/Autoexec/chess1.msd" "$work/chess1.msd"
  msd alice Mv_Servr.msd "$MAIL_BOB_ADDRESS" "Quorax V1.0 Schachgegnersuche" \
    "*** Schachgegnersuche Quorax ***" "$MAIL_ALICE_ADDRESS" "Alice" "$(printf '%034d' 0 | tr 0 '*')"
  cp "$work/alice/c/XP/Autoexec/Mv_Servr.msd" "$work/Mv_Servr.msd"
  msd alice QuoraxB.msd "/VISTA/SCHACHMATT/PARTIEN" "Quorax V1.0 Schachgegnersuche" "Hallo"
  qxpost alice send || { cat "$work/err"; fail "send exits $?"; }
  grep -q "^QuoraxB.msd an das Brett /VISTA/SCHACHMATT/PARTIEN: ohne Brett-Gateway nicht versendbar, bleibt liegen$" \
    "$work/out" || fail "board posting not reported: $(cat "$work/out")"
  [[ -f "$work/alice/c/XP/Autoexec/QuoraxB.msd" ]] || fail "the board posting is gone"
  [[ $(waiting alice) == 1 ]] || fail "files left: $(ls "$work/alice/c/XP/Autoexec")"
  local file id copy
  for file in chess1 Mv_Servr; do
    id=$(sent_id alice "$file") || exit 1
    copy=$(arrived "$id")
    cmp -s "$work/$file.msd" "$work/alice/c/XP/Autoexec/sent/$file."*.msd || fail "sent\\ holds another $file"
    if [[ $file == chess1 ]]; then
      python3 "$here/sent_mails.py" check "$copy" "$work/$file.msd" "$turn4_id" || fail "$file as delivered"
    else
      python3 "$here/sent_mails.py" check "$copy" "$work/$file.msd" || fail "$file as delivered"
    fi
  done
  player bob "$MAIL_BOB_ADDRESS" "Bob Brett" "$MAIL_BOB_PASSWORD"
  qxpost bob fetch "$MAIL_BOB_MAILDIR" || fail "Bob's fetch: $(cat "$work/err")"
  qxpost bob list
  grep -q "Alice .*<alice@quorax.test>  Zug 5, Schwarz am Zug$" "$work/out" ||
    fail "Bob's list: $(cat "$work/out")"
}

# Both ways of submission: STARTTLS on the submission port, implicit TLS on
# the SMTPS port; check says which, and the mail arrives authenticated over
# TLS (Postfix's "ESMTPSA").
case_routes() {
  player alice "$MAIL_ALICE_ADDRESS" "Alice" "$MAIL_ALICE_PASSWORD"
  local route name url want id copy
  for route in "submission|$MAIL_SUBMISSION_URL|TLS mit STARTTLS" "smtps|$MAIL_SMTPS_URL|, TLS (Zertifikat"; do
    IFS='|' read -r name url want <<<"$route"
    conf alice "$url" "echo $MAIL_ALICE_PASSWORD" "$MAIL_CA_FILE" "$MAIL_ALICE_ADDRESS"
    qxpost alice check || fail "$name check: $(cat "$work/err")"
    grep -qF "Versand ${url}: verbunden$want" "$work/out" ||
      grep -qF "$want" "$work/out" || fail "$name check says: $(cat "$work/out")"
    grep -q "angemeldet als alice@quorax.test; Senden möglich$" "$work/out" || fail "$name login: $(cat "$work/out")"
    msd alice "$name.msd" "$MAIL_BOB_ADDRESS" "Route $name $$" "über $name"
    qxpost alice send || fail "$name send: $(cat "$work/err")"
    id=$(sent_id alice "$name") || exit 1
    copy=$(arrived "$id")
    grep -q "with ESMTPSA" "$copy" || fail "$name: not submitted with TLS and AUTH"
  done
}

# The local sendmail way: Postfix's own sendmail into the test instance.
case_sendmail() {
  player alice "$MAIL_ALICE_ADDRESS" "Alice" "$MAIL_ALICE_PASSWORD"
  printf 'drive = %s\n[smtp]\nsendmail = /usr/sbin/sendmail -C %s/conf\n' "$work/alice/c" "$MAIL_DIR" \
    >"$work/alice/post.conf"
  qxpost alice check || fail "check: $(cat "$work/err")"
  msd alice chess7.msd "$MAIL_BOB_ADDRESS" "Quorax 1.0 Datfile, Zug 7" "über sendmail $$"
  cp "$work/alice/c/XP/Autoexec/chess7.msd" "$work/chess7.msd"
  qxpost alice send || fail "send: $(cat "$work/err")"
  local id copy
  id=$(sent_id alice "chess7") || exit 1
  copy=$(arrived "$id")
  python3 "$here/sent_mails.py" check "$copy" "$work/chess7.msd" || fail "as delivered"
  # A sendmail that refuses keeps the file, with its reason.
  printf 'drive = %s\n[smtp]\nsendmail = /usr/sbin/sendmail -C %s/nonexistent\n' "$work/alice/c" "$MAIL_DIR" \
    >"$work/alice/post.conf"
  msd alice chess8.msd "$MAIL_BOB_ADDRESS" "Zug 8" "x"
  qxpost alice send && fail "a refusing sendmail counts as sent"
  grep -q "^qxpost: chess8.msd bleibt liegen: sendmail /usr/sbin/sendmail Versand: abgelehnt, Exit-Code" "$work/err" ||
    fail "reason: $(cat "$work/err")"
  [[ -f "$work/alice/c/XP/Autoexec/chess8.msd" ]] || fail "chess8.msd is gone"
}

# The password from ~/.netrc (read by libcurl), and typed at the terminal
# without echo; neither shows up in what qxpost prints.
case_passwords() {
  player alice "$MAIL_ALICE_ADDRESS" "Alice" "$MAIL_ALICE_PASSWORD"
  conf alice "$MAIL_SUBMISSION_URL" "" "$MAIL_CA_FILE" "$MAIL_ALICE_ADDRESS"
  mkdir -p "$work/home"
  printf 'machine %s login %s password %s\n' "$MAIL_HOST" "$MAIL_ALICE_USER" "$MAIL_ALICE_PASSWORD" \
    >"$work/home/.netrc"
  chmod 600 "$work/home/.netrc"
  msd alice netrc.msd "$MAIL_BOB_ADDRESS" "netrc $$" "über netrc"
  HOME="$work/home" qxpost alice send || fail "netrc: $(cat "$work/err")"
  [[ $(waiting alice) == 0 ]] || fail "netrc: not sent"

  rm "$work/home/.netrc"
  msd alice typed.msd "$MAIL_BOB_ADDRESS" "typed $$" "getippt"
  HOME="$work/home" python3 - "$bin/qxpost" "$work/alice/post.conf" "$MAIL_ALICE_PASSWORD" <<'PY' ||
import os, pty, sys, time
program, conf, password = sys.argv[1:]
pid, fd = pty.fork()
if pid == 0:
    os.execv(program, [program, "--config", conf, "send"])
seen = b""
def read_until(text, seconds=20):
    global seen
    end = time.monotonic() + seconds
    while text not in seen and time.monotonic() < end:
        try:
            seen += os.read(fd, 1024)
        except OSError:
            break
    return text in seen
if not read_until(b"Passwort f\xc3\xbcr alice@quorax.test an smtp://"):
    sys.exit(f"no question: {seen!r}")
os.write(fd, password.encode() + b"\n")
read_until(b"gesendet an")
try:
    while True:
        chunk = os.read(fd, 1024)
        if not chunk:
            break
        seen += chunk
except OSError:
    pass
_, status = os.waitpid(pid, 0)
if password.encode() in seen:
    sys.exit(f"the password was echoed: {seen!r}")
if os.waitstatus_to_exitcode(status) != 0 or b"typed.msd gesendet an" not in seen:
    sys.exit(f"typed password: exit {status}: {seen!r}")
PY
    fail "terminal password"
  [[ $(waiting alice) == 0 ]] || fail "typed: not sent"
}

# What goes wrong says so in one line naming server, step and cause; the file
# stays; once the cause is gone, the same file goes out, and arrives once.
case_faults() {
  player alice "$MAIL_ALICE_ADDRESS" "Alice" "$MAIL_ALICE_PASSWORD"
  local free_port proxy_port
  free_port=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1",0)); print(s.getsockname()[1])')
  # Drops the first connection after 6000 bytes from the client: well inside
  # the DATA of a 20000-byte message, after TLS and login.
  python3 "$mail_tools/cut_proxy.py" "$MAIL_SUBMISSION_PORT" --cut-after 6000 --cuts 1 \
    >"$work/proxy.out" 2>"$work/proxy.err" &
  pids+=($!)
  for _ in $(seq 50); do [[ -s "$work/proxy.out" ]] && break; sleep 0.1; done
  proxy_port=$(head -1 "$work/proxy.out")
  local good_pw="echo $MAIL_ALICE_PASSWORD" sub="$MAIL_SUBMISSION_URL" ca="$MAIL_CA_FILE"
  local big
  big=$(python3 -c 'print("\r\n".join("Zeile %03d: " % i + "x" * 60 for i in range(280)))')
  # name | url | password command | CA file | step and cause in the message
  local rows=(
    "wrong_password|$sub|echo not-the-password|$ca|$sub Anmeldung: Anmeldung abgelehnt: 535"
    "refused|smtp://127.0.0.1:$free_port|$good_pw|$ca|smtp://127.0.0.1:$free_port Verbindung: keine Verbindung"
    "wrong_ca|$sub|$good_pw|$MAIL_WRONG_CA_FILE|$sub TLS: Zertifikat nicht bestätigt"
    "no_ca|$MAIL_SMTPS_URL|$good_pw||$MAIL_SMTPS_URL TLS: Zertifikat nicht bestätigt"
    "dropped|smtp://127.0.0.1:$proxy_port|$good_pw|$ca|smtp://127.0.0.1:$proxy_port "
  )
  local row name url command ca_file want id copies
  for row in "${rows[@]}"; do
    IFS='|' read -r name url command ca_file want <<<"$row"
    echo "== $name"
    conf alice "$url" "$command" "$ca_file" "$MAIL_ALICE_ADDRESS"
    msd alice "$name.msd" "$MAIL_BOB_ADDRESS" "Fehlerfall $name $$" "$big"
    qxpost alice send && fail "$name: send exits 0"
    [[ $(wc -l <"$work/err") == 1 ]] || fail "$name: not one line: $(cat "$work/err")"
    grep -qF "qxpost: $name.msd bleibt liegen: $want" "$work/err" || fail "$name says: $(cat "$work/err")"
    grep -qF "$MAIL_ALICE_PASSWORD" "$work/out" "$work/err" && fail "$name: the password shows"
    [[ -f "$work/alice/c/XP/Autoexec/$name.msd" ]] || fail "$name: the file is gone"
    cat "$work/err"
    if [[ $name == dropped ]]; then
      grep -q "dropped after 6000 bytes" "$work/proxy.err" || fail "the proxy cut nothing"
      grep -q "abgebrochen\|keine Antwort" "$work/err" || fail "dropped: $(cat "$work/err")"
      # The proxy lets the second connection pass.
    else
      conf alice "$sub" "$good_pw" "$ca" "$MAIL_ALICE_ADDRESS"
    fi
    qxpost alice send || fail "$name: the retry: $(cat "$work/err")"
    [[ ! -f "$work/alice/c/XP/Autoexec/$name.msd" ]] || fail "$name: still waiting after the retry"
    id=$(sent_id alice "$name") || exit 1
    arrived "$id" >/dev/null
    sleep 0.3
    copies=$(python3 "$here/sent_mails.py" count "$MAIL_BOB_MAILDIR" | awk -v id="$id" '$1 == id {print $2}')
    [[ "$copies" == 1 ]] || fail "$name: $copies copies arrived"
  done
}

# qxpost send killed at random moments: afterwards every reply is still
# waiting or in sent\ (never both, never neither), everything in sent\
# arrived, and Bob's post office keeps each reply once.
case_killed_send() {
  player alice "$MAIL_ALICE_ADDRESS" "Alice" "$MAIL_ALICE_PASSWORD"
  local n=24 i round autoexec="$work/alice/c/XP/Autoexec"
  mkdir -p "$work/replies"
  for i in $(seq $n); do
    msd alice "chess$i.msd" "$MAIL_BOB_ADDRESS" "Antwort $i ($$)" "Antwort $i"
    cp "$autoexec/chess$i.msd" "$work/replies/"
  done
  invariant() {
    local file here_ sent_
    for file in "$work/replies/"*.msd; do
      here_=0 sent_=0
      cmp -s "$file" "$autoexec/$(basename "$file")" && here_=1
      for f in "$autoexec/sent/$(basename "$file" .msd)."*.msd; do
        [[ -f "$f" ]] && cmp -s "$file" "$f" && sent_=$((sent_ + 1))
      done
      ((here_ + sent_ == 1)) || fail "round $round: $(basename "$file") waiting $here_, in sent\\ $sent_"
    done
  }
  for round in $(seq 40); do
    ((round > 1)) && [[ $(waiting alice) == 0 ]] && break
    "$bin/qxpost" --config "$work/alice/post.conf" send >/dev/null 2>&1 &
    local pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 80)))"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    invariant
  done
  echo "killed $((round - 1)) times"
  qxpost alice send || fail "the last send: $(cat "$work/err")"
  round=last invariant
  [[ $(waiting alice) == 0 ]] || fail "still waiting: $(ls "$autoexec")"
  # The one moment that matters, made sure of: the server accepted reply 1
  # but the file was not moved yet. It goes out again with the same id.
  local id first
  first=$(ls "$autoexec/sent/chess1."*.msd)
  mv "$first" "$autoexec/chess1.msd"
  qxpost alice send || fail "the send again: $(cat "$work/err")"
  grep -qF "chess1.msd gesendet an bob@quorax.test $(sent_id alice chess1)" "$work/out" ||
    fail "sent again with another id: $(cat "$work/out")"
  for i in $(seq $n); do
    id=$(sent_id alice "chess$i") || exit 1
    arrived "$id" >/dev/null
  done
  sleep 0.5
  echo "copies in Bob's Maildir (more than 1: sent again after a kill):"
  for i in $(seq $n); do
    id=$(sent_id alice "chess$i") || exit 1
    python3 "$here/sent_mails.py" count "$MAIL_BOB_MAILDIR" | grep -F "$id"
  done
  local first_id copies
  first_id=$(sent_id alice chess1) || exit 1
  copies=$(python3 "$here/sent_mails.py" count "$MAIL_BOB_MAILDIR" | awk -v id="$first_id" '$1 == id {print $2}')
  ((copies >= 2)) || fail "reply 1 arrived $copies times, not again"
  player bob "$MAIL_BOB_ADDRESS" "Bob" "$MAIL_BOB_PASSWORD"
  qxpost bob fetch "$MAIL_BOB_MAILDIR" || fail "Bob's fetch"
  qxpost bob list
  for i in $(seq $n); do
    [[ $(grep -c "Antwort $i ($$)$" "$work/out") == 1 ]] ||
      fail "Bob's list shows reply $i not once: $(cat "$work/out")"
  done
}

# Two drives on Bob's account play against Alice. Drive A answers Alice's
# mail; the reply goes to Alice and into Bob's Sent folder (found by its
# \Sent mark: "Gesendete Objekte"), once, also when A fetches it back. A
# fresh drive B fetches Alice's mail and Bob's reply from there (and not
# the greeting that is no game): the same game, side to move, clocks and
# messages as A. sent_folder = none copies nothing and fetches nothing from
# there; a copy that fails is said in a warning, the reply counts as sent,
# and the next send files the copy. The case owns Bob's Sent folder of the
# shared instance (the lock).
case_sent_folder() {
  # shellcheck source=imap_lib.sh
  . "$here/imap_lib.sh"
  local sent="Gesendete Objekte" sent_path="Gesendete%20Objekte"
  imap_change "$sent_path" 'UID STORE 1:* +FLAGS.SILENT (\Deleted)' &&
    imap_change "$sent_path" 'EXPUNGE' || fail "cannot empty $sent"
  local folder turn4_id
  folder=$(imap_folder partie) || exit 1
  turn4_id=$(python3 "$here/sent_mails.py" game-mail "$work/turn4.eml" \
    "$MAIL_ALICE_ADDRESS" "$MAIL_BOB_ADDRESS" 4) || fail "writing Alice's mail"
  imap_deliver_into "$folder" "$work/turn4.eml"
  # bob_drive NAME [KEY=VALUE...]: a drive of Bob's, fetching $folder.
  bob_drive() {
    local name=$1 pair
    shift
    [[ -d "$work/$name/c" ]] || "$bin/qrxsetup" --create-drive "$work/$name/c" \
      --address "$MAIL_BOB_ADDRESS" --name "Bob" >/dev/null || fail "qrxsetup for $name"
    mkdir -p "$work/$name/c/XP/Autoexec"
    {
      echo "drive = $work/$name/c"
      echo "[imap]"
      echo "url = $MAIL_IMAPS_URL/"
      echo "folder = $folder"
      echo "user = $MAIL_BOB_USER"
      echo "password_command = echo $MAIL_BOB_PASSWORD"
      echo "ca_file = $MAIL_CA_FILE"
      for pair in "$@"; do echo "${pair%%=*} = ${pair#*=}"; done
      echo "[smtp]"
      echo "url = $MAIL_SUBMISSION_URL"
      echo "user = $MAIL_BOB_ADDRESS"
      echo "password_command = echo $MAIL_BOB_PASSWORD"
      echo "ca_file = $MAIL_CA_FILE"
    } >"$work/$name/post.conf"
  }
  in_sent() {  # MESSAGE_ID [FOLDER_PATH]: how often the folder holds it
    imap_search "${2:-$sent_path}" "HEADER Message-ID \"$1\"" | tr ',' '\n' | grep -c . || true
  }
  sent_messages() {
    imap_curl "" "STATUS \"$sent\" (MESSAGES)" | tr -d '\r' | sed -n 's/.*MESSAGES \([0-9]*\).*/\1/p'
  }
  due_copies() { compgen -G "$work/$1/c/XP/Autoexec/sent/*.append" || true; }
  fetched() {  # NAME NEW_IN_FOLDER NEW_OWN_REPLIES
    qxpost "$1" fetch || fail "$1's fetch: $(cat "$work/err")"
    grep -qx "$2 neu, 0 schon da: $MAIL_IMAPS_URL $folder" "$work/out" &&
      grep -qx "Eigene Antworten: $3 neu, 0 schon da: $MAIL_IMAPS_URL $sent" "$work/out" ||
      fail "$1's fetch said: $(cat "$work/out")"
  }
  # The game as a drive shows it, without how long it has been waiting.
  game_view() {
    qxpost "$1" list || fail "$1's list: $(cat "$work/err")"
    grep '^Spiel ' "$work/out" | sed 's/  seit .*  Sie /  Sie /' >"$work/$1.view"
    qxpost "$1" game 1 || fail "$1's game: $(cat "$work/err")"
    sed 1d "$work/out" >>"$work/$1.view"
    qxpost "$1" pgn 1 || fail "$1's pgn: $(cat "$work/err")"
    cat "$work/out" >>"$work/$1.view"
  }

  bob_drive a
  fetched a 1 0
  answer_turn4 a
  qxpost a send || fail "A's send: $(cat "$work/err")"
  [[ ! -s "$work/err" ]] || fail "A's send warned: $(cat "$work/err")"
  local id
  id=$(sent_id a chess1) || exit 1
  grep -qx "chess1.msd gesendet an $MAIL_ALICE_ADDRESS $id" "$work/out" || fail "A's send said: $(cat "$work/out")"
  "$servers" wait "$MAIL_DIR" alice "$id" 20 >/dev/null || fail "the reply never reached Alice"
  [[ $(in_sent "$id") == 1 ]] || fail "$sent holds the reply $(in_sent "$id") times"
  # A mail that is no game goes there too, but no drive fetches it.
  msd a gruss.msd "$MAIL_ALICE_ADDRESS" "Gruss $$" "Viel Glück"
  qxpost a send && [[ ! -s "$work/err" ]] || fail "A's second send: $(cat "$work/err")"
  local greeting
  greeting=$(sent_id a gruss) || exit 1
  [[ $(in_sent "$greeting") == 1 ]] || fail "$sent holds the greeting $(in_sent "$greeting") times"
  [[ -z "$(due_copies a)" ]] || fail "copies still due: $(due_copies a)"
  # A fetches its own reply back: still one reply of turn 5.
  fetched a 0 1
  game_view a
  grep -q "^Spiel 1  .*<$MAIL_ALICE_ADDRESS>  Zug 5  Gegner am Zug  " "$work/a.view" &&
    [[ $(grep -c '^Spiel ' "$work/a.view") == 1 && $(grep -c '^Zug   5  Sie ' "$work/a.view") == 1 ]] ||
    fail "A's game: $(cat "$work/a.view")"
  grep -q '{Pass auf, Schne Gr' "$work/a.view" || fail "A's pgn lacks Bob's message: $(cat "$work/a.view")"

  bob_drive b
  fetched b 1 1
  local kept=("$work/b/c/XP/POST/sent/"*.eml)
  ((${#kept[@]} == 1)) || fail "B kept: ${kept[*]}"
  grep -q "$sent.[0-9]*.2.\?$" "$work/b/c/XP/POST/imap.state" || fail "B's state: $(cat "$work/b/c/XP/POST/imap.state")"
  game_view b
  cmp -s "$work/a.view" "$work/b.view" ||
    fail "B shows the game otherwise than A: $(diff "$work/a.view" "$work/b.view")"
  [[ $(in_sent "$id") == 1 ]] || fail "$sent holds the reply $(in_sent "$id") times after the fetches"

  # Without the Sent folder: no copy of a reply, and a fresh drive knows only
  # Alice's mail.
  local messages
  messages=$(sent_messages)
  bob_drive a sent_folder=none
  msd a notiz.msd "$MAIL_ALICE_ADDRESS" "Notiz $$" "Bis morgen"
  qxpost a send && [[ ! -s "$work/err" ]] || fail "A's send without copies: $(cat "$work/err")"
  [[ -z "$(due_copies a)" ]] || fail "a copy marked due: $(due_copies a)"
  [[ $(sent_messages) == "$messages" ]] || fail "sent_folder = none copied the note"
  bob_drive c sent_folder=none
  qxpost c fetch || fail "C's fetch: $(cat "$work/err")"
  ! grep -q "Eigene Antworten" "$work/out" || fail "C fetched from $sent: $(cat "$work/out")"
  qxpost c list
  grep -q "^Spiel 1  .*<$MAIL_ALICE_ADDRESS>  Zug 4  Sie sind am Zug  " "$work/out" || fail "C's list: $(cat "$work/out")"

  # A folder of its own that is not there yet: the note is sent, its copy
  # fails with a warning and stays due; once the folder exists, the next
  # send files it, once.
  local own="Qx-Ablage-$$"
  bob_drive a "sent_folder=$own"
  msd a notiz2.msd "$MAIL_ALICE_ADDRESS" "Notiz 2 $$" "Doch heute"
  qxpost a send || fail "send with a failing copy: exit $?, $(cat "$work/err")"
  local note
  note=$(sent_id a notiz2) || exit 1
  grep -qx "notiz2.msd gesendet an $MAIL_ALICE_ADDRESS $note" "$work/out" || fail "send said: $(cat "$work/out")"
  [[ $(wc -l <"$work/err") == 1 ]] &&
    grep -q "^qxpost: Warnung: notiz2.msd gesendet, aber nicht im Ordner $own abgelegt (der n.chste Versand versucht es wieder): $MAIL_IMAPS_URL Ablegen: abgelehnt: .* NO " "$work/err" ||
    fail "the warning: $(cat "$work/err")"
  [[ $(waiting a) == 0 ]] || fail "the note waits again"
  "$servers" wait "$MAIL_DIR" alice "$note" 20 >/dev/null || fail "the note never reached Alice"
  imap_change "" "CREATE $own" || fail "cannot create $own"
  qxpost a send || fail "the send that files the copy: $(cat "$work/err")"
  grep -qx "notiz2.msd jetzt auch im Ordner $own abgelegt" "$work/out" && [[ ! -s "$work/err" ]] ||
    fail "the late copy: $(cat "$work/out" "$work/err")"
  qxpost a send || fail "the send after: $(cat "$work/err")"
  grep -q "abgelegt" "$work/out" && fail "filed again: $(cat "$work/out")"
  [[ $(in_sent "$note" "$own") == 1 ]] || fail "$own holds the note $(in_sent "$note" "$own") times"
  echo "sent_folder: B knows A's reply from $sent; none copies nothing; a failed copy is filed later, once"
}

"case_$case_name"
