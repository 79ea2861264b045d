#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Fills in the web page's template: the version, the module's name and size, the source
archive's name.

    seite.py VORLAGE ZIEL --version V --wasm DATEI [--modul NAME]
"""
import argparse
import html
import os


def main():
    p = argparse.ArgumentParser()
    p.add_argument("vorlage")
    p.add_argument("ziel")
    p.add_argument("--version", required=True)
    p.add_argument("--wasm", required=True)
    p.add_argument("--modul", default="zifferfall")
    a = p.parse_args()
    werte = {
        "TITEL": "Zifferfall" if a.modul == "zifferfall" else a.modul,
        "VERSION": html.escape(a.version),
        "MODUL": a.modul,
        "WASM_BYTES": str(os.path.getsize(a.wasm)),
        "QUELLE": f"zifferfall-{a.version}.tar.xz",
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
