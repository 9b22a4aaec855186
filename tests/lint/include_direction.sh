#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# scripts/include-direction on small trees of its own: includes that run
# the right way (and the allowed edge of qxpgn) pass; a library including
# a program, or a program another, fails with the file, line and include.
#
#   include_direction.sh SCRIPT
set -u
check="$1"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

tree() {
  rm -rf "$tmp/tree"
  mkdir -p "$tmp/tree"/{platform,common,chess,formats,post/mail,pgn,controller}
  echo '#include <string>' >"$tmp/tree/platform/keys.h"
  echo '#include "platform/keys.h"' >"$tmp/tree/common/config.h"
  echo '#include "common/config.h"' >"$tmp/tree/formats/record.h"
  printf '#include "formats/record.h"\n#include "received_text.h"\n' \
    >"$tmp/tree/post/mail/text_copy.cpp"
  touch "$tmp/tree/post/mail/received_text.h"
  echo '#include "post/mail/received_text.h"' >"$tmp/tree/pgn/main.cpp"
}

tree
out="$("$check" "$tmp/tree")" || fail "a right tree fails: $out"

tree
echo '#include "common/config.h"' >>"$tmp/tree/platform/keys.h"
out="$("$check" "$tmp/tree")" && fail "platform/ including common/ passes"
grep -q '^platform/keys.h:2: includes "common/config.h"' <<<"$out" ||
  fail "no line names the file and include: $out"

tree
echo '#include "post/mail/received_text.h"' >"$tmp/tree/formats/game.cpp"
out="$("$check" "$tmp/tree")" && fail "formats/ including post/ passes"
grep -q '^formats/game.cpp:1: includes "post/mail/received_text.h"' <<<"$out" ||
  fail "no line names the file and include: $out"

tree
echo '#include "../../controller/startup.h"' >>"$tmp/tree/post/mail/text_copy.cpp"
touch "$tmp/tree/controller/startup.h"
out="$("$check" "$tmp/tree")" && fail "post/ including controller/ passes"
grep -q '^post/mail/text_copy.cpp:3: includes "../../controller/startup.h"' <<<"$out" ||
  fail "no line names the file and include: $out"

echo "ok"
