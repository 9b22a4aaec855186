#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes one game by mail with chosen dates, as both post offices left it.

    write_game_mails.py OUT_DIR CROSSPOINT_DIR NOW

Karin Schwarz (White) against the user: her mails of turns 1, 3 and 5 as
.eml files in OUT_DIR (written by Python's email package, each with its
Date); the user's reply of turn 2 as sent (Autoexec/sent/ with the sent
message kept beside it), turn 4 still waiting in Autoexec/ with its file
time. Besides: a second copy of turn 3 under another Message-ID, and the
user's opening move of a game with Anna, sent without a kept message.
Times are NOW (seconds since 1970) minus the offsets below.
"""
import os
import sys
from email.message import EmailMessage
from email.utils import formatdate
from pathlib import Path

MINUTE, HOUR, DAY = 60, 3600, 86400
KARIN = "Karin Schwarz <kschwarz@example.org>"
USER = "Thomas Weiss <tweiss@example.org>"
TURNS = [["*52", "36"], ["**13", "29"], ["**29", "0", "*36", "29"], ["**6", "34"],
         ["*63", "46"]]


def block(message, address, colour, count):
    lines = ["*** QUORAX DatFile Begin ***", " 0 ", message, address, str(colour)]
    for n, records in enumerate(TURNS[:count], start=1):
        lines += [f"#{n}"] + records
    return lines + ["***  QUORAX DatFile End  ***"]


def mail(sender, to, turn, date, message_id, refs=(), address="kschwarz@example.org",
         colour=1):
    msg = EmailMessage()
    msg["From"] = sender
    msg["To"] = to
    msg["Subject"] = f"Quorax 1.0 Datfile, Zug {turn}"
    msg["Date"] = formatdate(date)
    msg["Message-ID"] = f"<{message_id}>"
    if refs:
        msg["In-Reply-To"] = f"<{refs[-1]}>"
        msg["References"] = " ".join(f"<{r}>" for r in refs)
    body = ["Hallo,", ""] + block(f"Zug {turn}", address, colour, turn) + ["", "Gruß"]
    msg.set_content("\n".join(body) + "\n", cte="quoted-printable")
    return msg


def reply_file(recipient, turn, colour, count):
    lines = [f"Empfaenger: {recipient}", f"Betreff: Quorax 1.0 Datfile, Zug {turn}", "", ""]
    lines += block("Gut", "tweiss@example.org", colour, count)
    return ("\r\n".join(lines) + "\r\n").encode("cp437")


def main():
    out, crosspoint, now = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3])
    autoexec = crosspoint / "Autoexec"
    sent = autoexec / "sent"
    for d in (out, sent):
        d.mkdir(parents=True, exist_ok=True)
    t1 = now - 5 * DAY
    mails = {
        "turn1": mail(KARIN, USER, 1, t1, "g1@example.org"),
        "turn3": mail(KARIN, USER, 3, now - 3 * DAY, "g3@example.org",
                      ["g1@example.org", "r2@example.org"]),
        "turn5": mail(KARIN, USER, 5, now - 2 * DAY - 3 * HOUR - 30 * MINUTE, "g5@example.org",
                      ["g1@example.org", "r2@example.org", "g3@example.org"]),
        "turn3_again": mail(KARIN, USER, 3, now - 3 * DAY + MINUTE, "g3b@example.org",
                            ["g1@example.org", "r2@example.org"]),
    }
    for name, msg in mails.items():
        (out / f"{name}.eml").write_bytes(bytes(msg))
    # Turn 2, sent: the file and the message that went out, with its Date.
    (sent / "chess1.a1b2.msd").write_bytes(reply_file("kschwarz@example.org", 2, 2, 2))
    kept = mail(USER, KARIN, 2, t1 + 2 * HOUR, "r2@example.org", ["g1@example.org"],
                "tweiss@example.org", 2)
    (sent / "chess1.a1b2.eml").write_bytes(bytes(kept))
    os.utime(sent / "chess1.a1b2.msd", (now, now))  # the kept Date counts, not this
    # Turn 4, waiting: its file time.
    waiting = autoexec / "chess1.msd"
    waiting.write_bytes(reply_file("kschwarz@example.org", 4, 2, 4))
    written = now - 2 * DAY - 20 * HOUR
    os.utime(waiting, (written, written))
    # The opening move to Anna, sent long ago, nothing kept beside it.
    opening = sent / "chess2.c3d4.msd"
    opening.write_bytes(reply_file("anna@example.org", 1, 1, 1))
    os.utime(opening, (now - DAY, now - DAY))
    # Not a game: the opponent search's mail.
    (autoexec / "Mv_Servr.msd").write_bytes(b"Empfaenger: server@example.org\r\n"
                                            b"Betreff: Suche\r\n\r\n\r\nSuche Gegner\r\n")


if __name__ == "__main__":
    main()
