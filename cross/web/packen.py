#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later
"""Packs the download for teachers, a zip that is bit for bit the same on every build of the
same source: its entries in sorted order under one folder, each with the time of
SOURCE_DATE_EPOCH (as UTC, the zip's times having no zone), fixed modes and no extra fields.

    packen.py ZIP ORDNER PFAD=QUELLE...

Each QUELLE (a file or a folder) goes into the zip as ORDNER/PFAD.
"""
import os
import sys
import time
import zipfile


def main():
    ziel, ordner, *teile = sys.argv[1:]
    zeit = time.gmtime(int(os.environ["SOURCE_DATE_EPOCH"]))[:6]
    eintraege = {}
    for teil in teile:
        pfad, quelle = teil.split("=", 1)
        if os.path.isdir(quelle):
            for o, _, ds in os.walk(quelle):
                for d in ds:
                    voll = os.path.join(o, d)
                    eintraege[f"{ordner}/{pfad}/{os.path.relpath(voll, quelle)}"] = voll
        else:
            eintraege[f"{ordner}/{pfad}"] = quelle
    neu = ziel + ".neu"
    with zipfile.ZipFile(neu, "w") as z:
        for name in sorted(eintraege):
            info = zipfile.ZipInfo(name, zeit)
            info.external_attr = 0o100644 << 16
            info.create_system = 3
            info.compress_type = zipfile.ZIP_DEFLATED
            with open(eintraege[name], "rb") as f:
                z.writestr(info, f.read(), compresslevel=9)
    os.replace(neu, ziel)


if __name__ == "__main__":
    main()
