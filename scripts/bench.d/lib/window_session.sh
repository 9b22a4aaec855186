# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the bench entries that watch quorax in its window on a private
# Xvfb display. Sourced twice: by the entry (PrepareWindowDrive) and by the
# measure script that runs under Xvfb (the other functions).

# Checks the X tools, makes $work with a fresh drive C holding the sample
# mail as C:\MAIL\PARTIE.TXT, and removes $work at exit.
PrepareWindowDrive() {
  local tool
  for tool in Xvfb xwd xdotool; do
    command -v "$tool" >/dev/null || { echo "$tool missing (apt-get install xvfb x11-apps xdotool)"; exit 1; }
  done
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  "$QX_BIN/qrxsetup" --create-drive "$work/drive" >/dev/null
  mkdir -p "$work/drive/MAIL"
  cp "$(dirname "${BASH_SOURCE[0]}")/../../../share/quorax/sample_game_mail.txt" \
    "$work/drive/MAIL/PARTIE.TXT"
}

# Starts quorax on the sample mail of drive $1/drive and waits for its
# window: sets $quorax (the pid) and $id (the window).
StartQuoraxWindow() {
  unset QUORAX_PC XDG_RUNTIME_DIR
  QUORAX_DRIVE_C="$1/drive" "$QX_BIN/quorax" 'C:\MAIL\PARTIE.TXT' 2>"$1/err" &
  quorax=$!
  id=""
  for _ in $(seq 100); do
    id=$(xdotool search --onlyvisible --name '^QUORAX$' 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    sleep 0.1
  done
  [ -n "$id" ] || { echo "no window"; kill "$quorax"; exit 1; }
}

# The pid of quorax's child (empty when it has none).
QuoraxChild() {
  cat "/proc/$quorax/task/$quorax/children" 2>/dev/null | awk '{print $1}'
}

# Waits for quorax's companion to start: sets $child.
WaitForCompanion() {
  child=""
  for _ in $(seq 100); do
    child=$(QuoraxChild)
    [ -n "$child" ] && break
    sleep 0.1
  done
  [ -n "$child" ] || { echo "no companion"; kill "$quorax"; exit 1; }
}

# The CPU time process $1 has used so far, in nanoseconds.
CpuNs() {
  awk '{print $1}' "/proc/$1/schedstat"
}
