#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Serves a static site on 127.0.0.1, as a plain static host would: each file with its type,
and a precompressed copy (.br, .gz) beside it in its place where the browser takes that
encoding.

    dienen.py ORDNER [--port N] [--protokoll DATEI]

--port 0 takes a free port; the first line printed is the address served. With --protokoll,
every answer is written there as a line "PATH BYTES" (the bytes of the body as sent).
"""
import argparse
import functools
import http.server
import os
import sys
import threading

ARTEN = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".woff2": "font/woff2",
    ".wasm": "application/wasm",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".txt": "text/plain; charset=utf-8",
    ".xz": "application/x-xz",
}
KODIERUNGEN = ((".br", "br"), (".gz", "gzip"))


class Seite(http.server.SimpleHTTPRequestHandler):
    protokoll = None
    sperre = threading.Lock()

    def send_head(self):
        pfad = self.translate_path(self.path)
        if os.path.isdir(pfad):
            pfad = os.path.join(pfad, "index.html")
        if not os.path.isfile(pfad):
            self.send_error(404, "Nicht gefunden")
            return None
        angenommen = {
            k.split(";")[0].strip() for k in self.headers.get("Accept-Encoding", "").split(",")
        }
        datei, kodierung = pfad, None
        for endung, name in KODIERUNGEN:
            if name in angenommen and os.path.isfile(pfad + endung):
                datei, kodierung = pfad + endung, name
                break
        f = open(datei, "rb")
        groesse = os.fstat(f.fileno()).st_size
        self.send_response(200)
        self.send_header("Content-Type", ARTEN.get(os.path.splitext(pfad)[1],
                                                   "application/octet-stream"))
        if kodierung:
            self.send_header("Content-Encoding", kodierung)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(groesse))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        if self.protokoll:
            with self.sperre, open(self.protokoll, "a", encoding="utf-8") as p:
                p.write(f"{self.path} {groesse if self.command == 'GET' else 0}\n")
        return f

    def log_message(self, *args):
        pass


def main():
    p = argparse.ArgumentParser()
    p.add_argument("ordner")
    p.add_argument("--port", type=int, default=8000)
    p.add_argument("--protokoll")
    a = p.parse_args()
    Seite.protokoll = a.protokoll
    handler = functools.partial(Seite, directory=a.ordner)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", a.port), handler)
    print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
