#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that programs are built hardened, from what the ELF files show:
#
#   hardening_check.sh [--sources DIR] PROGRAM...
#
#   PIE        a position-independent executable (FLAGS_1 PIE)
#   RELRO      a GNU_RELRO segment, resolved at start (BIND_NOW)
#   stack      __stack_chk_fail referenced (-fstack-protector-strong)
#   fortify    some fortified libc call (__*_chk) referenced
#   flags      with debug information and --sources: every unit compiled
#              from DIR says -fstack-protector-strong,
#              -fstack-clash-protection and -fcf-protection in its
#              DW_AT_producer
#
# A stripped static program shows no symbols: stack and fortify are then
# left to the check of the unstripped build.
set -euo pipefail

sources=""
if [[ "${1:-}" == "--sources" ]]; then
  sources="$2"
  shift 2
fi
(($# > 0)) || { echo "usage: hardening_check.sh [--sources DIR] PROGRAM..."; exit 2; }

status=0
fault() {
  echo "FAIL: $1: $2"
  status=1
}

# The units of DIR whose DW_AT_producer lacks one of the flags, one line
# each; a program without any unit of DIR says so.
units_without_flags() {
  readelf --debug-dump=info --dwarf-depth=1 "$1" 2>/dev/null | awk -v dir="$2/" '
    function check() {
      if (index(name, dir) != 1) return
      units++
      n = split("-fstack-protector-strong -fstack-clash-protection -fcf-protection", want, " ")
      for (i = 1; i <= n; i++)
        if (index(producer " ", want[i] " ") == 0 && index(producer, want[i] "=") == 0)
          print name ": no " want[i]
    }
    /DW_TAG_compile_unit/ { check(); producer = ""; name = "" }
    /DW_AT_producer/ { producer = $0 }
    /DW_AT_name/ && name == "" { name = $NF }
    END { check(); if (units == 0) print "no debug information on " dir }'
}

for program in "$@"; do
  [[ -f "$program" ]] || { fault "$program" "missing"; continue; }
  dynamic="$(readelf -dW "$program")"
  [[ "$dynamic" == *"Flags:"*PIE* ]] || fault "$program" "not PIE"
  readelf -lW "$program" | grep -q GNU_RELRO || fault "$program" "no RELRO"
  [[ "$dynamic" == *BIND_NOW* || "$dynamic" == *"Flags:"*NOW* ]] ||
    fault "$program" "no BIND_NOW"

  if readelf -lW "$program" | grep -q INTERP; then
    symbols="$(nm -D --undefined-only "$program")"
  else
    symbols="$(nm "$program" 2>/dev/null || true)"
  fi
  if [[ -n "$symbols" ]]; then
    grep -q '__stack_chk_fail' <<<"$symbols" || fault "$program" "no stack protector"
    grep -qE ' __[a-z]+_chk(@|$)' <<<"$symbols" || fault "$program" "no fortified call"
  fi

  if [[ -n "$sources" ]]; then
    missing="$(units_without_flags "$program" "$sources")"
    [[ -z "$missing" ]] ||
      fault "$program" "$(head -n 1 <<<"$missing") ($(wc -l <<<"$missing") such faults)"
  fi
done
((status == 0)) && echo "hardened: $*"
exit "$status"
