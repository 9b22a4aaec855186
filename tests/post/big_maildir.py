#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes a big Maildir folder straight into the directory a server serves.

    big_maildir.py FOLDER_DIR COUNT GAMES

COUNT mails into FOLDER_DIR/cur (made if missing), every (COUNT // GAMES)th
a game mail of its own opponent ("spieler-<n>@example.org"), the others
short ordinary mails. Each file name carries its size (",S="), as a server
that delivers it would write it. Prints the Message-IDs of the game mails.
"""
import os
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


def main():
    folder, count, games = Path(sys.argv[1]), int(sys.argv[2]), int(sys.argv[3])
    cur = folder / "cur"
    for sub in ("cur", "new", "tmp"):
        (folder / sub).mkdir(parents=True, exist_ok=True)
    every = max(1, count // games) if games else 0
    stamp = int(time.time())
    ids = []
    for n in range(1, count + 1):
        is_game = every and n % every == 0 and len(ids) < games
        data = (game_mail(n) if is_game else plain_mail(n)).encode()
        if is_game:
            ids.append(f"big-game-{n}@example.org")
        name = f"{stamp}.M{n}P{os.getpid()}.qx,S={len(data)}:2,S"
        (cur / name).write_bytes(data)
    print("\n".join(ids))


if __name__ == "__main__":
    main()
