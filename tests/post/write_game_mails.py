#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes games by mail with chosen dates, as both post offices left them.

    write_game_mails.py OUT_DIR CROSSPOINT_DIR NOW [finished]

Karin Schwarz (White) against the user: her mails of turns 1, 3 and 5 as
.eml files in OUT_DIR (written by Python's email package, each with its
Date); the user's reply of turn 2 as sent (Autoexec/sent/ with the sent
message kept beside it), turn 4 still waiting in Autoexec/ with its file
time. Besides: a second copy of turn 3 under another Message-ID, and the
user's opening move of a game with Anna, sent without a kept message.

With "finished", games that ended besides two open ones (see finished()):
mates for either side, given by the opponent's mail and by the user's
reply, and a stalemate.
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
# 1. f3 e5 2. g4 Qh4#
FOOLS_MATE = [["*54", "46"], ["**13", "29"], ["*55", "39"], ["**4", "40"]]
# 1. e4 e5 2. Bc4 Nc6 3. Qh5 Nf6 4. Qxf7#
SCHOLARS_MATE = [["*53", "37"], ["**13", "29"], ["*62", "35"], ["**2", "19"],
                 ["*60", "32"], ["**7", "22"], ["**14", "0", "*32", "14"]]
# Loyd's stalemate: 1. e3 a5 2. Qh5 Ra6 3. Qxa5 h5 4. h4 Rah6 5. Qxc7 f6
# 6. Qxd7+ Kf7 7. Qxb7 Qd3 8. Qxb8 Qh7 9. Qxc8 Kg6 10. Qe6
LOYDS_STALEMATE = [["*53", "45"], ["**9", "25"], ["*60", "32"], ["**1", "17"],
                   ["**25", "0", "*32", "25"], ["**16", "32"], ["*56", "40"],
                   ["**17", "24"], ["**11", "0", "*25", "11"], ["**14", "22"],
                   ["**12", "0", "*11", "12"], ["**5", "14"],
                   ["**10", "0", "*12", "10"], ["**4", "44"], ["**2", "0", "*10", "2"],
                   ["**44", "16"], ["**3", "0", "*2", "3"], ["**14", "23"], ["*3", "21"]]


def block(message, address, colour, count, turns=TURNS):
    lines = ["*** QUORAX DatFile Begin ***", " 0 ", message, address, str(colour)]
    for n, records in enumerate(turns[:count], start=1):
        lines += [f"#{n}"] + records
    return lines + ["***  QUORAX DatFile End  ***"]


def mail(sender, to, turn, date, message_id, refs=(), address="kschwarz@example.org",
         colour=1, turns=TURNS):
    msg = EmailMessage()
    msg["From"] = sender
    msg["To"] = to
    msg["Subject"] = f"Quorax 1.0 Datfile, Zug {turn}"
    msg["Date"] = formatdate(date)
    msg["Message-ID"] = f"<{message_id}>"
    if refs:
        msg["In-Reply-To"] = f"<{refs[-1]}>"
        msg["References"] = " ".join(f"<{r}>" for r in refs)
    body = ["Hallo,", ""] + block(f"Zug {turn}", address, colour, turn, turns) + ["", "Gruß"]
    msg.set_content("\n".join(body) + "\n", cte="quoted-printable")
    return msg


def reply_file(recipient, turn, colour, count, turns=TURNS):
    lines = [f"Empfaenger: {recipient}", f"Betreff: Quorax 1.0 Datfile, Zug {turn}", "", ""]
    lines += block("Gut", "tweiss@example.org", colour, count, turns)
    return ("\r\n".join(lines) + "\r\n").encode("cp437")


def write_reply(path, recipient, turn, colour, turns, time):
    """A reply file of the user (colour 1 White, 2 Black) with its file time."""
    path.write_bytes(reply_file(recipient, turn, colour, turn, turns))
    os.utime(path, (time, time))


def finished(out, autoexec, now):
    """Five games, each with an opponent of its own; mail files by name.

    karin2, karin4: Karin (Black) mates the user with fool's mate; the
      user's turns 1 and 3 sent. Her mate is the newest mail of all.
    anna6: Anna (Black) is mated by the user's reply of turn 7 (scholar's
      mate), still waiting in Autoexec/.
    jens17, jens19: Jens (White) stalemates the user (Loyd's stalemate);
      the user's turn 18 sent.
    bernd1: Bernd (White) opened; the user is to move.
    The user's opening to Maria, sent, the oldest of all: she is to move.
    """
    sent = autoexec / "sent"
    karin = "Karin Schwarz <kschwarz@example.org>"
    write_reply(sent / "karin1.msd", "kschwarz@example.org", 1, 1, FOOLS_MATE, now - 4 * DAY)
    write_reply(sent / "karin3.msd", "kschwarz@example.org", 3, 1, FOOLS_MATE,
                now - 2 * DAY - 12 * HOUR)
    write_reply(autoexec / "chess1.msd", "anna@example.org", 7, 1, SCHOLARS_MATE, now - DAY)
    write_reply(sent / "jens18.msd", "jroth@example.org", 18, 2, LOYDS_STALEMATE,
                now - 2 * DAY + 3 * HOUR)
    write_reply(sent / "maria1.msd", "maria@example.org", 1, 1, TURNS, now - 5 * DAY)
    mails = {
        "karin2": mail(karin, USER, 2, now - 3 * DAY, "k2@example.org", colour=2,
                       turns=FOOLS_MATE),
        "karin4": mail(karin, USER, 4, now - 2 * HOUR, "k4@example.org", ["k2@example.org"],
                       colour=2, turns=FOOLS_MATE),
        "anna6": mail("Anna Berg <anna@example.org>", USER, 6, now - DAY - 6 * HOUR,
                      "a6@example.org", address="anna@example.org", colour=2,
                      turns=SCHOLARS_MATE),
        "jens17": mail("Jens Roth <jroth@example.org>", USER, 17, now - 2 * DAY,
                       "j17@example.org", address="jroth@example.org", turns=LOYDS_STALEMATE),
        "jens19": mail("Jens Roth <jroth@example.org>", USER, 19, now - DAY - 20 * HOUR,
                       "j19@example.org", ["j17@example.org"], address="jroth@example.org",
                       turns=LOYDS_STALEMATE),
        "bernd1": mail("Bernd Kraus <bkraus@example.org>", USER, 1, now - 3 * DAY,
                       "b1@example.org", address="bkraus@example.org"),
    }
    for name, msg in mails.items():
        (out / f"{name}.eml").write_bytes(bytes(msg))


def main():
    out, crosspoint, now = Path(sys.argv[1]), Path(sys.argv[2]), int(sys.argv[3])
    autoexec = crosspoint / "Autoexec"
    sent = autoexec / "sent"
    for d in (out, sent):
        d.mkdir(parents=True, exist_ok=True)
    if sys.argv[4:] == ["finished"]:
        finished(out, autoexec, now)
        return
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
