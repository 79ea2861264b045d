#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a Windows screen reader would be told, under Wine: the packaged program's announcements
as UI Automation notifications (UiaRaiseNotificationEvent, which NVDA and Narrator listen to).

    uia_test.py BUILD_DIR

Wine raises no notification to a client, so the test's own prefix gets a recorder in place of
uiautomationcore.dll (uia/spion.c: a DLL override for that prefix only), which writes down each
notification and hands every call on to Wine's own. A small client (uia/klient.c) asks the main
window for its UI Automation root, as a screen reader does first, which switches the program's
accessibility on. Then an addition game of four blocks is played, and each utterance must have
been raised exactly once, in order.
"""

import glob
import os
import re
import shutil
import subprocess
import sys
import time
import zipfile

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HIER)
sys.path.insert(0, os.path.join(HIER, "..", "..", "tests", "werkzeuge"))
from bildschirm import (Arbeitsordner, Prozesse, beendet_mit_null, spielfeld_auf,  # noqa: E402
                        warte, xdotool, xvfb)
from wine_test import Wine  # noqa: E402

# An addition game of four blocks, as announced: each a pattern for one notification, in order.
# Each new block's task comes first, in words.
ANSAGEN = [
    r"10 plus 10, Spalte 4\. Neues Spiel, Addition",
    r"16 plus 18, Spalte 3",
    r"19 plus 14, Spalte \d\. Verpasst, 16 plus 18 gleich 34",
    r"\d+ plus \d+, Spalte \d",
    r"(Verpasst, \d+ plus \d+ gleich \d+\. )?Spiel beendet\. richtig 2, ungelöst \d, Punkte \d+",
]


def main():
    ausgabe = os.path.abspath(sys.argv[1])
    paket = sorted(glob.glob(os.path.join(ausgabe, "Zifferfall-*-win64.zip")))[-1]
    name = os.path.basename(paket)[:-len(".zip")]
    with Arbeitsordner("uia") as ordner, Prozesse() as prozesse:
        display = xvfb(prozesse)
        gcc = "x86_64-w64-mingw32-gcc"
        spion = os.path.join(ordner, "uiautomationcore.dll")
        klient = os.path.join(ordner, "klient.exe")
        subprocess.run([gcc, "-shared", "-O2", "-o", spion, os.path.join(HIER, "uia", "spion.c"),
                        "-loleaut32"], check=True)
        subprocess.run([gcc, "-municode", "-O2", "-o", klient,
                        os.path.join(HIER, "uia", "klient.c")], check=True)
        with zipfile.ZipFile(paket) as z:
            z.extractall(ordner)
        programm = os.path.join(ordner, name, "zifferfall.exe")

        prefix = os.path.join(ausgabe, "wine-uia")
        shutil.rmtree(prefix, ignore_errors=True)
        wine = Wine(prefix, display, False, ordner)
        wine.laufe("reg", "add", r"HKCU\Software\Wine\DllOverrides", "/v", "uiautomationcore",
                   "/d", "native", "/f")
        system32 = os.path.join(prefix, "drive_c", "windows", "system32")
        eigene = glob.glob("/usr/lib/*/wine/x86_64-windows/uiautomationcore.dll") + \
            glob.glob("/usr/lib/wine/x86_64-windows/uiautomationcore.dll")
        assert eigene, "Wine's own uiautomationcore.dll not found"
        shutil.copy(eigene[0], os.path.join(system32, "uia-wine.dll"))
        shutil.copy(spion, os.path.join(system32, "uiautomationcore.dll"))
        protokoll = os.path.join(prefix, "drive_c", "uia-protokoll.txt")

        def gehoert():
            if not os.path.exists(protokoll):
                return []
            with open(protokoll, encoding="utf-8") as f:
                return [zeile.rstrip("\n").split(" ", 2) for zeile in f if zeile.strip()]

        def warte_auf(nummer, sekunden):
            """Waits for the notification of that number in ANSAGEN."""
            muster = ANSAGEN[nummer]
            return warte(lambda: len(gehoert()) > nummer and
                         re.fullmatch(muster, gehoert()[nummer][2]), sekunden,
                         f"no notification /{muster}/; raised: {[z[2] for z in gehoert()]}")

        foto = os.path.join(ordner, "bild.png")
        p = wine.starte(prozesse, programm)
        warte(lambda: spielfeld_auf(display, foto), 60, "no play field on screen")
        warte(lambda: wine.laufe(klient, "Zifferfall", pruefen=False).returncode == 0, 10,
              "the client found no window Zifferfall")

        xdotool(display, "key", "alt+a")
        warte_auf(0, 15)
        xdotool(display, "type", "--delay", "120", "20")
        warte_auf(1, 15)
        # 16 + 18 falls unanswered and lands (22 steps of half a second).
        warte_auf(2, 30)
        time.sleep(2)
        xdotool(display, "type", "--delay", "120", "33")
        warte_auf(3, 15)
        xdotool(display, "key", "--delay", "120", "Tab", "space")
        warte_auf(4, 15)
        time.sleep(1)

        gesagt = gehoert()
        texte = [z[2] for z in gesagt]
        assert len(texte) == len(ANSAGEN) and all(
            re.fullmatch(m, t) for m, t in zip(ANSAGEN, texte)), \
            f"raised, in this order: {texte}"
        arten = {"4": "Other"}
        verarbeitungen = {"0": "ImportantAll", "1": "ImportantMostRecent", "2": "All",
                          "3": "MostRecent", "4": "CurrentThenMostRecent"}
        for art, verarbeitung, text in gesagt:
            print(f"raised: {text} (NotificationKind_{arten.get(art, art)}, "
                  f"NotificationProcessing_{verarbeitungen.get(verarbeitung, verarbeitung)})")
        # Each is about the game as it is now: to be said at once, not behind older ones.
        assert all(v == "0" for _, v, _ in gesagt), \
            f"not all raised as ImportantAll: {[(v, t) for _, v, t in gesagt]}"
        xdotool(display, "key", "ctrl+e")
        beendet_mit_null(p, "Ctrl+E")
        print("UI Automation: each of the game's announcements was raised once, in order")


if __name__ == "__main__":
    main()
