#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private Xvfb display (24-bit, black root window).
# The server picks a free display number itself (-displayfd), so runs side by
# side never share a display or end each other's server, as two xvfb-run -a
# started at once can. It never resets between clients (-noreset): a client
# that connects while the server resets after the last one left is refused.
# Exit code 77 (skipped) when Xvfb or xwd is not installed (Debian packages
# xvfb, x11-apps).
for tool in Xvfb xwd; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run_under_xvfb: $tool not installed, skipping" >&2
    exit 77
  fi
done
dir=$(mktemp -d "${TMPDIR:-/tmp}/qx-xvfb.XXXXXX") || exit 1
mkfifo "$dir/display" || exit 1
Xvfb -displayfd 3 -screen 0 1024x768x24 -br -noreset -nolisten tcp 3>"$dir/display" \
  >"$dir/log" 2>&1 &
server=$!
read -r number <"$dir/display"
if [ -z "$number" ]; then
  echo "run_under_xvfb: Xvfb did not start:" >&2
  cat "$dir/log" >&2
  rm -rf "$dir"
  exit 1
fi
DISPLAY=":$number" "$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit $status
