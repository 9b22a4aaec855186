#!/bin/sh
# Runs a command on a private Xvfb display (24-bit, black root window).
# Exit code 77 (skipped) when Xvfb, xvfb-run or xwd is not installed
# (Debian packages xvfb, xauth, x11-apps).
for tool in Xvfb xvfb-run xauth xwd; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run_under_xvfb: $tool not installed, skipping" >&2
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 1024x768x24 -br -nolisten tcp" "$@"
