#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The manual pages: groff and man read them without a warning; each has
# every section a user looks for, and names every option its program's
# --help lists; qxpost's names every command.
# Usage: man_pages.sh MAN_DIR BIN_DIR
set -u
man_dir="$1"
bin="$2"
if ! command -v groff >/dev/null; then
  echo "no groff here"
  exit 77
fi
export LC_ALL=C.UTF-8 MANWIDTH=80
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
sections=(NAME ÜBERSICHT BESCHREIBUNG OPTIONEN UMGEBUNG DATEIEN EXIT-STATUS BEISPIELE "SIEHE AUCH")
# An option as the page's source spells it: --create-drive as \-\-create\-drive.
troff_option() { printf '%s' "$1" | sed 's/-/\\-/g'; }

for page in "$man_dir"/*.1; do
  name="$(basename "$page" .1)"
  warnings="$(groff -man -ww -z -K utf8 "$page" 2>&1)"
  [[ -z "$warnings" ]] || fail "$name: groff: $warnings"
  if command -v man >/dev/null; then
    warnings="$(man --warnings=all -l "$page" 2>&1 >/dev/null)"
    [[ -z "$warnings" ]] || fail "$name: man: $warnings"
  fi
  for section in "${sections[@]}"; do
    grep -qx "\\.SH \"\\?$section\"\\?" "$page" || fail "$name: no section $section"
  done
  # Every option of the help, -h among them.
  "$bin/$name" --help >"$tmp/help" 2>/dev/null || fail "$name --help"
  for option in $(grep -oE -- '(^|[ [])--?[a-z][a-z-]*' "$tmp/help" | grep -oE -- '-.*' | sort -u); do
    grep -qF -- "$(troff_option "$option")" "$page" || fail "$name: the page does not name $option"
  done
done

# qxpost: each command of its help (the lines "  WORD ...") has an entry
# of its own (a .TP whose tag starts with the word).
commands="$("$bin/qxpost" --help | grep -oE '^  [a-z]+ ' | tr -d ' ')"
[[ -n "$commands" ]] || fail "no commands in qxpost --help"
tags="$(awk '/^\.TP$/ { getline; print }' "$man_dir/qxpost.1")"
for command in $commands; do
  grep -qE "^\\.B[IR]? $command( |\$)" <<<"$tags" || fail "qxpost: the page does not describe $command"
done
exit "$failed"
