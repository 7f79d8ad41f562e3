"""Serves the web build's site on 127.0.0.1 only, cross-origin isolated, as its threads need.

Usage: serve.py SITE-DIR PORT
"""
import functools
import http.server
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                      ".js": "text/javascript", ".kws": "text/plain; charset=utf-8"}

    def end_headers(self):
        # SharedArrayBuffer, which the game's threads share memory through, needs both.
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()


def main():
    site, port = sys.argv[1], int(sys.argv[2])
    handler = functools.partial(IsolatedHandler, directory=site)
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"web: serving {site} at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops)", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
