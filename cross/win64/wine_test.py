#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The packaged Windows program under Wine, seen and driven as a player would, in an Xvfb of its
own (no window manager: Wine draws the windows itself, as Windows does).

    wine_test.py BUILD_DIR

BUILD_DIR holds Zifferfall-<version>-win64.zip and -setup.exe (cross/win64/bauen). Every run of
the program here happens with the system's Liberation fonts hidden from Wine, so that the game
can only draw with the fonts it brings. Checks:
- the portable folder: window "Zifferfall" of outer size 567 x 511 (GetWindowRect), 22 rows;
  Alt+A starts a game, typing 20 solves 10 + 10; Ctrl+V, Ctrl+I and Ctrl+E work in the middle
  of a game, pressed quickly and pressed as a person does (Ctrl held, then the letter); Ctrl+E
  ends the program with exit code 0;
- the fonts: the window looks the same, pixel for pixel, as with the system's Liberation fonts
  visible, and different without the fonts it brings;
- the installer (/S): over an earlier version, whose folder holds a file this one no longer
  ships, it leaves exactly this version's files and one entry under "Apps"; it installs for the
  user with a Start-menu entry; the installed program starts and ends with Ctrl+E; the
  uninstaller (/S) removes all of it.
"""

import glob
import os
import shutil
import subprocess
import sys
import time
import zipfile

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "..", "tests", "werkzeuge"))
from bildschirm import (Arbeitsordner, Prozesse, beendet_mit_null, bildschirmfoto,  # noqa: E402
                        programmzustand, spiel_starten_und_loesen, spielfeld_auf, warte,
                        xdotool, xvfb)

DEINSTALLATION = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zifferfall"


class Wine:
    """Wine in a prefix of its own, on a given X display."""

    def __init__(self, prefix, display, schriften_verbergen, ordner):
        # Only the DLLs the package brings: none from the build machine's MinGW or Qt.
        self.env = {**os.environ, "DISPLAY": display, "ZIFFERFALL_WINEPREFIX": prefix,
                    "WINEDEBUG": "-all", "ZIFFERFALL_NUR_PAKET": "1"}
        self.env.pop("ZIFFERFALL_QT", None)
        if schriften_verbergen:
            # Fontconfig without the system's font folders: Wine then has its own fonts only.
            conf = os.path.join(ordner, "fonts.conf")
            with open(conf, "w") as f:
                f.write('<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "fonts.dtd">\n'
                        f"<fontconfig><dir>{ordner}/keine-schriften</dir>"
                        f"<cachedir>{ordner}/schriftcache</cachedir></fontconfig>\n")
            os.makedirs(os.path.join(ordner, "keine-schriften"), exist_ok=True)
            self.env["FONTCONFIG_FILE"] = conf
        self.prefix = prefix
        self.display = display

    def starte(self, prozesse, *befehl, **kwargs):
        return prozesse.starte([os.path.join(HIER, "wine"), *befehl], env=self.env, **kwargs)

    def laufe(self, *befehl, pruefen=True):
        return subprocess.run([os.path.join(HIER, "wine"), *befehl], env=self.env,
                              capture_output=True, text=True, check=pruefen, timeout=300)

    def fenster(self, titel):
        """Outer and inner size of the window with this title, or None."""
        antwort = self.laufe(self.fenstermass, titel, pruefen=False)
        return tuple(map(int, antwort.stdout.split())) if antwort.returncode == 0 else None

    def benutzerordner(self):
        benutzer = os.path.join(self.prefix, "drive_c", "users")
        return os.path.join(benutzer, next(n for n in os.listdir(benutzer) if n != "Public"))


def strg(display, buchstabe, gehalten):
    """Ctrl+letter, quickly (as xdotool types it) or as a person presses it: Ctrl held for a
    moment before and after the letter."""
    if gehalten:
        xdotool(display, "keydown", "ctrl")
        time.sleep(0.2)
        xdotool(display, "key", buchstabe)
        time.sleep(0.2)
        xdotool(display, "keyup", "ctrl")
    else:
        xdotool(display, "key", f"ctrl+{buchstabe}")


def programm_starten_und_spielen(wine, programm, prozesse, ordner):
    """Starts the program, checks its window, starts a game and solves the first task."""
    foto = os.path.join(ordner, "bild.png")
    log = os.path.join(ordner, "programm.log")
    with open(log, "w") as ausgabe:
        p = wine.starte(prozesse, programm, stdout=ausgabe, stderr=subprocess.STDOUT)
    try:
        feld = warte(lambda: spielfeld_auf(wine.display, foto), 60, "")
    except AssertionError:
        raise AssertionError(f"no play field on screen; {programmzustand(p, log)}") from None
    groesse = warte(lambda: wine.fenster("Zifferfall"), 10, "no window Zifferfall")
    assert groesse[:2] == (567, 511), f"outer size {groesse[0]} x {groesse[1]}, not 567 x 511"
    assert feld.zeilen() == 22, f"{feld.zeilen()} rows"
    spiel_starten_und_loesen(wine.display, foto)
    return p, groesse


def main():
    ausgabe = os.path.abspath(sys.argv[1])
    paket = sorted(glob.glob(os.path.join(ausgabe, "Zifferfall-*-win64.zip")))[-1]
    installer = paket[:-len(".zip")] + "-setup.exe"
    name = os.path.basename(paket)[:-len(".zip")]
    with Arbeitsordner("wine") as ordner, Prozesse() as prozesse:
        display = xvfb(prozesse)
        subprocess.run(["x86_64-w64-mingw32-gcc", "-municode", "-O2", "-o",
                        os.path.join(ordner, "fenstermass.exe"),
                        os.path.join(HIER, "fenstermass.c")], check=True)
        with zipfile.ZipFile(paket) as z:
            z.extractall(ordner)
        programm = os.path.join(ordner, name, "zifferfall.exe")

        # A prefix made with the fonts hidden from the start (Wine lists fonts in it).
        wine = Wine(os.path.join(ausgabe, "wine-ohne-liberation"), display, True, ordner)
        wine.fenstermass = os.path.join(ordner, "fenstermass.exe")
        assert "Liberation" not in wine.laufe(
            "reg", "query", r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\Fonts").stdout

        # Shortcuts in the middle of a game: quick presses, then a person's.
        for gehalten in (False, True):
            art = "held" if gehalten else "quick"
            p, groesse = programm_starten_und_spielen(wine, programm, prozesse, ordner)
            for buchstabe, titel in (("v", "Voreinstellung"), ("i", "Info")):
                strg(display, buchstabe, gehalten)
                warte(lambda: wine.fenster(titel), 10, f"Ctrl+{buchstabe} ({art}) mid-game "
                      f"opened no window {titel}")
            strg(display, "e", gehalten)
            beendet_mit_null(p, f"Ctrl+E ({art}) mid-game")
            print(f"outer size {groesse[0]} x {groesse[1]}, inner {groesse[2]} x {groesse[3]}; "
                  f"22 rows; Alt+A, 20 solved 10 + 10; Ctrl+V, Ctrl+I, Ctrl+E ({art}) mid-game "
                  f"worked, exit code 0")

        # The fonts: the same picture as with the system's fonts, another without its own.
        def erstes_bild(w, prog, datei):
            p = w.starte(prozesse, prog)
            warte(lambda: spielfeld_auf(display, datei), 60, "no play field on screen")
            time.sleep(1)
            bild = bildschirmfoto(display, datei)
            xdotool(display, "key", "ctrl+e")
            beendet_mit_null(p, "Ctrl+E")
            return bild

        eigene = erstes_bild(wine, programm, os.path.join(ordner, "eigene.png"))
        mit_system = erstes_bild(Wine(os.path.join(ausgabe, "wine"), display, False, ordner),
                                 programm, os.path.join(ordner, "system.png"))
        shutil.rmtree(os.path.join(ordner, name, "fonts"))
        ohne = erstes_bild(wine, programm, os.path.join(ordner, "ohne.png"))
        assert eigene.daten == mit_system.daten, \
            "the window looks different with the system's Liberation fonts hidden"
        assert eigene.daten != ohne.daten, "the window looks the same without its own fonts"
        print("fonts: with the system's Liberation fonts hidden the window is pixel for pixel "
              "the same as with them; without the fonts it brings it is not")

        # An earlier version installed first: its folder held a file this one no longer ships,
        # as 0.91 with Qt 6.4 held Qt's style plugin under another name.
        portabel = os.path.join(ausgabe, name)
        frueher = os.path.join(ordner, "frueher")
        shutil.copytree(portabel, frueher)
        alt = os.path.join("styles", "qwindowsvistastyle.dll")
        shutil.copy(glob.glob(os.path.join(frueher, "styles", "*.dll"))[0],
                    os.path.join(frueher, alt))
        frueher_setup = os.path.join(ordner, "Zifferfall-0.90-win64-setup.exe")
        subprocess.run([os.path.join(HIER, "installer"), frueher, "0.90",
                        os.path.join(ausgabe, "bau", "windows", "zifferfall.ico"), frueher_setup],
                       check=True)
        wine.laufe(frueher_setup, "/S")
        benutzer = wine.benutzerordner()
        ziel = os.path.join(benutzer, "AppData", "Local", "Programs", "Zifferfall")
        assert os.path.isfile(os.path.join(ziel, alt)), "the earlier version did not install"

        # The installer over it: exactly this version's files, one uninstall entry.
        wine.laufe(installer, "/S")

        def dateien(wurzel):
            return sorted(os.path.relpath(os.path.join(o, d), wurzel)
                          for o, _, ds in os.walk(wurzel) for d in ds)
        erwartet = sorted(dateien(portabel) + ["Deinstallieren.exe"])
        assert dateien(ziel) == erwartet, \
            f"after the upgrade: {sorted(set(dateien(ziel)) ^ set(erwartet))} differ"
        eintraege = [z for z in wine.laufe("reg", "query", DEINSTALLATION.rsplit("\\", 1)[0])
                     .stdout.splitlines() if "Zifferfall" in z]
        assert len(eintraege) == 1, f"uninstall entries: {eintraege}"
        version = name.split("-")[1]
        assert version in wine.laufe("reg", "query", DEINSTALLATION, "/v",
                                     "DisplayVersion").stdout, "the entry names another version"
        print(f"upgrade: the installer over 0.90 left exactly {version}'s files (not 0.90's "
              f"{alt}) and one uninstall entry, for {version}")
        verknuepfung = os.path.join(benutzer, "AppData", "Roaming", "Microsoft", "Windows",
                                    "Start Menu", "Programs", "Zifferfall.lnk")
        assert os.path.isfile(os.path.join(ziel, "zifferfall.exe")), "nothing installed"
        assert os.path.isfile(verknuepfung), "no Start-menu entry"
        eintrag = wine.laufe("reg", "query", DEINSTALLATION).stdout
        for wert in ("DisplayName", "UninstallString", "DisplayIcon", "DisplayVersion"):
            assert wert in eintrag, f"no {wert} in the uninstall entry"
        p, _ = programm_starten_und_spielen(wine, os.path.join(ziel, "zifferfall.exe"), prozesse,
                                           ordner)
        xdotool(display, "key", "ctrl+e")
        beendet_mit_null(p, "Ctrl+E in the installed program")
        wine.laufe(os.path.join(ziel, "Deinstallieren.exe"), "/S")
        # The uninstaller runs on as a copy of itself; it is done when everything is gone.
        warte(lambda: not os.path.exists(ziel) and not os.path.exists(verknuepfung)
              and wine.laufe("reg", "query", DEINSTALLATION, pruefen=False).returncode != 0,
              60, "the uninstaller left something behind")
        print("installer: installed for the user with Start-menu entry and uninstall entry; "
              "the installed program played and ended; the uninstaller removed all of it")


if __name__ == "__main__":
    main()
