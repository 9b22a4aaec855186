#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Without a display every program that opens the window ends with exit code
# 1 and exactly one German line on standard error, which names what was
# tried (X11 by DISPLAY, Wayland by WAYLAND_DISPLAY); nothing the display
# libraries say comes before it, and nothing goes to standard output.
#
#   no_display.sh BIN_DIR
set -u
bin=$(cd "$1" && pwd)
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/run" && chmod 700 "$tmp/run"
failed=0

# The environment besides the empty home, then the line's end after the
# program's "... braucht ein Fenster, aber keine grafische Oberfläche".
cases=(
  "-u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR|: weder X11 (DISPLAY) noch Wayland (WAYLAND_DISPLAY) ist gesetzt."
  "-u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR=$tmp/run|: weder X11 (DISPLAY) noch Wayland (WAYLAND_DISPLAY) ist gesetzt."
  "-u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR DISPLAY=:97| erreichbar: X11 (DISPLAY=:97) antwortet nicht, Wayland (WAYLAND_DISPLAY) ist nicht gesetzt."
  "-u DISPLAY XDG_RUNTIME_DIR=$tmp/run WAYLAND_DISPLAY=wayland-97| erreichbar: X11 (DISPLAY) ist nicht gesetzt, Wayland (WAYLAND_DISPLAY=wayland-97) antwortet nicht."
)
# Each program as a user starts it, and the start of its line.
programs=(
  "quorax C:\\MAIL\\PARTIE.TXT|QUORAX"
  "qxpost|qxpost"
)
for program in "${programs[@]}"; do
  command=${program%%|*}
  who=${program#*|}
  for case in "${cases[@]}"; do
    environment=${case%%|*}
    want="$who braucht ein Fenster, aber keine grafische Oberfläche${case#*|}"
    # shellcheck disable=SC2086 # the environment is words for env
    env -u QUORAX_PC -u SDL_VIDEODRIVER $environment HOME="$tmp/home" \
      XDG_CONFIG_HOME="$tmp/home/config" XDG_DATA_HOME="$tmp/home/data" \
      "$bin/"$command >"$tmp/out" 2>"$tmp/err" </dev/null
    rc=$?
    if ((rc != 1)) || [[ -s "$tmp/out" ]] || [[ "$(cat "$tmp/err")" != "$want" ]]; then
      echo "FAIL: $command with $environment: exit $rc (want 1)"
      echo "--- want on stderr"; echo "$want"
      echo "--- stderr"; cat "$tmp/err"; echo "--- stdout"; cat "$tmp/out"
      failed=1
    fi
  done
done
((failed == 0)) && echo "no_display: every program says it in one line"
exit "$failed"
