#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""TCP proxy for fault tests: forwards loopback connections to a target port and
drops a connection after a given number of bytes from the client, as a server
does that goes away in the middle of a transfer.

  cut_proxy.py TARGET_PORT [--cut-after N] [--cuts K] [--from-server]
               [--delay-ms D] [--port P]

Prints the port it listens on as its first line, then serves until killed.
Without --cut-after it only forwards; with --cuts only the first K connections
are dropped and later ones pass whole (a retry that succeeds). With
--from-server the bytes counted are the server's, and only connections that
reach the count use up the cuts (a short connection beside a long one passes).
With --delay-ms every chunk from the server is held back D ms, as a slow
server answers.
"""

import argparse
import socket
import sys
import threading
import time

HOST = "127.0.0.1"
CHUNK = 65536


def close(sock):
    try:
        sock.shutdown(socket.SHUT_RDWR)
    except OSError:
        pass
    sock.close()


def pump(source, target, limit=None, on_cut=None, delay=0.0):
    """Copies source to target, each chunk after `delay` seconds; with a limit,
    stops after that many bytes and drops both sides."""
    passed = 0
    try:
        while True:
            data = source.recv(CHUNK)
            if not data:
                break
            if delay:
                time.sleep(delay)
            if limit is not None and passed + len(data) >= limit:
                # on_cut may let this connection pass whole after all.
                if on_cut(limit) is not False:
                    target.sendall(data[:limit - passed])
                    break
                limit = None
            target.sendall(data)
            passed += len(data)
    except OSError:
        pass
    close(source)
    close(target)


class Proxy:
    def __init__(self, target_port, cut_after, cuts, from_server=False, delay=0.0):
        self.from_server = from_server
        self.delay = delay
        self.target_port = target_port
        self.cut_after = cut_after
        self.cuts_left = cuts
        self.connections = 0
        self.lock = threading.Lock()

    def admit(self):
        """Numbers a new connection and says after how many bytes to drop it."""
        with self.lock:
            self.connections += 1
            if self.cut_after is None or self.cuts_left == 0:
                return self.connections, None
            if self.cuts_left is not None and not self.from_server:
                self.cuts_left -= 1
            return self.connections, self.cut_after

    def take_cut(self):
        """For a connection that reached its count: whether it is dropped."""
        with self.lock:
            if self.cuts_left is None:
                return True
            if self.cuts_left == 0:
                return False
            self.cuts_left -= 1
            return True

    def serve(self, client):
        number, limit = self.admit()
        try:
            upstream = socket.create_connection((HOST, self.target_port), timeout=10)
            upstream.settimeout(None)
        except OSError as e:
            print(f"cut_proxy: connection {number}: target: {e}", file=sys.stderr, flush=True)
            close(client)
            return

        def said_cut(count):
            print(f"cut_proxy: connection {number} dropped after {count} bytes",
                  file=sys.stderr, flush=True)

        if self.from_server and limit is not None:
            def reached(count):
                if self.take_cut():
                    said_cut(count)
                    return True
                return False
            back = threading.Thread(target=pump,
                                    args=(upstream, client, limit, reached, self.delay),
                                    daemon=True)
            back.start()
            pump(client, upstream)
        else:
            back = threading.Thread(target=pump, args=(upstream, client, None, None, self.delay),
                                    daemon=True)
            back.start()
            pump(client, upstream, limit, said_cut)
        back.join()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("target_port", type=int)
    parser.add_argument("--cut-after", type=int, help="bytes from the client before the drop")
    parser.add_argument("--cuts", type=int, help="drop only this many connections")
    parser.add_argument("--from-server", action="store_true",
                        help="count the server's bytes, not the client's")
    parser.add_argument("--delay-ms", type=int, default=0,
                        help="hold back each chunk from the server this long")
    parser.add_argument("--port", type=int, default=0, help="port to listen on (default: a free one)")
    options = parser.parse_args()

    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((HOST, options.port))
    listener.listen(16)
    print(listener.getsockname()[1], flush=True)

    proxy = Proxy(options.target_port, options.cut_after, options.cuts, options.from_server,
                  options.delay_ms / 1000)
    while True:
        client, _ = listener.accept()
        threading.Thread(target=proxy.serve, args=(client,), daemon=True).start()


if __name__ == "__main__":
    try:
        main()
    except KeyboardInterrupt:
        pass
