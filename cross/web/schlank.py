#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Copies the page's style or script into the site without what only its readers need: the
comments, and the blank lines and indentation of the style. The sources keep them; the site's
source archive holds the sources.

    schlank.py QUELLE ZIEL      (QUELLE ends in .css or .js)

Of a script, whole lines that are a comment go, and a comment after code at the end of a line,
where no string or pattern is open before its "//" (checked); and the indentation.
"""
import re
import sys


def stil(text):
    text = re.sub(r"/\*.*?\*/", "", text, flags=re.S)
    zeilen = (z.strip() for z in text.splitlines())
    return "\n".join(z for z in zeilen if z) + "\n"


def skript(text):
    zeilen = []
    for zeile in text.splitlines():
        code = zeile.strip()
        if code.startswith("//"):
            continue
        if "//" in code:
            vorn = code.split("//", 1)[0]
            if any(vorn.count(zeichen) % 2 for zeichen in "\"'`/"):
                raise SystemExit(f"schlank.py: // inside a string or a pattern in: {code}")
            code = vorn.rstrip()
        if code:
            zeilen.append(code)
    return "\n".join(zeilen) + "\n"


def main():
    quelle, ziel = sys.argv[1:3]
    with open(quelle, encoding="utf-8") as f:
        text = f.read()
    with open(ziel, "w", encoding="utf-8") as f:
        f.write(stil(text) if quelle.endswith(".css") else skript(text))


if __name__ == "__main__":
    main()
