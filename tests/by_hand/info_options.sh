#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# --help and --version, as the only argument, are answered by every program
# given (paths) before anything else: exit 0, the answer on standard output,
# nothing on standard error, no file made or read: the machine file that
# QUORAX_PC names does not exist, the drive C does not exist, and the home,
# configuration and run-time folders stay empty.
set -u
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/home" "$tmp/cwd"
failed=0
for program in "$@"; do
  name="$(basename "$program")"
  for option in --help --version; do
    case "$option" in
      --help) want='^Aufruf: ' ;;
      --version) want="^$name \\(Quorax\\) [0-9]+\\.[0-9]+\\.[0-9]+$" ;;
    esac
    (cd "$tmp/cwd" && env -u DISPLAY -u WAYLAND_DISPLAY HOME="$tmp/home" \
      XDG_CONFIG_HOME="$tmp/home/config" XDG_DATA_HOME="$tmp/home/data" \
      XDG_RUNTIME_DIR="$tmp/home/run" TMPDIR="$tmp/home/tmp" \
      QUORAX_PC="$tmp/no_machine" QUORAX_DRIVE_C="$tmp/no_drive" \
      "$program" "$option" >"$tmp/out" 2>"$tmp/err" </dev/null)
    rc=$?
    left="$(find "$tmp/home" "$tmp/cwd" -mindepth 1 | head -n 3)"
    if ((rc != 0)) || [[ -s "$tmp/err" ]] || [[ -n "$left" ]] ||
      ! head -n 1 "$tmp/out" | grep -Eq "$want"; then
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
# The text is German in UTF-8 on the console (code page 437 inside).
if ! "$1" --version | grep -q 'dürfen'; then
  echo "FAIL: $1 --version is not converted to UTF-8"
  failed=1
fi
exit "$failed"
