#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A relative XDG_* value is ignored, as the base-directory rules say, by
# every program that uses one: the machine file goes to TMPDIR instead of
# XDG_RUNTIME_DIR, drive C and post.conf lie under $HOME. Each relative
# directory exists in the working directory, so that using it would work.
# Usage: xdg_dirs.sh BIN_DIR
set -u
bin="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}
mkdir -p "$tmp/cwd/run" "$tmp/cwd/data" "$tmp/cwd/conf/quorax" "$tmp/home/.config/quorax" "$tmp/tmp"
cd "$tmp/cwd" || exit 1
printf 'bogus = 1\n' | tee conf/quorax/post.conf >"$tmp/home/.config/quorax/post.conf"
export HOME="$tmp/home"
unset QUORAX_PC QUORAX_DRIVE_C

# The machine file: QUORAX_PC as a program on the machine sees it.
machine_dir() {  # XDG_RUNTIME_DIR TMPDIR
  printf 'run sh -c "echo $QUORAX_PC >%s/pc"\nwait\n' "$tmp" |
    XDG_RUNTIME_DIR="$1" TMPDIR="$2" "$bin/qxdrive" - 2>/dev/null || fail "qxdrive with $1 $2"
  dirname "$(cat "$tmp/pc")"
}
[[ "$(machine_dir "$tmp/cwd/run" "$tmp/tmp")" == "$tmp/cwd/run" ]] || fail "an absolute XDG_RUNTIME_DIR is not taken"
[[ "$(machine_dir run "$tmp/tmp")" == "$tmp/tmp" ]] || fail "a relative XDG_RUNTIME_DIR is taken"
[[ "$(machine_dir run tmp)" == /tmp ]] || fail "a relative TMPDIR is taken"

# Drive C: the run-time error names the default under $HOME.
XDG_DATA_HOME=data "$bin/qrxsetup" --address a@b --name x 2>"$tmp/err" >/dev/null
grep -q "Pfad nicht gefunden ($tmp/home/.local/share/quorax/drive_c)" "$tmp/err" ||
  fail "a relative XDG_DATA_HOME: $(cat "$tmp/err")"

# post.conf: the refusal names the file read.
XDG_CONFIG_HOME=conf "$bin/qxpost" list 2>"$tmp/err"
grep -q "^qxpost: Konfiguration: $tmp/home/.config/quorax/post.conf Zeile 1" "$tmp/err" ||
  fail "a relative XDG_CONFIG_HOME: $(cat "$tmp/err")"
exit "$failed"
