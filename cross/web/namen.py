#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives files of the site names that carry a hash of their content (seite.css becomes
seite.0123abcd.css), and rewrites every mention of them in the site's pages, styles, scripts
and manifests. A browser may then keep such a file as long as it likes: a changed file comes
under a new name, from a page that is always asked for anew. Files not named here (the page,
the icons, the manifest, the licences) keep their names.

    namen.py SITE DATEI...

The files are taken in the order given, each after every file it mentions (a font before the
style that names it, the module before the script that loads it), so that a file's hash covers
the final names inside it. A file that nothing mentions is an error: renaming it would leave a
page that asks for the old name. A file named so already is named anew for its content.
"""
import argparse
import hashlib
import os
import re
import sys

TEXTE = (".html", ".css", ".js", ".webmanifest")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("site")
    p.add_argument("dateien", nargs="+")
    a = p.parse_args()
    for name in a.dateien:
        pfad = os.path.join(a.site, name)
        with open(pfad, "rb") as f:
            inhalt = f.read()
        stamm, endung = os.path.splitext(name)
        # A name that carries a hash already gets the new one in its place.
        stamm = re.sub(r"\.[0-9a-f]{8}$", "", stamm)
        neu = f"{stamm}.{hashlib.sha256(inhalt).hexdigest()[:8]}{endung}"
        os.rename(pfad, os.path.join(a.site, neu))
        # The name as a whole word of a path: not "zifferfall.js" in "zifferfall.json".
        muster = re.compile(r"(?<![\w.-])" + re.escape(name) + r"(?![\w-]|\.\w)")
        erwaehnt = 0
        for text in sorted(os.listdir(a.site)):
            if not text.endswith(TEXTE):
                continue
            textpfad = os.path.join(a.site, text)
            with open(textpfad, encoding="utf-8") as f:
                alt = f.read()
            geaendert, zahl = muster.subn(neu, alt)
            if zahl:
                erwaehnt += zahl
                with open(textpfad, "w", encoding="utf-8") as f:
                    f.write(geaendert)
        if not erwaehnt:
            sys.exit(f"namen.py: nothing in {a.site} mentions {name}")


if __name__ == "__main__":
    main()
