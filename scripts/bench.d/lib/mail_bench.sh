# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the bench entries that fetch mail: a work folder, the mail
# servers of tests/mail on loopback, qxpost's post.conf for them, a folder
# on ext4 for what the programs write, wall-clock times and the verdict
# against a goal. Sourced by the entry.

mail_bench_lib="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
servers="$mail_bench_lib/../../../tests/mail/servers"
big_maildir="$mail_bench_lib/../../../tests/post/big_maildir.py"

# Makes $work (short: the servers' sockets live in it) and $scratch, a
# folder on ext4 inside it or beside it; stops the servers and removes both
# at exit. $scratch_fs names the file system of $scratch.
MailBenchWork() {  # [SIZE of an ext4 image, should no folder be on ext4]
  work="$(mktemp -d /tmp/qxb.XXXXXX)"
  chmod 755 "$work"  # the daemons reach their files inside
  trap MailBenchCleanup EXIT
  scratch=""
  local base
  for base in "$work" /var/tmp "$QX_BIN/.."; do
    if [[ "$(findmnt -no FSTYPE --target "$base")" == ext4 ]]; then
      scratch="$(mktemp -d "$base/qxb-scratch.XXXXXX")"
      break
    fi
  done
  # Else an ext4 image of its own, sparse, mounted inside $work.
  if [[ -z "$scratch" ]]; then
    mkdir "$work/ext4"
    truncate -s "${1:-4G}" "$work/ext4.img"
    if mkfs.ext4 -q -F "$work/ext4.img" >/dev/null 2>&1 && mount -o loop "$work/ext4.img" "$work/ext4"; then
      scratch="$work/ext4"
    else
      echo "no folder on ext4 and no ext4 image could be mounted; writing to $work" >&2
      rm -f "$work/ext4.img"
      scratch="$work/ext4"
    fi
  fi
  # shellcheck disable=SC2034  # for the entry's output
  scratch_fs="$(findmnt -no FSTYPE --target "$scratch")"
}

MailBenchCleanup() {
  if [[ -f "$work/srv/servers.env" ]]; then "$servers" stop "$work/srv" >/dev/null 2>&1 || true; fi
  if mountpoint -q "$work/ext4" 2>/dev/null; then umount "$work/ext4"; fi
  [[ "$scratch" == "$work"/* ]] || rm -rf "$scratch"
  rm -rf "$work"
}

# Starts Dovecot and Postfix in $work/srv and loads their MAIL_* values;
# sets $url and $login for curl, and writes the post.conf of bob's INBOX
# that XDG_CONFIG_HOME now finds.
MailBenchServers() {
  "$servers" start "$work/srv" >"$work/start.log" 2>&1 ||
    { cat "$work/start.log"; echo "mail servers do not start (root needed)"; exit 1; }
  # shellcheck disable=SC1091
  . "$work/srv/servers.env"
  url="imaps://$MAIL_HOST:$MAIL_IMAPS_PORT"
  login="$MAIL_BOB_USER:$MAIL_BOB_PASSWORD"
  mkdir -p "$work/config/quorax"
  cat >"$work/config/quorax/post.conf" <<CONF
[imap]
url = $url/
user = $MAIL_BOB_USER
password_command = echo '$MAIL_BOB_PASSWORD'
ca_file = $MAIL_CA_FILE
CONF
  export XDG_CONFIG_HOME="$work/config"
}

# Writes COUNT mails, GAMES of them game mails, straight into bob's INBOX
# (tests/post/big_maildir.py; OPTIONS go to it) and prints the Message-IDs
# of the game mails into FILE; the server has seen them when it returns,
# and $messages says how many INBOX holds.
MailBenchFill() {  # FILE COUNT GAMES [OPTIONS...]
  python3 "$big_maildir" "$MAIL_BOB_MAILDIR" "${@:2}" >"$1"
  chown -R mail:mail "$MAIL_BOB_MAILDIR"
  messages="$(curl -sS --cacert "$MAIL_CA_FILE" -u "$login" "$url/" -X 'STATUS INBOX (MESSAGES)' |
    tr -d '\r' | sed -n 's/.*MESSAGES \([0-9]*\).*/\1/p')"
  [[ -n "$messages" ]] || { echo "the server does not answer STATUS"; exit 1; }
}

# Runs COMMAND with its output into OUT; prints its wall-clock seconds.
Seconds() {  # OUT COMMAND...
  local out=$1 start end
  shift
  start=${EPOCHREALTIME/,/.}
  "$@" >"$out" 2>&1 || { echo "failed: $* ($(tail -n 3 "$out"))" >&2; return 1; }
  end=${EPOCHREALTIME/,/.}
  awk -v a="$end" -v b="$start" 'BEGIN { printf "%.3f\n", a - b }'
}

# A fresh drive C for qxpost: only its store folder.
FreshDrive() {  # DIR
  mkdir -p "$1/XP/POST"
}

# The bytes Dovecot sent to bob's IMAP sessions that logged in after byte
# OFFSET of its log ("out=" of each session's logout line), once every such
# session has ended.
ServerBytesOut() {  # OFFSET
  python3 - "$MAIL_DOVECOT_LOG" "$1" <<'PY'
import re, sys, time
path, offset = sys.argv[1], int(sys.argv[2])
end = time.monotonic() + 20
while True:
    with open(path, errors="replace") as log:
        log.seek(offset)
        text = log.read()
    logins = set(re.findall(r"Login: user=<bob>.*session=<([^>]+)>", text))
    out = {s: int(n) for s, n in re.findall(r"imap\(bob\)<\d+><([^>]+)>: .*Disconnected.* out=(\d+)", text)}
    if logins and logins <= out.keys():
        print(sum(out[s] for s in logins))
        break
    if time.monotonic() > end:
        sys.exit(f"{len(logins - out.keys())} of {len(logins)} IMAP sessions logged no end")
    time.sleep(0.05)
PY
}

# The median of the rounds' VALUEs against the goal "at most GOAL", with ok
# or FAIL; returns 1 when the goal is missed.
Verdict() {  # LABEL UNIT GOAL VALUE...
  python3 - "$@" <<'PY'
import statistics, sys
label, unit, goal, *values = sys.argv[1:]
median = statistics.median(float(v) for v in values)
ok = median <= float(goal)
rounds = f"median of {len(values)} rounds" if len(values) > 1 else "1 round"
print(f"{label}: {median:.2f}{unit}, {rounds} ({', '.join(values)});"
      f" goal <= {goal}{unit}: {'ok' if ok else 'FAIL'}")
sys.exit(0 if ok else 1)
PY
}

# VALUE over REFERENCE, to two places.
Ratio() {  # VALUE REFERENCE
  awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f\n", a / b }'
}
