#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The test mail servers behave like an ordinary provider's, shown with curl as
# the client.
#
#   smoke.sh PATHFILE CASE   PATHFILE names the shared instance's servers.env
set -uo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=lib.sh
. "$here/lib.sh"
servers="$here/servers"
work="$(mktemp -d)"
cleanups=()
trap 'for c in "${cleanups[@]}"; do eval "$c"; done; rm -rf "$work"' EXIT

# A mail alice sends to bob arrives whole, over each way in and out.
case_send_and_fetch() {
  local routes=(
    "submission+STARTTLS|$MAIL_SUBMISSION_URL|IMAPS|$MAIL_IMAPS_URL"
    "SMTPS|$MAIL_SMTPS_URL|IMAP+STARTTLS|$MAIL_IMAP_URL"
  )
  local route send_name send_url fetch_name fetch_url id uid
  for route in "${routes[@]}"; do
    IFS='|' read -r send_name send_url fetch_name fetch_url <<<"$route"
    echo "== $send_name, then $fetch_name"
    id="$(mail_message "$work/sent" "$MAIL_ALICE_ADDRESS" "$MAIL_BOB_ADDRESS")"
    mail_send "$send_url" "$MAIL_ALICE_USER" "$MAIL_ALICE_PASSWORD" \
      "$MAIL_ALICE_ADDRESS" "$MAIL_BOB_ADDRESS" "$work/sent" -v 2>"$work/send.log" ||
      { cat "$work/send.log"; mail_fail "$send_name refused the mail"; }
    grep -q '^\* SSL connection using TLS' "$work/send.log" || mail_fail "$send_name without TLS"
    grep -q '^> AUTH' "$work/send.log" || mail_fail "$send_name without AUTH"
    if [[ "$send_name" == *STARTTLS ]]; then
      grep -q '^> STARTTLS' "$work/send.log" || mail_fail "$send_name did not start TLS"
    fi
    "$servers" wait "$MAIL_DIR" bob "$id" >/dev/null || mail_fail "$id never arrived"
    uid="$(mail_uid "$fetch_url" "$MAIL_BOB_USER" "$MAIL_BOB_PASSWORD" "$id")" ||
      mail_fail "$fetch_name finds no $id"
    mail_fetch "$fetch_url" "$MAIL_BOB_USER" "$MAIL_BOB_PASSWORD" "$uid" -v \
      >"$work/fetched" 2>"$work/fetch.log" || { cat "$work/fetch.log"; mail_fail "$fetch_name fetch"; }
    grep -q '^\* SSL connection using TLS' "$work/fetch.log" || mail_fail "$fetch_name without TLS"
    if [[ "$fetch_name" == *STARTTLS ]]; then
      grep -q '^> A[0-9]* STARTTLS' "$work/fetch.log" || mail_fail "$fetch_name did not start TLS"
    fi
    diff <(mail_body <"$work/sent") <(mail_body <"$work/fetched") ||
      mail_fail "UID $uid differs from what was sent"
    grep -qi "^Message-ID: $id" "$work/fetched" || mail_fail "UID $uid is not $id"
  done
}

