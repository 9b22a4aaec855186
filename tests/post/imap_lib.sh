# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for the post office's tests against an IMAP server of tests/mail;
# source it after tests/mail/lib.sh and mail_load_env. Each test owns a folder
# of bob's: its mails are delivered into INBOX as any mail is, found by a
# header of their own, and moved there, so tests running at once never see
# each other's mails.
#
#   imap_folder NAME                  creates a new folder, prints its name
#   imap_deliver_into FOLDER FILE...  delivers the files, moves them there
#   imap_fill_into FOLDER N           N generated mails, moved there
#   imap_uids FOLDER [CRITERIA]       the UIDs (ALL, or e.g. UNSEEN)
#   imap_config FILE URL FOLDER [PASSWORD [CA]] [KEY=VALUE...]   a post.conf

imap_curl() {  # PATH COMMAND [CURL-ARGS...]
  curl -sS --ssl-reqd --cacert "$MAIL_CA_FILE" --user "$MAIL_BOB_USER:$MAIL_BOB_PASSWORD" \
    -X "$2" "${@:3}" "$MAIL_IMAPS_URL/$1"
}

# A command that changes folders, tried again while Dovecot refuses it for
# a lock that another test's command holds; the last refusal is shown.
imap_change() {  # PATH COMMAND
  local try
  for try in 1 2 3 4 5; do
    imap_curl "$1" "$2" -v >/dev/null 2>"$work/imap_change.log" && return 0
    sleep 0.3
  done
  grep '^< [A-Z][0-9]* \(NO\|BAD\)' "$work/imap_change.log" >&2
  return 1
}

imap_folder() {
  local name="Qx-$1-$$-$RANDOM"
  # A CREATE that went through although curl saw it fail is fine: the
  # name is this test's own.
  imap_change "" "CREATE $name" || grep -q ALREADYEXISTS "$work/imap_change.log" ||
    mail_fail "cannot create folder $name"
  echo "$name"
}

imap_search() {  # FOLDER CRITERIA: the UIDs found, as a set for a command
  imap_curl "$1" "UID SEARCH $2" | tr -d '\r' | sed -n 's/^\* SEARCH //p' | tr ' ' ','
}

imap_move_found() {  # CRITERIA FOLDER EXPECTED
  local found count
  for _ in $(seq 1 100); do
    found="$(imap_search INBOX "$1")"
    count=$(tr ',' '\n' <<<"$found" | grep -c . || true)
    ((count >= $3)) && break
    sleep 0.1
  done
  ((count == $3)) || mail_fail "$count of $3 mails arrived in INBOX ($1)"
  # In parts: curl takes a limited amount of untagged replies per command.
  local part
  while read -r part; do
    imap_change INBOX "UID MOVE $part $2" || mail_fail "cannot move mails to $2"
  done < <(tr ',' '\n' <<<"$found" | paste -sd ',,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,,\n')
}

imap_deliver_into() {
  local folder="$1" file tagged n=0
  shift
  for file in "$@"; do
    tagged="$(mktemp)"
    # A header of the test's own, in the file's own line ends.
    if grep -q $'\r$' "$file"; then printf 'X-Qx-Folder: %s\r\n' "$folder"; else
      printf 'X-Qx-Folder: %s\n' "$folder"; fi >"$tagged"
    cat "$file" >>"$tagged"
    "$mail_tools/servers" deliver "$MAIL_DIR" bob "$tagged" || mail_fail "delivery of $file"
    rm -f "$tagged"
    n=$((n + 1))
  done
  imap_move_found "HEADER X-Qx-Folder \"$folder\"" "$folder" "$n"
}

imap_fill_into() {
  local tag
  tag="$("$mail_tools/servers" fill "$MAIL_DIR" bob "$2")" || mail_fail "fill"
  imap_move_found "SUBJECT \"($tag)\"" "$1" "$2"
}

imap_uids() {
  imap_search "$1" "${2:-ALL}" | tr ',' ' '
}

imap_config() {
  local file="$1" url="$2" folder="$3" password="${4:-$MAIL_BOB_PASSWORD}" ca="${5:-$MAIL_CA_FILE}"
  shift 5 2>/dev/null || shift $#
  mkdir -p "$(dirname "$file")"
  {
    echo "[imap]"
    echo "url = $url/"
    echo "folder = $folder"
    echo "user = $MAIL_BOB_USER"
    echo "password_command = echo '$password'"
    echo "ca_file = $ca"
    local pair
    for pair in "$@"; do echo "${pair%%=*} = ${pair#*=}"; done
  } >"$file"
}
