#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes test mails with Python's email package, an independent MIME writer.

    write_mails.py OUT_DIR

Every mail carries the sample game (share/quorax/sample_game_mail.txt, a text
copy in code page 437) from Karin Schwarz, encoded in another way; the file
name says how. A few mails change the short message (a euro sign) or carry
no game. The expected text of each is in the tests that read them. Beside
them, Python's mailbox module writes all of them into "all.mbox" and into
the Maildir "Maildir" (half of them in new/, half in cur/).
"""
import email.policy
import email.quoprimime
import mailbox
import os
import sys
from email.message import EmailMessage
from email.mime.application import MIMEApplication
from email.mime.multipart import MIMEMultipart
from email.mime.text import MIMEText
from email.utils import formatdate
from pathlib import Path

HERE = Path(__file__).resolve().parent
SAMPLE = HERE.parent.parent / "share" / "quorax" / "sample_game_mail.txt"
SENDER = "Karin Schwarz <kschwarz@example.org>"
SUBJECT = "Quorax 1.0 Datfile, Zug 4"
DATE = formatdate(889904520, localtime=False)  # 14 Mar 1998 19:42 UTC
MESSAGE = "Schach! Der Bauer auf e5 wird Dir nicht viel nützen."
EURO_MESSAGE = "Schach! Das kostet Dich 5 € und den Bauern."

sample = SAMPLE.read_bytes().decode("cp437").split("\r\n")
BODY_LINES = sample[sample.index("") + 1:]  # the text after the header lines
BODY = "\n".join(BODY_LINES)                # ends with a line end (last item "")
EURO_BODY = BODY.replace(MESSAGE, EURO_MESSAGE)

CRLF = email.policy.SMTP                    # CR LF line ends
LF = email.policy.default                   # LF line ends


def headers(msg, message_id):
    msg["From"] = SENDER
    msg["To"] = "Thomas Weiss <tweiss@example.org>"
    msg["Subject"] = SUBJECT
    msg["Date"] = DATE
    if message_id:
        msg["Message-ID"] = f"<{message_id}@example.org>"
    return msg


def simple(body, cte, charset="utf-8", message_id=None):
    msg = EmailMessage()
    headers(msg, message_id)
    msg.set_content(body, subtype="plain", charset=charset, cte=cte)
    return msg


def qp_soft_breaks(body, message_id, charset="utf-8", width=30):
    """Quoted-printable with soft breaks every `width` characters, so the
    short message line is broken inside (as long lines are on the way)."""
    msg = MIMEText("", "plain", charset)
    del msg["Content-Transfer-Encoding"]
    msg["Content-Transfer-Encoding"] = "quoted-printable"
    encoded = body.encode(charset).decode("latin-1")
    msg.set_payload(email.quoprimime.body_encode(encoded, maxlinelen=width))
    return headers(msg, message_id)


def alternative():
    msg = simple(BODY, "quoted-printable", message_id="alt")
    html = "<html><body><p>Hallo Thomas,</p><pre>" + BODY + "</pre></body></html>"
    msg.add_alternative(html, subtype="html")
    return msg


def attachment(kind):
    msg = EmailMessage()
    headers(msg, "attach-" + kind)
    msg.set_content("Hallo Thomas,\n\nmein Zug steht im Anhang.\n\nKarin\n")
    if kind == "text":
        msg.add_attachment(BODY, subtype="plain", charset="utf-8", cte="base64",
                           filename="partie.txt")
    else:  # the reply file as QUORAX wrote it: code page 437, CR LF
        data = BODY.replace("\n", "\r\n").encode("cp437")
        msg.add_attachment(data, maintype="application", subtype="octet-stream",
                           filename="chess1.msd")
    return msg


def forwarded():
    inner = simple(BODY, "8bit", message_id="inner")
    outer = EmailMessage()
    headers(outer, "forward")
    outer.set_content("Weitergeleitet.\n")
    outer.add_attachment(inner)
    return outer


def flowed():
    """format=flowed as a mail program writes it: the long line of the
    greeting broken softly (a blank before the break), lines that start with
    a blank stuffed with one more."""
    lines = []
    for line in BODY_LINES:
        if line.startswith("da ist mein"):
            lines += ["da ist mein nächster Zug. Den Bauern ", "auf e5 darfst Du behalten,"]
        elif line.startswith(" "):
            lines.append(" " + line)
        else:
            lines.append(line)
    text = "\r\n".join(lines)
    raw = (f"From: {SENDER}\r\nSubject: {SUBJECT}\r\nDate: {DATE}\r\n"
           "Message-ID: <flowed@example.org>\r\nMIME-Version: 1.0\r\n"
           "Content-Type: text/plain; charset=utf-8; format=flowed\r\n"
           "Content-Transfer-Encoding: 8bit\r\n\r\n" + text)
    return raw.encode("utf-8")


def invitation_less(sender, message_id):
    """An ordinary mail without a game: "Neues Spiel" offers its sender,
    not the receiver named on the text copy's next line."""
    msg = EmailMessage()
    msg["From"] = sender
    msg["To"] = "Thomas Weiss <tweiss@example.org>"
    msg["Subject"] = "Partie?"
    msg["Date"] = DATE
    msg["Message-ID"] = f"<{message_id}@example.org>"
    msg.set_content("Spielen wir eine Partie?\nEin Absender: irgendwer (nicht ich)\n",
                    cte="base64")
    return msg


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    mails = {
        "qp_soft_break": qp_soft_breaks(BODY, "qp-soft"),
        "base64": simple(BODY, "base64", message_id="b64"),
        "utf8_8bit": simple(BODY, "8bit", message_id="8bit"),
        "lf_only": simple(BODY, "quoted-printable", message_id="lf"),
        "alternative": alternative(),
        "attachment_text": attachment("text"),
        "attachment_msd": attachment("msd"),
        "forwarded": forwarded(),
        "latin1": qp_soft_breaks(BODY, "latin1", charset="iso-8859-1", width=60),
        "cp1252_euro": simple(EURO_BODY, "quoted-printable", charset="windows-1252",
                              message_id="cp1252"),
        "utf8_euro": simple(EURO_BODY, "base64", message_id="euro"),
        "no_message_id": simple(BODY, "8bit"),
        "plain_sender": invitation_less(SENDER, "partie"),
        "plain_sender_comma": invitation_less(
            '"Schwarz, Karin (Köln)" <kschwarz@example.org>', "partie-komma"),
    }
    for name, msg in mails.items():
        if isinstance(msg, bytes):
            data = msg
        else:
            policy = LF if name == "lf_only" else CRLF
            data = msg.as_bytes(policy=policy)
        (out / f"{name}.eml").write_bytes(data)
    (out / "flowed.eml").write_bytes(flowed())

    box = mailbox.mbox(out / "all.mbox")
    maildir = mailbox.Maildir(out / "Maildir")
    for i, path in enumerate(sorted(out.glob("*.eml"))):
        data = path.read_bytes()
        box.add(data)
        key = maildir.add(data)
        if i % 2:  # read by a mail program: moved to cur/ and flagged seen
            os.rename(out / "Maildir" / "new" / key, out / "Maildir" / "cur" / f"{key}:2,S")
    box.close()


if __name__ == "__main__":
    main()
