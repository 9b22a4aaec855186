#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the .deb of a build tree, checks it with lintian, installs it,
# plays the sample game with the installed programs headless and removes it
# again.
#
#   deb_install.sh BUILD_DIR SOURCE_DIR
#
# lintian --pedantic may find nothing but information: each error or
# warning fails, and a tag that stands for a choice is overridden in the
# package with its reason (share/lintian/). With QX_HARDENED=1 the packaged
# programs are checked to be hardened too (hardening_check.sh).
# As root the package goes into the machine (dpkg -i, then dpkg --purge)
# and afterwards none of its files may be left; a quorax package already
# installed is left alone (the test is skipped). Otherwise it is unpacked
# into a scratch root, where the programs find each other the same way.
#   QX_DEB_SCRATCH=1   the scratch root also as root
set -euo pipefail

build="$(cd "$1" && pwd)"
src="$(cd "$2" && pwd)"
tmp="$(mktemp -d)"
installed=0
real=0
if ((EUID == 0)) && [[ "${QX_DEB_SCRATCH:-0}" != 1 ]]; then real=1; fi
cleanup() {
  if ((installed)); then dpkg --purge quorax >/dev/null 2>&1 || true; fi
  rm -rf "$tmp"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}
# Runs dpkg with the given arguments, its output in $tmp/dpkg.log; while
# another dpkg or apt holds the database's lock it waits, up to a minute.
dpkg_waiting() {
  local try
  for try in $(seq 60); do
    dpkg "$@" >"$tmp/dpkg.log" 2>&1 && return 0
    grep -q 'lock' "$tmp/dpkg.log" || return 1
    sleep 1
  done
  return 1
}

for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIP: $tool is missing (packages dpkg-dev, lintian)"
    exit 77
  fi
done

echo "== cpack -G DEB"
(cd "$tmp" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.log" 2>&1) ||
  { cat "$tmp/cpack.log"; fail "cpack"; }
deb="$(find "$tmp/pkg" -maxdepth 1 -name 'quorax_*.deb' | head -n 1)"
[[ -n "$deb" ]] || fail "no quorax_*.deb in $tmp/pkg"
echo "$deb"
dpkg-deb --field "$deb"

echo "== lintian --pedantic"
# Run as root it says on standard error that it should not be; the rest of
# what it says there stays.
lintian --pedantic --fail-on error,warning "$deb" 2> >(grep -v 'root privileges' >&2) ||
  fail "lintian found errors or warnings"

# What the package holds and what it depends on.
dpkg-deb --contents "$deb" | awk '{print $6}' | sed 's|^\./|/|' >"$tmp/contents"
for path in /usr/games/quorax /usr/games/qrxsetup /usr/games/qxpost /usr/games/qxpgn \
  /usr/libexec/quorax/qxboard /usr/libexec/quorax/qxstart \
  /usr/share/quorax/quorax.pal /usr/share/quorax/quorax.pic \
  /usr/share/quorax/sample_game_mail.txt \
  /usr/share/applications/org.quorax.quorax.desktop \
  /usr/share/metainfo/org.quorax.quorax.metainfo.xml \
  /usr/share/icons/hicolor/scalable/apps/org.quorax.quorax.svg \
  /usr/share/icons/hicolor/48x48/apps/org.quorax.quorax.png \
  /usr/share/man/man1/quorax.1.gz /usr/share/doc/quorax/copyright \
  /usr/share/doc/quorax/changelog.gz /usr/lib/systemd/user/quorax-post.service; do
  grep -qx "$path" "$tmp/contents" || fail "the package lacks $path"
done
# The user service starts the packaged qxpost.
exec_start="$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/lib/systemd/user/quorax-post.service |
  sed -n 's/^ExecStart=//p')"
[[ "$exec_start" == "/usr/games/qxpost watch" ]] || fail "the service starts '$exec_start'"
for path in /usr/games/qxboard /usr/games/qxstart /usr/bin/qxboard /usr/bin/qxstart; do
  if grep -qx "$path" "$tmp/contents"; then fail "$path is on PATH"; fi
done
depends="$(dpkg-deb --field "$deb" Depends)"
echo "Depends: $depends"
for library in libsdl2 libgmime-3.0 libcurl libinih libstdc++6 libc6; do
  [[ "$depends" == *"$library"* ]] || fail "Depends names no $library"
