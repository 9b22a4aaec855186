#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# "qxpost watch" stopped by SIGTERM in the middle of a send, again and
# again, against real mail servers of the test's own, the submission
# server slowed by a proxy: many of Alice's replies wait in Autoexec\, a
# watch is started and ended at a random moment of its send. After every stop each reply is either still waiting
# or in sent\, never both and never gone, and the watch ended as it
# should (exit code 0, "endet" its last line): the send under way finishes
# the reply it has begun, moves it to sent\ and begins no other. The next
# watch sends what waits; at the end Bob's mailbox holds every reply
# exactly once, and Bob's post office lists each once.
#
#   watch_stopped_send.sh BIN_DIR
set -uo pipefail
bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
mail_tools=${QX_MAIL_TOOLS:-$here/../mail}
# shellcheck source=../mail/lib.sh
. "$mail_tools/lib.sh"
if ((EUID != 0)); then echo "the mail servers need root: skipped"; exit "$mail_skip"; fi
servers="$mail_tools/servers"
work=$(mktemp -d "${TMPDIR:-/tmp}/qxwstop.XXXXXX")
instance=$(mktemp -d /tmp/qxm.XXXXXX)
keep=${QXD_KEEP:-0}
watch_pid='' proxy_pid=''
cleanup() {
  [[ -n "$watch_pid" ]] && kill "$watch_pid" 2>/dev/null && wait "$watch_pid"
  [[ -n "$proxy_pid" ]] && kill "$proxy_pid" 2>/dev/null
  "$servers" stop "$instance" >/dev/null 2>&1
  rm -rf "$instance"
  if ((keep)); then echo "watch_stopped_send: kept $work" >&2; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() { echo "watch_stopped_send: $*" >&2; cat "$work/log" >&2 2>/dev/null; keep=1; exit 1; }
started=$SECONDS
"$servers" start "$instance" >/dev/null || fail "the mail servers do not start"
echo "$instance/servers.env" >"$work/servers.path"
mail_load_env "$work/servers.path"

# Each answer of the submission server 20 ms late: a send of all replies
# takes a second or two.
python3 "$mail_tools/cut_proxy.py" "$MAIL_SUBMISSION_PORT" --delay-ms 20 >"$work/proxy.port" &
proxy_pid=$!
for _ in $(seq 1 50); do [[ -s "$work/proxy.port" ]] && break; sleep 0.1; done
proxy_port=$(head -1 "$work/proxy.port")
[[ -n "$proxy_port" ]] || fail "the proxy does not start"

export TZ=UTC XDG_CONFIG_HOME=$work/xdg
drive=$work/c
autoexec=$drive/XP/Autoexec
mkdir -p "$work/xdg/quorax" "$work/replies"
"$bin/qrxsetup" --create-drive "$drive" --address "$MAIL_ALICE_ADDRESS" --name "Alice" >/dev/null
mkdir -p "$autoexec" "$drive/XP/POST"
cat >"$work/xdg/quorax/post.conf" <<CONF
drive = $drive
[imap]
url = $MAIL_IMAPS_URL/
user = $MAIL_ALICE_ADDRESS
password_command = echo $MAIL_ALICE_PASSWORD
ca_file = $MAIL_CA_FILE
[smtp]
url = smtp://$MAIL_HOST:$proxy_port
user = $MAIL_ALICE_ADDRESS
password_command = echo $MAIL_ALICE_PASSWORD
ca_file = $MAIL_CA_FILE
CONF
n=24
for i in $(seq "$n"); do
  printf '%s\r\n' "Empfaenger: $MAIL_BOB_ADDRESS" "Betreff: Antwort $i ($$)" "" "" "Antwort $i" \
    >"$autoexec/chess$i.msd"
  cp "$autoexec/chess$i.msd" "$work/replies/"
done

# Each reply once: waiting (byte for byte) or sent, not both. The runs
# that found a reply waiting are counted in runs[NAME].
declare -A runs
invariant() {
  local file name here_ sent_ f
  for file in "$work/replies/"*.msd; do
    name=$(basename "$file" .msd) here_=0 sent_=0
    cmp -s "$file" "$autoexec/$name.msd" && here_=1
    for f in "$autoexec/sent/$name."*.msd; do
      [[ -f "$f" ]] && cmp -s "$file" "$f" && sent_=$((sent_ + 1))
    done
    ((here_ + sent_ == 1)) || fail "$1: $name.msd waiting $here_, in sent\\ $sent_"
  done
}
waiting() { local f count=0; for f in "$autoexec/"*.msd; do [[ -f $f ]] && count=$((count + 1)); done; echo "$count"; }
note_waiting() {
  local f name
  for f in "$autoexec/"*.msd; do
    [[ -f $f ]] || continue
    name=$(basename "$f" .msd)
    runs[$name]=$((${runs[$name]:-0} + 1))
  done
}

# watch_until LINE [SECONDS]: a watch run, stopped once its log has a line
# matching LINE (and SECONDS more); it must end within 3 s, exit code 0.
watch_until() {
  local _ status
  "$bin/qxpost" watch >"$work/out" 2>"$work/log" </dev/null &
  watch_pid=$!
  for _ in $(seq 1 300); do
    grep -q "$1" "$work/log" && break
    sleep 0.02
  done
  sleep "${2:-0}"
  kill -TERM "$watch_pid"
  for _ in $(seq 1 30); do kill -0 "$watch_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$watch_pid" 2>/dev/null && fail "SIGTERM did not end the watch within 3 s"
  wait "$watch_pid"
  status=$?
  watch_pid=
  ((status == 0)) || fail "exit code $status after SIGTERM"
  [[ "$(tail -n 1 "$work/log")" == endet ]] || fail "the last line is not 'endet'"
}

# The send starts after the fetch's last line; stops fall from there to
# the send's end, each at another moment.
stops=0 partial=0
for round in $(seq 1 40); do
  before=$(waiting)
  ((before == 0)) && break
  note_waiting
  ms=$((RANDOM % 700))
  watch_until '^holen: Eigene Antworten' "$(printf '%d.%03d' $((ms / 1000)) $((ms % 1000)))"
  [[ "$(waiting)" -gt 0 && "$(waiting)" -lt "$before" ]] && partial=$((partial + 1))
  stops=$((stops + 1))
  invariant "stop $round"
done
note_waiting
watch_until '^wartet: '
invariant "the last watch"
((partial > 0)) || fail "no stop came in the middle of a send ($stops stops)"
[[ $(waiting) == 0 ]] || fail "still waiting after the last watch: $(ls "$autoexec")"

# Bob's mailbox: every reply, each once.
for file in "$work/replies/"*.msd; do
  name=$(basename "$file" .msd)
  eml=$(printf '%s\n' "$autoexec/sent/$name."*.eml | head -1)
  [[ -f "$eml" ]] || fail "no message kept for $name.msd in sent\\"
  id=$(tr -d '\r' <"$eml" | sed -n 's/^Message-I[Dd]: *//p')
  "$servers" wait "$MAIL_DIR" bob "$id" 20 >/dev/null || fail "$name.msd never reached Bob"
done
sleep 0.5  # a copy sent again would land after the first
python3 "$here/sent_mails.py" count "$MAIL_BOB_MAILDIR" >"$work/copies"
[[ $(wc -l <"$work/copies") == "$n" ]] || fail "Bob got $(wc -l <"$work/copies") messages, not $n"
for file in "$work/replies/"*.msd; do
  name=$(basename "$file" .msd)
  eml=$(printf '%s\n' "$autoexec/sent/$name."*.eml | head -1)
  id=$(tr -d '\r' <"$eml" | sed -n 's/^Message-I[Dd]: *//p')
  copies=$(awk -v id="$id" '$1 == id { print $2 }' "$work/copies")
  ((copies == 1)) ||
    fail "$name.msd arrived $copies times, found waiting by ${runs[$name]} runs"
done
# Bob's post office lists each reply once.
"$bin/qrxsetup" --create-drive "$work/bob" --address "$MAIL_BOB_ADDRESS" --name "Bob" >/dev/null
mkdir -p "$work/bob/XP/POST"
echo "drive = $work/bob" >"$work/bob.conf"
"$bin/qxpost" --config "$work/bob.conf" fetch "$MAIL_BOB_MAILDIR" >/dev/null || fail "Bob's fetch"
"$bin/qxpost" --config "$work/bob.conf" list >"$work/bob.list" || fail "Bob's list"
for i in $(seq "$n"); do
  [[ $(grep -c "Antwort $i ($$)$" "$work/bob.list") == 1 ]] ||
    fail "Bob's list shows reply $i not once: $(cat "$work/bob.list")"
done
echo "watch_stopped_send: $stops stops ($partial in the middle of a send), $n replies each" \
  "waiting or sent, none sent twice, in $((SECONDS - started)) s"
