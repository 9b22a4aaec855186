#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# German text for a person comes in the locale's character set, on standard
# output and standard error alike: UTF-8, Latin-1, or ASCII in the C and
# POSIX locales ("ue" for "ü"), never code page 437. What a person types
# (qrxsetup's option values) is read in the same set. PGN is data: UTF-8 in
# every locale. Usage: locale_text.sh BIN_DIR SAMPLE_MAIL
set -u
bin="$1"
sample="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
failed=0
fail() {
  echo "FAIL: $*"
  failed=1
}

# A Latin-1 locale of our own; without localedef that part is left out.
latin1=""
if localedef -i de_DE -f ISO-8859-1 "$tmp/locales/de_DE.ISO-8859-1" 2>/dev/null; then
  latin1="de_DE.ISO-8859-1"
else
  echo "note: no localedef, the Latin-1 cases are left out"
fi
run() {  # LOCALE PROGRAM ARGS... (LOCALE "-" for none at all)
  local locale="$1"
  shift
  if [[ "$locale" == - ]]; then
    env -u LC_ALL -u LC_CTYPE -u LANG "$@"
  else
    env LOCPATH="$tmp/locales" LC_ALL="$locale" "$@"
  fi
}
# "ü" of "dürfen" and "für" in each locale's set.
declare -A u=([C.UTF-8]=$'\xc3\xbc' [C]=ue [POSIX]=ue [-]=ue)
if [[ -n "$latin1" ]]; then u[$latin1]=$'\xfc'; fi

for locale in "${!u[@]}"; do
  want="${u[$locale]}"
  # Standard output, from a dynamically and a statically linked program.
  for program in quorax qxboard qxpost qxpgn; do
    line="$(run "$locale" "$bin/$program" --version | sed -n 3p)"
    [[ "$line" == "Dies ist freie Software: Sie d${want}rfen sie"* ]] ||
      fail "$program --version in $locale: $line"
  done
  # Standard error.
  run "$locale" "$bin/qxpost" open 2>"$tmp/err"
  grep -q "^qxpost: Falsche Zahl von Argumenten f${want}r open\\." "$tmp/err" ||
    fail "qxpost's wrong call in $locale: $(cat "$tmp/err")"
  if [[ "$want" == ue ]] && LC_ALL=C grep -q $'[\x80-\xff]' "$tmp/err"; then
    fail "non-ASCII bytes on standard error in $locale"
  fi
  # PGN: the same UTF-8 everywhere.
  run "$locale" "$bin/qxpgn" "$sample" >"$tmp/pgn.$locale" ||
    fail "qxpgn in $locale"
  grep -q $'n\xc3\xbctzen' "$tmp/pgn.$locale" || fail "PGN in $locale is not UTF-8"
done

# An option value as typed: "Müller" in Latin-1 and in UTF-8 lands in the
# configuration as code page 437.
names=(C.UTF-8 $'M\xc3\xbcller')
if [[ -n "$latin1" ]]; then names+=("$latin1" $'M\xfcller'); fi
for ((i = 0; i < ${#names[@]}; i += 2)); do
  drive="$tmp/drive$i"
  run "${names[i]}" "$bin/qrxsetup" --create-drive "$drive" \
    --address ich@example.org --name "${names[i + 1]}" >/dev/null ||
    fail "qrxsetup in ${names[i]}"
  grep -q $'^M\x81ller\r$' "$drive/Quorax.cfg" ||
    fail "the name typed in ${names[i]} is not code page 437 in Quorax.cfg"
done
exit "$failed"
