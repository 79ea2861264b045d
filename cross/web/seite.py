#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fills in the web page's template: the version, the source archive's name, and the play
field's 22 rows of 4 cells (each cell's id names its column and row: z<column>-<row>).

    seite.py VORLAGE ZIEL --version V
"""
import argparse
import html


def feld():
    zeilen = []
    for zeile in range(22):
        zellen = "".join(f'<span role="gridcell" id="z{spalte}-{zeile}">    </span>'
                         for spalte in range(4))
        zeilen.append(f'      <div role="row">{zellen}</div>')
    return '      <div id="zellen">\n' + "\n".join(zeilen) + "\n      </div>"


def main():
    p = argparse.ArgumentParser()
    p.add_argument("vorlage")
    p.add_argument("ziel")
    p.add_argument("--version", required=True)
    a = p.parse_args()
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
    with open(a.ziel, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
