#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""An IMAPS server that lies in ways a real one does not, for fault tests.

  lying_imap.py CERT KEY LIE

Prints the port it listens on as its first line, then serves until killed.
Any login is taken; the one folder INBOX holds mails with UIDs 1 to 3.

LIE is one of:
  huge_literal   the mail of UID 2 comes as a literal of 2^63-1 bytes,
                 followed by data without end
  long_search    every search is answered with one line of 20,000 UIDs,
                 whatever UIDs it asked for
"""

import socket
import ssl
import sys
import threading

UIDVALIDITY = 4711
MAIL = (b"From: k@example.org\r\nSubject: kurz\r\nMessage-ID: <lie-%d@x>\r\n"
        b"\r\nHallo\r\n")


def uid_set(text):
    """The UIDs of a set such as "1:3,5"."""
    uids = []
    for part in text.split(","):
        first, _, last = part.partition(":")
        uids += range(int(first), int(last or first) + 1)
    return uids


def serve(conn, lie):
    f = conn.makefile("rb")
    conn.sendall(b"* OK [CAPABILITY IMAP4rev1 AUTH=PLAIN] bereit\r\n")
    for raw in f:
        line = raw.decode("latin-1").rstrip("\r\n")
        tag, _, rest = line.partition(" ")
        words = rest.split(" ")
        verb = words[0].upper()
        if verb == "UID":
            verb = "UID " + words[1].upper()
        out = []
        if verb == "CAPABILITY":
            out.append(b"* CAPABILITY IMAP4rev1 AUTH=PLAIN")
        elif verb == "AUTHENTICATE":
            conn.sendall(b"+\r\n")
            f.readline()
        elif verb == "STATUS":
            out.append(b'* STATUS "INBOX" (MESSAGES 3 UIDNEXT 4 UIDVALIDITY %d)'
                       % UIDVALIDITY)
        elif verb in ("SELECT", "EXAMINE"):
            out += [b"* 3 EXISTS", b"* OK [UIDVALIDITY %d] UIDs" % UIDVALIDITY,
                    b"* OK [UIDNEXT 4] next"]
        elif verb == "UID SEARCH":
            if lie == "long_search":
                out.append(b"* SEARCH " +
                           b" ".join(b"%d" % n for n in range(1, 20001)))
            elif "UNSEEN" not in rest.upper():
                out.append(b"* SEARCH 1 2 3")
            else:
                out.append(b"* SEARCH")
        elif verb == "UID FETCH" and "RFC822.SIZE" in rest.upper():
            for uid in uid_set(words[2]):
                head = (MAIL % uid).split(b"\r\n\r\n")[0] + b"\r\n\r\n"
                item = (b" BODY[HEADER.FIELDS (FROM)] {%d}\r\n%s" % (len(head), head)
                        if b"HEADER" in raw.upper() else b"")
                out.append(b"* %d FETCH (UID %d RFC822.SIZE %d%s)"
                           % (uid, uid, len(MAIL % uid), item))
        elif verb == "UID FETCH":
            for uid in uid_set(words[2]):
                if lie == "huge_literal" and uid == 2:
                    conn.sendall(b"* 2 FETCH (UID 2 BODY[] {9223372036854775807}\r\n")
                    block = b"x" * 65536
                    try:
                        while True:
                            conn.sendall(block)
                    except OSError:
                        return
                data = MAIL % uid
                conn.sendall(b"* %d FETCH (UID %d BODY[] {%d}\r\n" % (uid, uid, len(data))
                             + data + b")\r\n")
        elif verb == "LOGOUT":
            conn.sendall(b"* BYE\r\n%s OK LOGOUT\r\n" % tag.encode())
            return
        for reply in out:
            conn.sendall(reply + b"\r\n")
        conn.sendall(b"%s OK %s fertig\r\n" % (tag.encode(), verb.encode()))


def main():
    cert, key, lie = sys.argv[1:4]
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server = socket.socket()
    server.bind(("127.0.0.1", 0))
    server.listen(8)
    print(server.getsockname()[1], flush=True)
    while True:
        client, _ = server.accept()

        def run(client=client):
            try:
                with context.wrap_socket(client, server_side=True) as conn:
                    serve(conn, lie)
            except (OSError, ssl.SSLError):
                pass

        threading.Thread(target=run, daemon=True).start()


if __name__ == "__main__":
    main()