# What an ordinary provider refuses, with curl's exit code and the server's
# reason. A row: name | curl exit code | text in curl's dialogue | client.
case_refusals() {
  local wrong="not-the-password" failed=0
  submit() { mail_send "$1" "$MAIL_ALICE_USER" "$2" "$MAIL_ALICE_ADDRESS" "$3" "$work/sent" "${@:4}"; }
  fetch() { curl -sS --ssl-reqd --cacert "$1" --user "$MAIL_BOB_USER:$2" "${@:4}" "$3/INBOX;UID=1"; }
  plain_submit() {
    curl -sS --user "$MAIL_ALICE_USER:$MAIL_ALICE_PASSWORD" --mail-from "$MAIL_ALICE_ADDRESS" \
      --mail-rcpt "$MAIL_BOB_ADDRESS" --upload-file "$work/sent" "$@" "$MAIL_SUBMISSION_URL"
  }
  anonymous_submit() {
    curl -sS --ssl-reqd --cacert "$MAIL_CA_FILE" --mail-from "$MAIL_ALICE_ADDRESS" \
      --mail-rcpt "$MAIL_BOB_ADDRESS" --upload-file "$work/sent" "$@" "$MAIL_SUBMISSION_URL"
  }
  row() {
    local name="$1" want_rc="$2" want_text="$3" rc
    shift 3
    "$@" -v >"$work/out" 2>&1
    rc=$?
    if [[ $rc -ne $want_rc ]] || ! grep -qF -- "$want_text" "$work/out"; then
      echo "FAIL $name: exit $rc (want $want_rc), want \"$want_text\" in:"
      sed 's/^/    /' "$work/out" | tail -n 15
      failed=1
    else
      echo "ok   $name: exit $rc, \"$want_text\""
    fi
  }
  mail_message "$work/sent" "$MAIL_ALICE_ADDRESS" "$MAIL_BOB_ADDRESS" >/dev/null
  local a="$MAIL_ALICE_PASSWORD" bob="$MAIL_BOB_ADDRESS"
  row submission_wrong_password 67 '535 5.7.8' submit "$MAIL_SUBMISSION_URL" "$wrong" "$bob"
  row smtps_wrong_password 67 '535 5.7.8' submit "$MAIL_SMTPS_URL" "$wrong" "$bob"
  row imaps_wrong_password 67 'AUTHENTICATIONFAILED' fetch "$MAIL_CA_FILE" "$wrong" "$MAIL_IMAPS_URL"
  row imap_wrong_password 67 'AUTHENTICATIONFAILED' fetch "$MAIL_CA_FILE" "$wrong" "$MAIL_IMAP_URL"
  local wrong_ca=(--cacert "$MAIL_WRONG_CA_FILE")
  row submission_wrong_ca 60 'SSL certificate problem' submit "$MAIL_SUBMISSION_URL" "$a" "$bob" "${wrong_ca[@]}"
  row smtps_wrong_ca 60 'SSL certificate problem' submit "$MAIL_SMTPS_URL" "$a" "$bob" "${wrong_ca[@]}"
  row imaps_wrong_ca 60 'SSL certificate problem' fetch "$MAIL_WRONG_CA_FILE" "$MAIL_BOB_PASSWORD" "$MAIL_IMAPS_URL"
  row imap_starttls_wrong_ca 60 'SSL certificate problem' fetch "$MAIL_WRONG_CA_FILE" "$MAIL_BOB_PASSWORD" "$MAIL_IMAP_URL"
  row relay_to_another_domain 55 'Relay access denied' submit "$MAIL_SUBMISSION_URL" "$a" carol@elsewhere.example
  row unknown_user_of_the_domain 55 'User unknown' submit "$MAIL_SUBMISSION_URL" "$a" "carol@$MAIL_DOMAIN"
  row submission_without_auth 55 'Access denied' anonymous_submit
  row submission_without_tls 55 'Must issue a STARTTLS command first' plain_submit
  ((failed == 0)) || mail_fail "a refusal is missing"
}

# A correct login right after wrong ones is served at once, without the
# escalating penalty that would make each fault test wait.
case_no_login_penalty() {
  local n began took
  for n in 1 2 3 4; do
    curl -sS --cacert "$MAIL_CA_FILE" --user "$MAIL_BOB_USER:wrong-$n" \
      "$MAIL_IMAPS_URL/INBOX" -X NOOP 2>/dev/null && mail_fail "wrong password $n accepted"
  done
  began="$(date +%s%N)"
  curl -sS --cacert "$MAIL_CA_FILE" --user "$MAIL_BOB_USER:$MAIL_BOB_PASSWORD" \
    "$MAIL_IMAPS_URL/INBOX" -X NOOP >/dev/null || mail_fail "correct login refused"
  took=$((($(date +%s%N) - began) / 1000000))
  echo "correct login after four wrong ones: $took ms"
  ((took < 1500)) || mail_fail "the login waited $took ms"
}

