#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs one session script on a fresh drive C: run_qxd.sh BIN_DIR SCRIPT.
# The output directory (screenshots, FAIL-<line>.png) is kept when the
# script fails, or always with QXD_KEEP=1.
set -u
bin=$1
script=$2
tmp=$(mktemp -d "${TMPDIR:-/tmp}/qxd.XXXXXX") || exit 1

if ! "$bin/qrxsetup" --create-drive "$tmp/drive" >"$tmp/setup.log" 2>&1; then
  echo "run_qxd: qrxsetup --create-drive failed:" >&2
  cat "$tmp/setup.log" >&2
  echo "run_qxd: kept $tmp" >&2
  exit 1
fi

"$bin/qxdrive" --drive-c "$tmp/drive" --out "$tmp/out" "$script"
rc=$?
if [ "$rc" -ne 0 ] || [ "${QXD_KEEP:-0}" = 1 ]; then
  echo "run_qxd: output kept in $tmp/out" >&2
else
  rm -rf "$tmp"
fi
exit "$rc"
