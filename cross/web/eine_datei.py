#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Makes the page in one file, zifferfall.html, from the site's index.html: its style with the
fonts in it, its script, the icon and the module with the WebAssembly inside (built with
-sSINGLE_FILE), so that a browser that opens it from a disk, a USB stick or an e-mail fetches
nothing at all (browsers fetch nothing from file:// for a page). It keeps a
Content-Security-Policy, with a hash for each inline script and style in place of 'self'.

    eine_datei.py SITE MODUL ZIEL

The module comes as a data block (<script type="text/plain" id="programm">) after the page's
script, which runs it, once the page has been read, where the site's page would load
zifferfall.js. The links to the licences and the source
point into the site beside it (site/...), where the download for teachers has them.
"""
import argparse
import base64
import hashlib
import os
import re

ARTEN = {".woff2": "font/woff2", ".png": "image/png"}


def lesen(pfad, modus="r"):
    with open(pfad, modus, **({} if "b" in modus else {"encoding": "utf-8"})) as f:
        return f.read()


def daten_url(pfad):
    art = ARTEN[os.path.splitext(pfad)[1]]
    return f"data:{art};base64,{base64.b64encode(lesen(pfad, 'rb')).decode()}"


def quelle(text):
    """A CSP hash source of an inline element's text."""
    return "'sha256-" + base64.b64encode(hashlib.sha256(text.encode()).digest()).decode() + "'"


def eingebettet(text, name):
    """Text as the content of a <script> or <style>: the parser would end it early at a closing
    tag, or change its state at the start of a comment."""
    if re.search(r"</(script|style)|<!--", text, re.IGNORECASE):
        raise SystemExit(f"eine_datei.py: {name} cannot go inside the page as it is")
    return text


def main():
    p = argparse.ArgumentParser()
    p.add_argument("site")
    p.add_argument("modul")
    p.add_argument("ziel")
    a = p.parse_args()
    seite = lesen(os.path.join(a.site, "index.html"))
    skripte, stile = [], []

    def stil(treffer):
        name, sonst = treffer.group(1), treffer.group(2)
        text = re.sub(r'url\("([^"]+)"\)',
                      lambda t: f'url("{daten_url(os.path.join(a.site, t.group(1)))}")',
                      lesen(os.path.join(a.site, name)))
        stile.append(eingebettet(text, name))
        return f"<style{sonst}>{text}</style>"

    def skript(treffer):
        name = treffer.group(1)
        text = eingebettet(lesen(os.path.join(a.site, name)), name)
        modul = eingebettet(lesen(a.modul), a.modul)
        skripte.extend([text, modul])
        return f'<script>{text}</script>\n<script type="text/plain" id="programm">{modul}</script>'

    # (A style's other attributes, such as media, go with it.)
    seite, n = re.subn(r'<link rel="stylesheet" href="([^"]+)"([^>]*)>', stil, seite)
    seite, m = re.subn(r'<script src="([^"]+)"></script>', skript, seite)
    if n < 1 or m != 1 or 'rel="stylesheet"' in seite or "<script src" in seite:
        raise SystemExit(f"eine_datei.py: {n} styles and {m} scripts in the page")
    seite = re.sub(r'<link rel="icon" href="([^"]+)">',
                   lambda t: f'<link rel="icon" href="{daten_url(os.path.join(a.site, t.group(1)))}">',
                   seite)
    # What would be fetched beside the page (the fonts' preloads, a manifest, touch icons).
    seite = re.sub(r'<link (?![^>]*rel="icon" href="data:)[^>]*>\n?', "", seite)
    seite = re.sub(r'<a href="(?![a-z]+:|#)', '<a href="site/', seite)
    richtlinie = ("default-src 'none'; script-src " + " ".join(map(quelle, skripte)) +
                  " 'wasm-unsafe-eval'; style-src " + " ".join(map(quelle, stile)) +
                  "; font-src data:; img-src data:; base-uri 'none'; form-action 'none'")
    seite, k = re.subn(r'(<meta http-equiv="Content-Security-Policy" content=")[^"]*"',
                       lambda t: t.group(1) + richtlinie + '"', seite)
    if k != 1:
        raise SystemExit("eine_datei.py: no Content-Security-Policy in the page")
    with open(a.ziel, "w", encoding="utf-8") as f:
        f.write(seite)


if __name__ == "__main__":
    main()
