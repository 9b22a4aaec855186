#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the mailbox the screen tests fetch, with Python's email package.

    screen_mails.py MAILDIR

The sample game from Karin Schwarz (quoted-printable, 14 Mar 1998), an
invitation from Jens Roth (1 Apr 1998) and an ordinary mail from Karin
(20 Mar 1998), into a Maildir's new/.
"""
import mailbox
import sys
from email.message import EmailMessage
from email.utils import formatdate

import write_mails


def invitation():
    msg = EmailMessage()
    msg["From"] = "Jens Roth <jroth@example.org>"
    msg["To"] = "Thomas Weiss <tweiss@example.org>"
    msg["Subject"] = "Neue Partie"
    msg["Date"] = formatdate(891417600, localtime=False)
    msg["Message-ID"] = "<einladung@example.org>"
    msg.set_content("*** Morvane Quorax: Call NewGame ***\njroth@example.org\n")
    return msg


def plain():
    msg = EmailMessage()
    msg["From"] = write_mails.SENDER
    msg["Subject"] = "Gr\u00fc\u00dfe aus K\u00f6ln"
    msg["Date"] = formatdate(890395200, localtime=False)
    msg["Message-ID"] = "<gruss@example.org>"
    msg.set_content("Hallo Thomas,\n\n" + "".join(f"Zeile {i}\n" for i in range(1, 41)))
    return msg


def main():
    box = mailbox.Maildir(sys.argv[1])
    for msg in (write_mails.qp_soft_breaks(write_mails.BODY, "qp-soft"), invitation(), plain()):
        box.add(msg.as_bytes(policy=write_mails.CRLF))


if __name__ == "__main__":
    main()