# deliver puts a raw message into a mailbox as a delivery does: LF line ends,
# lines with leading dots and a lone dot arrive unchanged.
case_deliver() {
  local id="<deliver.$$.$RANDOM@elsewhere.example>" uid
  printf '%s\n' "Return-Path: <carol@elsewhere.example>" \
    "From: Carol <carol@elsewhere.example>" "To: $MAIL_BOB_ADDRESS" \
    "Subject: Delivered directly" "Message-ID: $id" "" \
    "..two dots" "." ".x" "last" >"$work/raw"
  "$servers" deliver "$MAIL_DIR" bob "$work/raw" || mail_fail "deliver"
  local file
  file="$("$servers" wait "$MAIL_DIR" bob "$id" 1)" || mail_fail "$id not in bob's Maildir"
  grep -qx "Delivered-To: $MAIL_BOB_ADDRESS" "$file" || mail_fail "no Delivered-To in $file"
  uid="$(mail_uid "$MAIL_IMAPS_URL" "$MAIL_BOB_USER" "$MAIL_BOB_PASSWORD" "$id")" ||
    mail_fail "IMAP finds no $id"
  diff <(mail_body <"$work/raw") \
    <(mail_fetch "$MAIL_IMAPS_URL" "$MAIL_BOB_USER" "$MAIL_BOB_PASSWORD" "$uid" | mail_body) ||
    mail_fail "the delivered body differs"
  "$servers" deliver "$MAIL_DIR" carol "$work/raw" 2>/dev/null && mail_fail "a mail for an unknown user"
  true
}