done

if ((real)); then
  if dpkg-query -W -f='${Status}' quorax 2>/dev/null | grep -q 'install ok installed'; then
    echo "SKIP: a quorax package is installed on this machine already"
    exit 77
  fi
  echo "== dpkg -i"
  dpkg_waiting -i "$deb" || { cat "$tmp/dpkg.log"; fail "dpkg -i"; }
  installed=1
  root=""
else
  echo "== unpacked into a scratch root (not a real install)"
  root="$tmp/root"
  dpkg-deb -x "$deb" "$root"
fi
bin="$root/usr/games"
if [[ "${QX_HARDENED:-0}" == 1 ]]; then
  mapfile -t programs < <(grep -E '^/usr/(games|libexec/quorax)/.' "$tmp/contents" | sed "s|^|$root|")
  "$src/tests/packaging/hardening_check.sh" "${programs[@]}" ||
    fail "the packaged programs are not hardened"
fi

# Read whole before it is looked at: a reader that stops at the first line
# would end the program by SIGPIPE halfway through its text.
version=$("$bin/quorax" --version) || fail "quorax --version"
[[ "$version" == "quorax (Quorax) "* ]] || fail "quorax --version"
"$src/tests/by_hand/info_options.sh" "$bin/quorax" "$bin/qrxsetup" \
  "$bin/qxpost" "$bin/qxpgn" "$bin/qxdrive" "$root/usr/libexec/quorax/qxboard" \
  "$root/usr/libexec/quorax/qxstart" || fail "--help/--version of the installed programs"
if ((real)) && command -v man >/dev/null; then
  for page in quorax qrxsetup qxpost qxpgn qxboard qxstart qxdrive; do
    man -w "$page" | grep -q "^/usr/share/man/man1/$page.1.gz" || fail "man $page"
  done
fi

echo "== the sample game, headless, with the installed programs"
drive="$tmp/drive_c"
"$bin/qrxsetup" --create-drive "$drive" --address tweiss@example.org \
  --name "Thomas Weiss" >/dev/null || fail "qrxsetup --create-drive"
for link in qxboard qxstart; do
  target="$(readlink "$drive/QUORAX/$link")"
  [[ "$target" == "$root/usr/libexec/quorax/$link" ]] ||
    fail "C:\\QUORAX\\$link links to $target"
done
for link in quorax qrxsetup; do
  target="$(readlink "$drive/QUORAX/$link")"
  [[ "$target" == "$root/usr/games/$link" ]] || fail "C:\\QUORAX\\$link links to $target"
done
mkdir -p "$drive/MAIL"
cp "$root/usr/share/quorax/sample_game_mail.txt" "$drive/MAIL/PARTIE.TXT"
env -u DISPLAY -u WAYLAND_DISPLAY -u QUORAX_PC "$bin/qxdrive" \
  --drive-c "$drive" --out "$tmp/screens" "$src/scripts/run_headless.qxd" ||
  fail "the headless game with the installed quorax"
grep -q 'QUORAX DatFile Begin' "$drive/XP/Autoexec/chess1.msd" ||
  fail "no reply mail"
[[ -s "$tmp/screens/6_sent.png" ]] || fail "no screenshot of the sent reply"

if ((real)); then
  echo "== dpkg --purge"
  dpkg_waiting --purge quorax || { cat "$tmp/dpkg.log"; fail "dpkg --purge"; }
  installed=0
  if dpkg-query -W -f='${Status}' quorax 2>/dev/null | grep -q 'install ok installed'; then
    fail "quorax is still installed"
  fi
  # Every file and every folder of the package's own is gone; shared folders
  # such as /usr/games stay.
  left=0
  while IFS= read -r path; do
    [[ -z "$path" || "$path" == */ ]] && continue
    if [[ -e "$path" || -L "$path" ]]; then
      echo "left behind: $path"
      left=1
    fi
  done <"$tmp/contents"
  for dir in /usr/libexec/quorax /usr/share/quorax /usr/share/doc/quorax; do
    if [[ -e "$dir" ]]; then
      echo "left behind: $dir"
      left=1
    fi
  done
  ((left == 0)) || fail "the removal left files behind"
fi
echo "== the package installs, plays and uninstalls"
