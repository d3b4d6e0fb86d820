#!/usr/bin/env python3
"""Serves the web build on 127.0.0.1 only, as a phone would get it from a host: gzip where the
client takes it, validators (an unchanged file is a 304), the wasm and manifest types, and the
headers that make the page cross-origin isolated (the game's threads share memory).
Usage: serve.py DIR [--port N] [--bytes-log FILE]   (FILE: "PATH BYTES" per response body sent)"""
import argparse
import gzip
import http.server
import os
import sys

TYPES = {
    ".wasm": "application/wasm",
    ".js": "text/javascript",
    ".webmanifest": "application/manifest+json",
    ".data": "application/octet-stream",
    ".svg": "image/svg+xml",
}
# Already compressed: gzip would only cost time.
STORED = {".png", ".jpg", ".mp3"}


class Handler(http.server.SimpleHTTPRequestHandler):
    # Browsers keep no copy of an HTTP/1.0 answer to revalidate: every visit would fetch it all.
    protocol_version = "HTTP/1.1"
    cache = {}
    bytes_log = None

    def log_body(self, size):
        if self.bytes_log:
            with open(self.bytes_log, "a") as log:
                log.write(f"{self.path} {size}\n")

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], super().guess_type(path))

    def log_message(self, format, *args):
        if os.environ.get("CHESS_SERVE_LOG"):
            super().log_message(format, *args)

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        stat = os.stat(path)
        wants_gzip = "gzip" in self.headers.get("Accept-Encoding", "")
        ext = os.path.splitext(path)[1]
        packed = wants_gzip and ext not in STORED
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}{"-gz" if packed else ""}"'
        if tag in [t.strip() for t in self.headers.get("If-None-Match", "").split(",")]:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        if packed:
            key = (path, stat.st_mtime_ns, stat.st_size)
            body = self.cache.get(key)
            if body is None:
                with open(path, "rb") as f:
                    body = gzip.compress(f.read(), 6)
                self.cache[key] = body
        else:
            with open(path, "rb") as f:
                body = f.read()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if packed:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("ETag", tag)
        self.end_headers()
        if self.command == "HEAD":
            return None
        self.wfile.write(body)
        self.log_body(len(body))
        return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("dir")
    parser.add_argument("--port", type=int, default=8025)
    parser.add_argument("--bytes-log")
    args = parser.parse_args()
    Handler.bytes_log = os.path.abspath(args.bytes_log) if args.bytes_log else None
    os.chdir(args.dir)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    print(f"serving {args.dir} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
