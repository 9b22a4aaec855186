#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts and stops the one mail-server instance that the tests requiring the
# ctest fixture "mail_servers" share. PATHFILE receives the path of its
# servers.env.
#
#   fixture.sh up PATHFILE     exit 77 (skip) when not root and it cannot run
#   fixture.sh down PATHFILE   fails when a daemon of it is left running
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
servers="$here/servers"
skip=77

show_logs() {
  local dir="$1" log
  for log in "$dir/dovecot.log" "$dir/postfix.log"; do
    if [[ -f "$log" ]]; then
      echo "--- $log"
      tail -n 20 "$log"
    fi
  done
}

up() {
  local pathfile="$1" dir
  if [[ -f "$pathfile" ]]; then
    # An earlier run ended without its cleanup: its servers go first.
    dir="$(dirname "$(cat "$pathfile")")"
    "$servers" stop "$dir" && rm -rf "$dir"
    rm -f "$pathfile"
  fi
  dir="$(mktemp -d /tmp/qxm.XXXXXX)"
  if ! "$servers" start "$dir"; then
    "$servers" stop "$dir" || true
    if ((EUID != 0)); then
      echo "mail servers cannot run without root here: skipped"
      rm -rf "$dir"
      exit "$skip"
    fi
    show_logs "$dir"
    exit 1
  fi
  echo "$dir/servers.env" >"$pathfile"
  cat "$dir/servers.env"
}

down() {
  local pathfile="$1" dir left
  if [[ ! -f "$pathfile" ]]; then
    echo "no mail servers were started"
    return
  fi
  dir="$(dirname "$(cat "$pathfile")")"
  rm -f "$pathfile"
  "$servers" stop "$dir"
  left="$("$servers" procs "$dir")"
  if [[ -n "$left" ]]; then
    echo "still running after stop:"
    echo "$left"
    exit 1
  fi
  rm -rf "$dir"
}

case "${1:-}" in
  up) up "$2" ;;
  down) down "$2" ;;
  *) echo "usage: fixture.sh up|down PATHFILE" >&2; exit 2 ;;
esac
