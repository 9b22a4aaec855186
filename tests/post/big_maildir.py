#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a big Maildir folder straight into the directory a server serves.

    big_maildir.py FOLDER_DIR COUNT GAMES [--mixed]

COUNT mails into FOLDER_DIR/cur (made if missing), every (COUNT // GAMES)th
a game mail of its own opponent ("spieler-<n>@example.org"), the others
short ordinary mails. With --mixed the ordinary mails are of 5 to 50 KB, as
a mailbox has them, every third with a base64 attachment; the same COUNT
gives the same mails. Each file name carries its size (",S="), as a server
that delivers it would write it. Prints the Message-IDs of the game mails.
"""
import base64
import os
import random
import sys
import time
from pathlib import Path


def game_mail(n):
    return (f"From: Spieler {n} <spieler-{n}@example.org>\r\n"
            f"To: bob@quorax.test\r\n"
            f"Subject: Quorax 1.0 Datfile, Zug 1\r\n"
            f"Message-ID: <big-game-{n}@example.org>\r\n"
            f"Date: Sat, 14 Mar 1998 19:42:00 +0000\r\n\r\n"
            f"*** QUORAX DatFile Begin ***\r\n 0 \r\nGruss {n}\r\n"
            f"spieler-{n}@example.org\r\n1\r\n#1\r\n*52\r\n36\r\n"
            f"***  QUORAX DatFile End  ***\r\n")


def plain_mail(n):
    return (f"From: Liste <liste@example.org>\r\nTo: bob@quorax.test\r\n"
            f"Subject: Rundbrief {n}\r\nMessage-ID: <big-{n}@example.org>\r\n"
            f"Date: Sat, 14 Mar 1998 19:42:00 +0000\r\n\r\n"
            f"Ein kurzer Rundbrief, Nummer {n}.\r\n")


LETTER = ("Liebe Mitglieder, hier die Neuigkeiten aus dem Verein: der Abend "
          "am Donnerstag faellt aus, das Turnier beginnt um zehn Uhr.\r\n")
# Random bytes that the attachments are cut from.
POOL = random.Random(1998).randbytes(1 << 20)


def mixed_mail(n):
    """An ordinary mail of 5 to 50 KB; every third carries an attachment."""
    rng = random.Random(n)
    size = rng.randint(5 << 10, 50 << 10)
    head = (f"From: Verein {n % 97} <verein-{n % 97}@example.org>\r\n"
            f"To: bob@quorax.test\r\nSubject: Rundbrief {n}\r\n"
            f"Message-ID: <big-{n}@example.org>\r\n"
            f"Date: Sat, 14 Mar 1998 19:42:00 +0000\r\nMIME-Version: 1.0\r\n")
    if n % 3:
        lines = LETTER * (max(0, size - len(head)) // len(LETTER) + 1)
        return (head + "Content-Type: text/plain; charset=UTF-8\r\n\r\n"
                + lines[:max(0, size - len(head) - 48)] + "\r\n")
    boundary = f"teil-{n}"
    text = LETTER * 4
    # Base64 takes 4 characters for 3 bytes, plus a line end each 76.
    raw = max(0, size - len(head) - len(text) - 400) * 57 // 78
    start = rng.randrange(len(POOL) - raw) if raw < len(POOL) else 0
    data = base64.encodebytes(POOL[start:start + raw]).decode().replace("\n", "\r\n")
    return (head + f'Content-Type: multipart/mixed; boundary="{boundary}"\r\n\r\n'
            f"--{boundary}\r\nContent-Type: text/plain; charset=UTF-8\r\n\r\n{text}"
            f"--{boundary}\r\nContent-Type: application/pdf\r\n"
            f'Content-Disposition: attachment; filename="rundbrief-{n}.pdf"\r\n'
            f"Content-Transfer-Encoding: base64\r\n\r\n{data}--{boundary}--\r\n")


def main():
    folder, count, games = Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    ordinary = mixed_mail if sys.argv[4:] == ["--mixed"] else plain_mail
    cur = folder / "cur"
    for sub in ("cur", "new", "tmp"):
        (folder / sub).mkdir(parents=True, exist_ok=True)
    every = max(1, count // games) if games else 0
    stamp = int(time.time())
    ids = []
    for n in range(1, count + 1):
        is_game = every and n % every == 0 and len(ids) < games
        data = (game_mail(n) if is_game else ordinary(n)).encode()
        if is_game:
            ids.append(f"big-game-{n}@example.org")
        name = f"{stamp}.M{n}P{os.getpid()}.qx,S={len(data)}:2,S"
        (cur / name).write_bytes(data)
    print("\n".join(ids))


if __name__ == "__main__":
    main()
