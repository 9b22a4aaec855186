#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The texts that describe the package are English with a German form beside
each: in the desktop entry every translatable key (GenericName, Comment,
Keywords) has its [de] form, in the metainfo every summary, paragraph and
developer name its xml:lang="de" twin, and the two forms differ.

    german_forms.py DESKTOP_ENTRY METAINFO
"""
import sys
import xml.etree.ElementTree as ET

LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def desktop_faults(path):
    entries = {}
    for line in open(path, encoding="utf-8"):
        if "=" in line and not line.startswith("#"):
            key, value = line.rstrip("\n").split("=", 1)
            entries[key] = value
    faults = []
    for key in ("GenericName", "Comment", "Keywords"):
        if key not in entries:
            faults.append(f"{path}: no {key}")
        elif entries.get(f"{key}[de]") in (None, entries[key]):
            faults.append(f"{path}: {key} has no German form of its own")
    return faults


def metainfo_faults(path):
    root = ET.parse(path).getroot()
    faults = []
    for tag in ("summary", "developer_name"):
        texts = {e.get(LANG): e.text.strip() for e in root.findall(tag)}
        if None not in texts or texts.get("de") in (None, texts[None]):
            faults.append(f"{path}: {tag} wants an English and a German form")
    paragraphs = root.find("description").findall("p")
    english = [p for p in paragraphs if p.get(LANG) is None]
    german = [p for p in paragraphs if p.get(LANG) == "de"]
    if not english or len(english) != len(german):
        faults.append(f"{path}: {len(english)} English paragraphs, "
                      f"{len(german)} German ones")
    return faults


faults = desktop_faults(sys.argv[1]) + metainfo_faults(sys.argv[2])
for fault in faults:
    print("FAIL:", fault)
sys.exit(1 if faults else 0)
