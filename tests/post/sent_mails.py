#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Looks at mails qxpost sent, with Python's email package as an independent
reader.

  sent_mails.py game-mail OUT FROM TO TURN [MESSAGE_ID]
      writes the sample game as a mail from FROM to TO (the game block's
      address made FROM's), carrying TURN in its subject
  sent_mails.py check MAIL MSD [IN_REPLY_TO]
      the delivered MAIL is the message of the message file MSD: headers,
      line lengths, and the text from line 5 on byte for byte (code page 437)
  sent_mails.py count MAILDIR
      prints "Message-ID copies" for every mail in new/ and cur/
"""
import collections
import email.policy
import email.utils
import os
import sys
from email.message import EmailMessage
from pathlib import Path

SAMPLE = Path(__file__).resolve().parent.parent.parent / "share/quorax/sample_game_mail.txt"


def fail(text):
    print(f"sent_mails: {text}", file=sys.stderr)
    sys.exit(1)


def game_mail(out, sender, to, turn, message_id=None):
    sample = SAMPLE.read_bytes().decode("cp437").split("\r\n")
    body = "\n".join(sample[sample.index("") + 1:]).replace("kschwarz@example.org", sender)
    msg = EmailMessage(policy=email.policy.SMTP)
    msg["From"] = f"Bob Brett <{sender}>"
    msg["To"] = to
    msg["Subject"] = f"Quorax 1.0 Datfile, Zug {turn}"
    msg["Date"] = email.utils.formatdate(localtime=False)
    msg["Message-ID"] = message_id or email.utils.make_msgid(domain=sender.split("@")[1])
    msg.set_content(body, cte="quoted-printable")
    Path(out).write_bytes(msg.as_bytes())
    print(msg["Message-ID"])


def check(mail_path, msd_path, in_reply_to=None):
    raw = Path(mail_path).read_bytes()
    msd = Path(msd_path).read_bytes().replace(b"\r\n", b"\n").decode("cp437").split("\n")
    msg = email.message_from_bytes(raw, policy=email.policy.default)
    head, _, body = raw.partition(b"\r\n\r\n") if b"\r\n\r\n" in raw else raw.partition(b"\n\n")
    for line in body.splitlines():
        if len(line) > 76:
            fail(f"body line of {len(line)} characters: {line!r}")
    for line in head.splitlines():
        if len(line) > 998:
            fail(f"header line of {len(line)} characters")
    want_to = msd[0][len("Empfaenger: "):].strip()
    want_subject = msd[1][len("Betreff: "):]
    checks = [
        ("To", str(msg["To"]), want_to),
        ("Subject", str(msg["Subject"]), want_subject),
        ("MIME-Version", str(msg["MIME-Version"]), "1.0"),
        ("Content-Type", msg.get_content_type(), "text/plain"),
        ("charset", msg.get_content_charset(), "utf-8"),
        ("Content-Transfer-Encoding", str(msg["Content-Transfer-Encoding"]), "quoted-printable"),
    ]
    for name, got, want in checks:
        if got != want:
            fail(f"{name}: {got!r}, want {want!r}")
    if msg["From"] is None or not msg["From"].addresses:
        fail("no From")
    if email.utils.parsedate_to_datetime(str(msg["Date"])) is None:
        fail(f"Date unreadable: {msg['Date']}")
    if not str(msg["Message-ID"]).startswith("<qx."):
        fail(f"Message-ID {msg['Message-ID']}")
    if in_reply_to is not None:
        if str(msg["In-Reply-To"]) != in_reply_to:
            fail(f"In-Reply-To {msg['In-Reply-To']}, want {in_reply_to}")
        if in_reply_to not in str(msg["References"]).split():
            fail(f"References {msg['References']} without {in_reply_to}")
    # Byte for byte in code page 437, from line 5 to the file's end.
    got = msg.get_content().encode("cp437")
    want = "\n".join(msd[4:]).encode("cp437")
    if got != want:
        fail(f"text differs:\n got:  {got!r}\n want: {want!r}")
    print(f"{mail_path}: {msg['Message-ID']} is {msd_path}")


def count(maildir):
    copies = collections.Counter()
    for sub in ("new", "cur"):
        folder = Path(maildir) / sub
        for path in folder.iterdir() if folder.is_dir() else []:
            msg = email.message_from_bytes(path.read_bytes(), policy=email.policy.default)
            copies[str(msg["Message-ID"])] += 1
    for message_id, n in sorted(copies.items()):
        print(message_id, n)


def main(argv):
    if len(argv) in (6, 7) and argv[1] == "game-mail":
        game_mail(*argv[2:])
    elif len(argv) in (4, 5) and argv[1] == "check":
        check(*argv[2:])
    elif len(argv) == 3 and argv[1] == "count":
        count(argv[2])
    else:
        print(__doc__, file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
