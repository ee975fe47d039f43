#!/usr/bin/env python3
"""Serves the built web page on 127.0.0.1 (gzip-compressed for browsers that take it, as a web
host would) and prints its address.

    browser/serve.py [FOLDER] [--port N]      (default: build/web, port 8080; 0 picks a free one)
"""
import argparse
import functools
import gzip
import http.server
import os
import sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
         ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json"}


class Handler(http.server.SimpleHTTPRequestHandler):
    cache = {}  # path -> (mtime, gzipped bytes)

    def log_message(self, fmt, *args):
        if not str(args[1] if len(args) > 1 else "").startswith(("2", "3")):
            sys.stderr.write("serve: " + fmt % args + "\n")

    def do_GET(self):
        name = self.path.split("?", 1)[0].split("#", 1)[0]
        if name.endswith("/"):
            name += "index.html"
        path = os.path.realpath(os.path.join(self.directory, name.lstrip("/")))
        if not path.startswith(os.path.realpath(self.directory) + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return
        with open(path, "rb") as f:
            body = f.read()
        encoding = None
        if "gzip" in self.headers.get("Accept-Encoding", ""):
            mtime = os.path.getmtime(path)
            cached = self.cache.get(path)
            if not cached or cached[0] != mtime:
                cached = (mtime, gzip.compress(body, 9))
                self.cache[path] = cached
            body, encoding = cached[1], "gzip"
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-cache")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.end_headers()
        self.wfile.write(body)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("folder", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "web"))
    ap.add_argument("--port", type=int, default=8080)
    args = ap.parse_args()
    folder = os.path.realpath(args.folder)
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve: no index.html in {folder} (build it with ./web)")
    try:
        server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), functools.partial(Handler, directory=folder))
    except OSError as e:
        sys.exit(f"serve: cannot listen on 127.0.0.1:{args.port}: {e} (try --port 0)")
    print(f"Puzzle Isle is at http://127.0.0.1:{server.server_address[1]}/  (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
