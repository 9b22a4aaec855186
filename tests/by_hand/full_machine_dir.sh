#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# A program that makes the machine file in a directory without room for it
# ends with one clear message and exit code 1 (not SIGBUS at its first
# drawing) and leaves nothing there. Needs a small tmpfs, so root: skipped
# (77) where it cannot be mounted. Usage: full_machine_dir.sh BIN_DIR
set -u
bin=$1
full=$(mktemp -d "${TMPDIR:-/tmp}/qx-full.XXXXXX") || exit 1
if ! mount -t tmpfs -o size=64k,mode=0700 qx-full "$full" 2>/dev/null; then
  rmdir "$full"
  echo "full_machine_dir: cannot mount a tmpfs here, skipping" >&2
  exit 77
fi
trap 'umount "$full"; rmdir "$full"' EXIT
status=0
for command in "quorax C:\\MAIL\\PARTIE.TXT" "qxdrive -"; do
  for variable in XDG_RUNTIME_DIR TMPDIR; do
    program=${command%% *}
    out=$(echo wait | env -u XDG_RUNTIME_DIR -u QUORAX_PC -u DISPLAY -u WAYLAND_DISPLAY \
          "$variable=$full" "$bin/$program" "${command#* }" 2>&1)
    rc=$?
    if [ $rc -ne 1 ] || ! echo "$out" | grep -q "^Kein Platz für die Maschinendatei in $full: .* Bytes nötig"; then
      echo "FAILED: $program with a full \$$variable: exit $rc, output: $out" >&2
      status=1
    fi
    if [ -n "$(ls -A "$full")" ]; then
      echo "FAILED: $program left files in the full directory:" >&2
      ls -la "$full" >&2
      status=1
    fi
  done
done
exit $status
