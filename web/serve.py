#!/usr/bin/env python3
"""Serves the browser build's site, gzipped for browsers that take it, and prints the
addresses to open. Files named by their content's hash (emberknight.<hash>.wasm) never change,
so a browser may keep them for a year; everything else (the page, the service worker, the
manifest) is revalidated on every visit by its ETag, which costs a few hundred bytes when
nothing changed. With --report it prints the site's transfer size instead and exits; with
--log it prints a line for every answer, with the bytes it sent ("sent 1234 GET /x HTTP/1.1").

    web/serve.py [--host ADDR] [--port N] [--log] SITE_DIR
    web/serve.py --report SITE_DIR
"""
import argparse
import functools
import gzip
import hashlib
import http.server
import os
import re
import socket
import subprocess
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
         ".png": "image/png"}
COMPRESSED = {".html", ".js", ".wasm", ".data", ".webmanifest"}  # PNG is compressed already
HASHED_NAME = re.compile(r"\.[0-9a-f]{12}\.[a-z]+$")
FOR_A_YEAR = "public, max-age=31536000, immutable"
REVALIDATE = "no-cache"


def _read(path, cache={}):
    """The file's bytes, their gzipped form and their ETags, made once per version of the file."""
    stamp = (path, os.stat(path).st_mtime_ns, os.path.getsize(path))
    if stamp not in cache:
        with open(path, "rb") as f:
            raw = f.read()
        tag = hashlib.sha256(raw).hexdigest()[:20]
        cache[stamp] = {"raw": (raw, f'"{tag}"'),
                        "gzip": (gzip.compress(raw, compresslevel=9, mtime=0), f'"{tag}-gz"')}
    return cache[stamp]


def gzipped(path):
    return _read(path)["gzip"][0]


def report(site):
    total_raw = total_gz = 0
    print("the site as it travels (gzip where it helps):")
    for name in sorted(os.listdir(site)):
        path = os.path.join(site, name)
        ext = os.path.splitext(name)[1]
        if not os.path.isfile(path) or ext not in TYPES:
            continue
        raw = os.path.getsize(path)
        gz = len(gzipped(path)) if ext in COMPRESSED else raw
        total_raw += raw
        total_gz += gz
        print(f"  {name:32} {raw / 1e6:7.2f} MB  sent {gz / 1e6:6.2f} MB")
    print(f"  {'total':32} {total_raw / 1e6:7.2f} MB  sent {total_gz / 1e6:6.2f} MB")


class _Counted:
    """The answer's stream, counting what goes through it."""

    def __init__(self, stream):
        self._stream = stream
        self.sent = 0

    def write(self, data):
        self.sent += len(data)
        return self._stream.write(data)

    def __getattr__(self, name):
        return getattr(self._stream, name)


def _matches(header, tag):
    return header is not None and (header.strip() == "*" or tag in [t.strip() for t in header.split(",")])


class Handler(http.server.SimpleHTTPRequestHandler):
    log_answers = False

    def setup(self):
        super().setup()
        self.wfile = _Counted(self.wfile)

    def handle_one_request(self):
        before = self.wfile.sent
        super().handle_one_request()
        if self.log_answers and self.wfile.sent > before:
            print(f"sent {self.wfile.sent - before} {self.requestline}", flush=True)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1]
        if ext not in TYPES or not os.path.isfile(path):
            self.send_error(404, "no such file in the site")
            return None
        versions = _read(path)
        compress = ext in COMPRESSED and "gzip" in self.headers.get("Accept-Encoding", "")
        body, tag = versions["gzip" if compress else "raw"]
        fresh = _matches(self.headers.get("If-None-Match"), tag)
        self.send_response(304 if fresh else 200)
        self.send_header("Cache-Control", FOR_A_YEAR if HASHED_NAME.search(path) else REVALIDATE)
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        if fresh:
            self.end_headers()
            return None
        self.send_header("Content-Type", TYPES[ext])
        if compress:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return _Body(body)

    def log_message(self, fmt, *args):
        pass  # quiet: the terminal keeps the addresses in view


class _Body:
    """What send_head hands to copyfile: the answer's bytes as a file."""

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
    parser.add_argument("--log", action="store_true", help="print every answer with the bytes it sent")
    args = parser.parse_args()
    if not 0 <= args.port <= 65535:
        parser.error(f"--port wants a number from 0 to 65535, got {args.port}")
    if not os.path.isfile(os.path.join(args.site, "index.html")):
        sys.exit(f"{args.site} has no index.html: build it with scripts/web first")
    if args.report:
        report(args.site)
        return
    # Everything is gzipped before the first visitor comes, not while the first one waits.
    for name in os.listdir(args.site):
        if os.path.isfile(os.path.join(args.site, name)) and os.path.splitext(name)[1] in COMPRESSED:
            _read(os.path.join(args.site, name))
    Handler.log_answers = args.log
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
