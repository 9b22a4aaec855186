# SPDX-License-Identifier: GPL-3.0-or-later
# Helpers for shell tests that talk to the shared mail servers; source it.
#
#   mail_load_env PATHFILE      sources the servers.env named there, or skips
#   mail_message FILE FROM TO   writes a small mail, prints its Message-ID
#   mail_send URL USER PASSWORD FROM TO FILE [CURL-ARGS...]
#   mail_uid URL USER PASSWORD MESSAGE-ID   prints the mail's UID in INBOX
#   mail_fetch URL USER PASSWORD UID        prints the whole mail

mail_tools="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mail_skip=77

mail_load_env() {
  local pathfile="$1"
  if [[ ! -f "$pathfile" ]]; then
    echo "mail servers not started ($pathfile missing): skipped"
    exit "$mail_skip"
  fi
  # shellcheck disable=SC1090
  . "$(cat "$pathfile")"
  MAIL_SUBMISSION_URL="smtp://$MAIL_HOST:$MAIL_SUBMISSION_PORT"
  MAIL_SMTPS_URL="smtps://$MAIL_HOST:$MAIL_SMTPS_PORT"
  MAIL_IMAPS_URL="imaps://$MAIL_HOST:$MAIL_IMAPS_PORT"
  MAIL_IMAP_URL="imap://$MAIL_HOST:$MAIL_IMAP_PORT"
}

mail_fail() {
  echo "FAIL: $*" >&2
  exit 1
}

mail_message() {
  local file="$1" from="$2" to="$3" id
  id="<$(date +%s%N).$$.$RANDOM@$MAIL_DOMAIN>"
  printf '%s\r\n' "From: $from" "To: $to" "Subject: Probe $id" \
    "Date: $(date -R)" "Message-ID: $id" "MIME-Version: 1.0" \
    "Content-Type: text/plain; charset=UTF-8" "" \
    "First line of the probe." ".A line that starts with a dot." \
    "Last line." >"$file"
  echo "$id"
}

mail_send() {
  local url="$1" user="$2" password="$3" from="$4" to="$5" file="$6"
  shift 6
  curl -sS --ssl-reqd --cacert "$MAIL_CA_FILE" --user "$user:$password" \
    --mail-from "$from" --mail-rcpt "$to" --upload-file "$file" "$@" "$url"
}

mail_uid() {
  local url="$1" user="$2" password="$3" id="$4" found
  found="$(curl -sS --ssl-reqd --cacert "$MAIL_CA_FILE" --user "$user:$password" \
    -X "UID SEARCH HEADER Message-ID \"$id\"" "$url/INBOX")" || return
  found="$(tr -d '\r' <<<"$found" | sed -n 's/^\* SEARCH \([0-9]*\)$/\1/p')"
  [[ -n "$found" ]] || return 1
  echo "$found"
}

mail_fetch() {
  local url="$1" user="$2" password="$3" uid="$4"
  shift 4
  curl -sS --ssl-reqd --cacert "$MAIL_CA_FILE" --user "$user:$password" "$@" \
    "$url/INBOX;UID=$uid"
}

# The body of a mail (after the first empty line), line ends made LF.
mail_body() {
  tr -d '\r' | sed '1,/^$/d'
}
