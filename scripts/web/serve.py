"""Serves the web build's site on 127.0.0.1 only, cross-origin isolated, as its threads need,
and gzipped where the browser takes it, as static hosts do.

Usage: serve.py SITE-DIR PORT
"""
import functools
import gzip
import http.server
import os
import sys

kCompressed = (".html", ".js", ".css", ".wasm", ".data", ".ttc", ".ttf", ".webmanifest", ".kws")


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".kws": "text/plain; charset=utf-8",
                      ".webmanifest": "application/manifest+json"}

    def end_headers(self):
        # SharedArrayBuffer, which the game's threads share memory through, needs both.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    packed = {}  # path -> (modified, size, gzip bytes), shared by every request

    def do_GET(self):
        path = self.translate_path(self.path)
        if "gzip" not in self.headers.get("Accept-Encoding", "") or not path.endswith(kCompressed) \
                or not os.path.isfile(path):
            return super().do_GET()
        stat = os.stat(path)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}"'
        if self.headers.get("If-None-Match") == tag:
            self.send_response(304)
            self.send_header("ETag", tag)
            self.end_headers()
            return None
        known = self.packed.get(path)
        if not known or known[:2] != (stat.st_mtime_ns, stat.st_size):
            with open(path, "rb") as file:
                known = (stat.st_mtime_ns, stat.st_size, gzip.compress(file.read(), 6))
            self.packed[path] = known
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(known[2])))
        self.send_header("ETag", tag)
        self.send_header("Vary", "Accept-Encoding")
        self.end_headers()
        self.wfile.write(known[2])
        return None


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(IsolatedHandler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"web: serving {site} at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
