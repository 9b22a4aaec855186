#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes an mbox of many game mails, and checks a store against it.

    big_mbox.py write MBOX COUNT
    big_mbox.py check MBOX STORE_DIR [COMPLETE]

"check" fails unless every "<n>.eml" in STORE_DIR is byte for byte one
message of the mbox (so no file is cut short) and no Message-ID is stored
twice; with COMPLETE also unless every message of the mbox is there.
"""
import mailbox
import sys
from email.message import EmailMessage
from pathlib import Path


def write(path, count):
    box = mailbox.mbox(path)
    padding = "Ein langer Brief über die Partie. " * 60
    for n in range(1, count + 1):
        msg = EmailMessage()
        msg["From"] = "Karin Schwarz <kschwarz@example.org>"
        msg["Subject"] = f"Quorax 1.0 Datfile, Zug {n}"
        msg["Message-ID"] = f"<big-{n}@example.org>"
        body = (f"{padding}\n*** QUORAX DatFile Begin ***\n 0 \nZug {n}\n"
                f"kschwarz@example.org\n2\n#1\n*53\n37\n***  QUORAX DatFile End  ***\n"
                f"Ende der Mail {n}\n")
        msg.set_content(body, cte="quoted-printable")
        box.add(msg)
    box.close()


def check(path, store, complete):
    messages = {}
    for message in mailbox.mbox(path):
        messages[message["Message-ID"]] = message.as_bytes().rstrip(b"\n")
    seen = set()
    for file in Path(store).glob("*.eml"):
        data = file.read_bytes()
        key = None
        for line in data.split(b"\n"):
            if line.lower().startswith(b"message-id:"):
                key = line.split(b":", 1)[1].strip().decode()
        if key not in messages or messages[key] != data.rstrip(b"\n"):
            sys.exit(f"{file.name} is not a whole message of the mbox")
        if key in seen:
            sys.exit(f"{key} stored twice")
        seen.add(key)
    if complete and len(seen) != len(messages):
        sys.exit(f"{len(seen)} of {len(messages)} messages stored")
    print(len(seen))


if __name__ == "__main__":
    if sys.argv[1] == "write":
        write(sys.argv[2], int(sys.argv[3]))
    else:
        check(sys.argv[2], sys.argv[3], len(sys.argv) > 4)
