#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# -h, --help and --version are answered by every program given (paths)
# before anything else: exit 0, the answer on standard output, nothing on
# standard error, no file made or read: the machine file that QUORAX_PC
# names does not exist, the drive C does not exist, and the home,
# configuration and run-time folders stay empty. An unknown option is a
# wrong call: exit 2, one line on standard error in the same form for all.
set -u
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/home" "$tmp/cwd"
failed=0
for program in "$@"; do
  name="$(basename "$program")"
  for option in --help -h --version -x --frob; do
    case "$option" in
      --help | -h) want='^Aufruf: ' want_rc=0 ;;
      --version) want="^$name \\(Quorax\\) [0-9]+\\.[0-9]+\\.[0-9]+$" want_rc=0 ;;
      *) want="^$name: Unbekannte Option: $option \\($name --help zeigt den Aufruf\\)$" want_rc=2 ;;
    esac
    (cd "$tmp/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$tmp/home" \
      XDG_CONFIG_HOME="$tmp/home/config" XDG_DATA_HOME="$tmp/home/data" \
      XDG_RUNTIME_DIR="$tmp/home/run" TMPDIR="$tmp/home/tmp" \
      QUORAX_PC="$tmp/no_machine" QUORAX_DRIVE_C="$tmp/no_drive" \
      "$program" "$option" >"$tmp/out" 2>"$tmp/err" </dev/null)
    rc=$?
    left="$(find "$tmp/home" "$tmp/cwd" -mindepth 1 | head -n 3)"
    if ((want_rc == 0)); then
      answer="$tmp/out" silent="$tmp/err"
    else
      answer="$tmp/err" silent="$tmp/out"
    fi
    if ((rc != want_rc)) || [[ -s "$silent" ]] || [[ -n "$left" ]] ||
      ! grep -Eq "$want" "$answer" || ((want_rc != 0 && $(wc -l <"$answer") != 1)); then
      echo "FAIL: $name $option: exit $rc, left: ${left:-nothing}"
      echo "--- stdout"; cat "$tmp/out"; echo "--- stderr"; cat "$tmp/err"
      failed=1
    fi
    if [[ -e "$tmp/no_machine" || -e "$tmp/no_drive" ]]; then
      echo "FAIL: $name $option made the machine file or drive C"
      failed=1
    fi
  done
done
# -h is --help.
for program in "$@"; do
  if ! cmp -s <("$program" -h) <("$program" --help); then
    echo "FAIL: $(basename "$program") -h is not --help"
    failed=1
  fi
done
# The text is German in UTF-8 on the console (code page 437 inside).
if ! "$1" --version | grep -q 'dürfen'; then
  echo "FAIL: $1 --version is not converted to UTF-8"
  failed=1
fi
exit "$failed"
