#!/usr/bin/env python3
"""Serves the browser build's folder, gzipped for browsers that take it, and prints the
addresses to open. With --report it prints the page's transfer size instead and exits.

    web/serve.py [--host ADDR] [--port N] SITE_DIR
    web/serve.py --report SITE_DIR
"""
import argparse
import functools
import gzip
import http.server
import os
import socket
import subprocess
import sys

PAGE_FILES = ("index.html", "emberknight.js", "emberknight.wasm", "emberknight.data")
TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream"}


def gzipped(path, cache={}):
    """The file's bytes gzipped, made once per version of the file."""
    stamp = (path, os.stat(path).st_mtime_ns)
    if stamp not in cache:
        with open(path, "rb") as f:
            cache[stamp] = gzip.compress(f.read(), compresslevel=9, mtime=0)
    return cache[stamp]


def report(site):
    total_raw = total_gz = 0
    print("the page as it travels (gzip):")
    for name in PAGE_FILES:
        path = os.path.join(site, name)
        raw, gz = os.path.getsize(path), len(gzipped(path))
        total_raw += raw
        total_gz += gz
        print(f"  {name:18} {raw / 1e6:7.2f} MB  gzipped {gz / 1e6:6.2f} MB")
    print(f"  {'total':18} {total_raw / 1e6:7.2f} MB  gzipped {total_gz / 1e6:6.2f} MB")


class Handler(http.server.SimpleHTTPRequestHandler):
    def end_headers(self):
        # Every reload takes the newest build.
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        ext = os.path.splitext(path)[1]
        if os.path.isdir(path) or ext not in TYPES or not os.path.isfile(path) \
                or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return super().send_head()
        body = gzipped(path)
        self.send_response(200)
        self.send_header("Content-Type", TYPES[ext])
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Body(body)

    def log_message(self, fmt, *args):
        pass  # quiet: the terminal keeps the addresses in view


class _Body:
    """What send_head hands to copyfile: the gzipped bytes as a file."""

    def __init__(self, data):
        self._data = data

    def read(self, n=-1):
        data, self._data = (self._data, b"") if n < 0 else (self._data[:n], self._data[n:])
        return data

    def close(self):
        pass


def local_addresses():
    """This machine's IPv4 addresses other than loopback, as a phone on its network sees them."""
    found = set()
    try:
        out = subprocess.run(["hostname", "-I"], capture_output=True, text=True, timeout=5).stdout
        found.update(a for a in out.split() if "." in a)
    except (OSError, subprocess.SubprocessError):
        pass
    try:
        found.update(info[4][0] for info in socket.getaddrinfo(socket.gethostname(), None, socket.AF_INET))
    except OSError:
        pass
    return sorted(a for a in found if not a.startswith("127."))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("site")
    parser.add_argument("--host", default="0.0.0.0")
    parser.add_argument("--port", type=int, default=8080)
    parser.add_argument("--report", action="store_true")
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        parser.error(f"--port wants a number from 0 to 65535, got {args.port}")
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"{args.site} has no index.html: build it with scripts/web first")
    if args.report:
        report(args.site)
        return
    handler = functools.partial(Handler, directory=args.site)
    try:
        server = http.server.ThreadingHTTPServer((args.host, args.port), handler)
    except OSError as e:
        sys.exit(f"cannot serve on {args.host}:{args.port}: {e.strerror} (another port: --port N)")
    port = server.server_address[1]
    print(f"Emberknight is served at http://127.0.0.1:{port}/", flush=True)
    if args.host == "0.0.0.0":
        addresses = local_addresses()
        for address in addresses:
            print(f"  on a phone in the same network: http://{address}:{port}/", flush=True)
        if not addresses:
            print(f"  on a phone in the same network: http://<this machine's address>:{port}/", flush=True)
    print("Ctrl+C stops the server.", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
