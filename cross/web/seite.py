#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fills in the web page's template: the version, the source archive's name, and the play
field's 22 rows of 4 cells (each cell's id names its column and row: z<column>-<row>), and
leaves out its comments, which only its readers need (the site's source archive holds them,
as it does the style's and the script's); and, with
--manifest, writes the web app manifest beside it, for the page opened from a tablet's or a
phone's home screen.

    seite.py VORLAGE ZIEL --version V [--manifest DATEI]
"""
import argparse
import html
import json
import re


def feld():
    zeilen = []
    for zeile in range(22):
        zellen = "".join(f'<span role="gridcell" id="z{spalte}-{zeile}">    </span>'
                         for spalte in range(4))
        zeilen.append(f'      <div role="row">{zellen}</div>')
    return '      <div id="zellen">\n' + "\n".join(zeilen) + "\n      </div>"


def manifest(version):
    """An app of its own, in German, without the browser's bars, starting with the page."""
    return {
        "name": "Zifferfall",
        "short_name": "Zifferfall",
        "description": "Kopfrechnen üben: Aufgaben fallen, das Ergebnis eintippen, bevor sie "
                       "landen.",
        "lang": "de",
        "dir": "ltr",
        "version": version,
        "start_url": "index.html",
        "scope": "./",
        "display": "standalone",
        "background_color": "#b4b4b4",
        "theme_color": "#b4b4b4",
        "icons": [{"src": f"zifferfall-{n}.png", "sizes": f"{n}x{n}", "type": "image/png"}
                  for n in (192, 512)],
    }


def main():
    p = argparse.ArgumentParser()
    p.add_argument("vorlage")
    p.add_argument("ziel")
    p.add_argument("--version", required=True)
    p.add_argument("--manifest")
    a = p.parse_args()
    if a.manifest:
        with open(a.manifest, "w", encoding="utf-8") as f:
            json.dump(manifest(a.version), f, ensure_ascii=False, indent=1)
            f.write("\n")
    werte = {
        "VERSION": html.escape(a.version),
        "QUELLE": f"zifferfall-{a.version}.tar.xz",
        "FELD": feld(),
    }
    with open(a.vorlage, encoding="utf-8") as f:
        text = f.read()
    for name, wert in werte.items():
        text = text.replace("{{" + name + "}}", wert)
    if "{{" in text:
        raise SystemExit(f"seite.py: placeholder left in {a.ziel}")
    text = re.sub(r"[ \t]*<!--.*?-->[ \t]*\n?", "", text, flags=re.S)
    if "<!--" in text or "-->" in text:
        raise SystemExit(f"seite.py: a comment left half in {a.ziel}")
    with open(a.ziel, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