# fill delivers many mails quickly; every one is found by IMAP.
case_fill() {
  local count=300 began tag took found
  began="$(date +%s%N)"
  tag="$("$servers" fill "$MAIL_DIR" alice "$count")" || mail_fail "fill"
  took=$((($(date +%s%N) - began) / 1000000))
  echo "fill: $count mails in $took ms"
  found="$(curl -sS --cacert "$MAIL_CA_FILE" --user "$MAIL_ALICE_USER:$MAIL_ALICE_PASSWORD" \
    -X "UID SEARCH SUBJECT \"($tag)\"" "$MAIL_IMAPS_URL/INBOX" | tr -d '\r')"
  found=($(sed -n 's/^\* SEARCH//p' <<<"$found"))
  ((${#found[@]} == count)) || mail_fail "IMAP finds ${#found[@]} of $count filled mails"
  mail_fetch "$MAIL_IMAPS_URL" "$MAIL_ALICE_USER" "$MAIL_ALICE_PASSWORD" "${found[-1]}" |
    tr -d '\r' | grep -qx "Subject: Mail $count of $count ($tag)" || mail_fail "the last filled mail"
}

# The fault proxy drops a submission mid-message: nothing arrives; the next
# connection passes and the mail arrives once.
case_cut_proxy() {
  local port id
  id="$(mail_message "$work/sent" "$MAIL_ALICE_ADDRESS" "$MAIL_BOB_ADDRESS")"
  head -c 30000 /dev/zero | tr '\0' 'x' | fold -w 70 | sed 's/$/\r/' >>"$work/sent"
  coproc proxy { exec "$here/cut_proxy.py" "$MAIL_SUBMISSION_PORT" --cut-after 6000 --cuts 1 2>"$work/proxy.log"; }
  cleanups+=("kill $proxy_PID 2>/dev/null")
  read -r port <&"${proxy[0]}" || mail_fail "the proxy names no port"
  local url="smtp://$MAIL_HOST:$port"
  mail_send "$url" "$MAIL_ALICE_USER" "$MAIL_ALICE_PASSWORD" "$MAIL_ALICE_ADDRESS" \
    "$MAIL_BOB_ADDRESS" "$work/sent" 2>/dev/null && mail_fail "the cut send succeeded"
  grep -q 'connection 1 dropped after 6000 bytes' "$work/proxy.log" || mail_fail "no drop: $(cat "$work/proxy.log")"
  "$servers" wait "$MAIL_DIR" bob "$id" 1 >/dev/null 2>&1 && mail_fail "the cut mail arrived"
  mail_send "$url" "$MAIL_ALICE_USER" "$MAIL_ALICE_PASSWORD" "$MAIL_ALICE_ADDRESS" \
    "$MAIL_BOB_ADDRESS" "$work/sent" || mail_fail "the retry through the proxy"
  "$servers" wait "$MAIL_DIR" bob "$id" >/dev/null || mail_fail "the retried mail never arrived"
  local copies
  copies="$(grep -rlF "Message-ID: $id" "$MAIL_BOB_MAILDIR/new" "$MAIL_BOB_MAILDIR/cur" | wc -l)"
  ((copies == 1)) || mail_fail "$copies copies of $id"
}

# Two private instances started at once get their own ports and mailboxes;
# stop ends exactly its own daemons and leaves nothing running.
case_two_instances() {
  if ((EUID != 0)); then echo "needs root: skipped"; exit "$mail_skip"; fi
  local a b
  a="$(mktemp -d /tmp/qxm.XXXXXX)" b="$(mktemp -d /tmp/qxm.XXXXXX)"
  cleanups+=("'$servers' stop '$a' 2>/dev/null; '$servers' stop '$b' 2>/dev/null; rm -rf '$a' '$b'")
  "$servers" start "$a" & local pa=$!
  "$servers" start "$b" & local pb=$!
  wait "$pa" || mail_fail "the first instance does not start"
  wait "$pb" || mail_fail "the second instance does not start"
  local ports
  ports="$( (. "$a/servers.env"; echo "$MAIL_IMAPS_PORT $MAIL_IMAP_PORT $MAIL_SUBMISSION_PORT $MAIL_SMTPS_PORT"
             . "$b/servers.env"; echo "$MAIL_IMAPS_PORT $MAIL_IMAP_PORT $MAIL_SUBMISSION_PORT $MAIL_SMTPS_PORT") |
           tr ' ' '\n' | sort -u | wc -l)"
  ((ports == 8)) || mail_fail "the instances share ports"

  # A mail sent to instance A lands in A's mailbox only.
  . "$a/servers.env"
  local id
  id="$(mail_message "$work/sent" "$MAIL_ALICE_ADDRESS" "$MAIL_BOB_ADDRESS")"
  mail_send "smtp://$MAIL_HOST:$MAIL_SUBMISSION_PORT" "$MAIL_ALICE_USER" "$MAIL_ALICE_PASSWORD" \
    "$MAIL_ALICE_ADDRESS" "$MAIL_BOB_ADDRESS" "$work/sent" || mail_fail "send to A"
  "$servers" wait "$a" bob "$id" >/dev/null || mail_fail "the mail did not reach A"
  [[ -z "$(ls -A "$b/mail/bob/Maildir/new")" ]] || mail_fail "the mail reached B"

  # stop leaves alone whatever a pid file names that is not this instance's
  # daemon: another instance's master, an unrelated process.
  sleep 60 & local unrelated=$!
  cleanups+=("kill $unrelated 2>/dev/null")
  local impostor pids
  for pids in "$(cat "$a/queue/pid/master.pid") $(cat "$a/dv/master.pid")" "$unrelated $unrelated"; do
    impostor="$(mktemp -d /tmp/qxm.XXXXXX)"
    cleanups+=("rm -rf '$impostor'")
    mkdir -p "$impostor/queue/pid" "$impostor/dv"
    read -r postfix_pid dovecot_pid <<<"$pids"
    echo "$postfix_pid" >"$impostor/queue/pid/master.pid"
    echo "$dovecot_pid" >"$impostor/dv/master.pid"
    "$servers" stop "$impostor" 2>"$work/impostor.log" && mail_fail "stop accepted foreign pids $pids"
    grep -q 'left alone' "$work/impostor.log" || mail_fail "stop says: $(cat "$work/impostor.log")"
  done
  kill -0 "$unrelated" || mail_fail "stop ended an unrelated process"
  curl -sS --cacert "$MAIL_CA_FILE" --user "$MAIL_BOB_USER:$MAIL_BOB_PASSWORD" \
    "imaps://$MAIL_HOST:$MAIL_IMAPS_PORT/INBOX" -X NOOP >/dev/null || mail_fail "A no longer answers"

  "$servers" stop "$a" & pa=$!
  "$servers" stop "$b" & pb=$!
  wait "$pa" || mail_fail "stop A"
  wait "$pb" || mail_fail "stop B"
  # No daemon of either instance is left (so none holds its ports). Whether a
  # port can be bound again is not asked: another instance started by a
  # test running beside this one may take a freed port at once.
  local dir
  for dir in "$a" "$b"; do
    [[ -z "$("$servers" procs "$dir")" ]] || mail_fail "left running in $dir: $("$servers" procs "$dir")"
  done
  "$servers" stop "$a" || mail_fail "stopping a stopped instance"
}

case_name="${2:-}"
if ! declare -F "case_$case_name" >/dev/null; then
  echo "usage: smoke.sh PATHFILE CASE" >&2
  exit 2
fi
if [[ "$case_name" != two_instances ]]; then mail_load_env "$1"; fi
"case_$case_name"
echo "passed"
