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
- the installer over an earlier version, whose folder holds a file this one no longer ships,
  while that version runs: silently (/S) it ends with exit code 1 and changes no file; driven
  as a player does (German), it shows the GPL on a licence page with "Weiter" (no "Annehmen"),
  asks to close the game ("Wiederholen" asks again while it runs, nothing changed), and once it
  is closed leaves exactly this version's files and one entry under "Apps"; it installs for the
  user with a Start-menu entry; the installed program plays;
- the uninstaller while the game runs: silently it ends with exit code 1 and removes nothing;
  driven it asks the same way, then removes all of it;
- a file the installer cannot write ends it (/S) with exit code 2; run again, it installs whole.
"""

import collections
import glob
import hashlib
import os
import re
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
# What the installer and the uninstaller ask while Zifferfall runs.
FRAGE = "Zifferfall läuft noch. Bitte beenden Sie das Spiel"

# A top-level window as Windows holds it: its handle, its title and the texts of its controls.
Fenster = collections.namedtuple("Fenster", "griff titel texte")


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

    def umgebung(self, deutsch):
        # deutsch: as on a German player's Windows, whose own buttons (in the installer's
        # questions) are German too.
        return {**self.env, "LANG": "de_DE.UTF-8", "LC_ALL": "de_DE.UTF-8"} if deutsch \
            else self.env

    def starte(self, prozesse, *befehl, deutsch=False, **kwargs):
        return prozesse.starte([os.path.join(HIER, "wine"), *befehl],
                               env=self.umgebung(deutsch), **kwargs)

    def laufe(self, *befehl, pruefen=True, deutsch=False):
        return subprocess.run([os.path.join(HIER, "wine"), *befehl], env=self.umgebung(deutsch),
                              capture_output=True, text=True, encoding="utf-8",
                              errors="replace", check=pruefen, timeout=300)

    def fenster(self, titel):
        """Outer and inner size of the window with this title, or None."""
        antwort = self.laufe(self.fenstermass, titel, pruefen=False)
        return tuple(map(int, antwort.stdout.split())) if antwort.returncode == 0 else None

    def fenster_texte(self, titel):
        """The visible windows whose title holds titel (Fenster), with their controls' texts."""
        fenster = []
        for zeile in self.laufe(self.fenstertexte, titel, pruefen=False).stdout.splitlines():
            if zeile.startswith("  ") and fenster:
                fenster[-1].texte.append(zeile[2:].split("\t", 1)[-1])
            elif zeile.count("\t") == 2:
                _, name, griff = zeile.split("\t")
                fenster.append(Fenster(griff, name, []))
        return fenster

    def benutzerordner(self):
        benutzer = os.path.join(self.prefix, "drive_c", "users")
        return os.path.join(benutzer, next(n for n in os.listdir(benutzer) if n != "Public"))


def seite_mit(wine, titel, text):
    """The window whose title holds titel and one of whose controls shows text, or None."""
    return next((f for f in wine.fenster_texte(titel) if any(text in t for t in f.texte)), None)


def taste(display, titel, *tasten):
    """Presses keys in the window of exactly this title, brought to the front (it may open
    behind the game) and clicked on its top left corner (a page's header, a question's margin)
    to give it the keyboard."""
    fenster = xdotool(display, "search", "--name", f"^{re.escape(titel)}$").split()
    assert fenster, f"no window {titel!r} on the X display"
    xdotool(display, "windowraise", fenster[0])
    time.sleep(0.3)
    xdotool(display, "mousemove", "--window", fenster[0], "8", "8", "click", "1")
    time.sleep(0.5)
    xdotool(display, "key", "--delay", "100", *tasten)


def dateien(wurzel):
    return sorted(os.path.relpath(os.path.join(o, d), wurzel)
                  for o, _, ds in os.walk(wurzel) for d in ds)


def stand(wurzel):
    """Every file below wurzel with a digest of its bytes."""
    def digest(pfad):
        with open(os.path.join(wurzel, pfad), "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
    return {pfad: digest(pfad) for pfad in dateien(wurzel)}


def spiel_schliessen_lassen(wine, spiel, ziel, vorher, vorgang):
    """Answers the question to close the running game as a player does: "Wiederholen" while it
    still runs brings the question back with nothing changed; once the game is closed (Ctrl+E),
    "Wiederholen" lets the installation or uninstallation (vorgang) go on."""
    titel = f"{vorgang} von Zifferfall"
    frage = warte(lambda: seite_mit(wine, titel, FRAGE), 60,
                  f"no question to close the running game ({vorgang})")
    ende = f"„Abbrechen“ beendet die {vorgang}, ohne etwas zu verändern."
    assert any(ende in t for t in frage.texte), f"the question lacks {ende!r}: {frage.texte}"
    assert "&Wiederholen" in frage.texte and "Abbrechen" in frage.texte, \
        f"the question's buttons: {frage.texte}"
    taste(wine.display, frage.titel, "alt+w")
    warte(lambda: (f := seite_mit(wine, titel, FRAGE)) and f.griff != frage.griff, 20,
          f"Wiederholen with the game running did not ask again ({vorgang})")
    assert stand(ziel) == vorher, f"files changed while the game ran ({vorgang})"
    # The player clicks on the game, whose top shows above the installer's window, then ends it
    # with Ctrl+E. (A busy machine may take a moment to give the game the keyboard, as a player
    # would see: the click is repeated then.)
    spielfenster = xdotool(wine.display, "search", "--name", "^Zifferfall$").split()[0]
    breite = int(re.search(r"Geometry: (\d+)x", xdotool(wine.display, "getwindowgeometry",
                                                        spielfenster)).group(1))
    for _ in range(3):
        xdotool(wine.display, "mousemove", "--window", spielfenster, str(breite - 20), "35",
                "click", "1")
        time.sleep(0.5)
        xdotool(wine.display, "key", "ctrl+e")
        try:
            spiel.wait(5)
            break
        except subprocess.TimeoutExpired:
            pass
    beendet_mit_null(spiel, f"Ctrl+E with the question open ({vorgang})")
    taste(wine.display, frage.titel, "alt+w")
    warte(lambda: not seite_mit(wine, titel, FRAGE), 20,
          f"Wiederholen with the game closed asked again ({vorgang})")


def windows_pfad(wine, pfad):
    """The path of a file in the prefix's drive C: as Windows programs see it."""
    return "C:\\" + os.path.relpath(pfad, os.path.join(wine.prefix, "drive_c")).replace("/", "\\")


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
        for werkzeug in ("fenstermass", "fenstertexte"):
            subprocess.run(["x86_64-w64-mingw32-gcc", "-municode", "-O2", "-o",
                            os.path.join(ordner, f"{werkzeug}.exe"),
                            os.path.join(HIER, f"{werkzeug}.c")], check=True)
        with zipfile.ZipFile(paket) as z:
            z.extractall(ordner)
        programm = os.path.join(ordner, name, "zifferfall.exe")

        # A prefix made with the fonts hidden from the start (Wine lists fonts in it).
        wine = Wine(os.path.join(ausgabe, "wine-ohne-liberation"), display, True, ordner)
        wine.fenstermass = os.path.join(ordner, "fenstermass.exe")
        wine.fenstertexte = os.path.join(ordner, "fenstertexte.exe")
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

        # The installer in the prefix with the system's fonts: its pages did not show where
        # Wine has no fonts but its own.
        mit_schriften = Wine(os.path.join(ausgabe, "wine"), display, False, ordner)
        mit_schriften.fenstermass = wine.fenstermass
        mit_schriften.fenstertexte = wine.fenstertexte
        installer_pruefen(mit_schriften, prozesse, ordner, ausgabe, name, installer)


def installer_pruefen(wine, prozesse, ordner, ausgabe, name, installer):
    """The installer and the uninstaller, silent and driven as a player does."""
    display = wine.display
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
    programm = os.path.join(ziel, "zifferfall.exe")
    assert os.path.isfile(os.path.join(ziel, alt)), "the earlier version did not install"

    # Over the earlier version while it runs: silently, the installer ends with exit code 1
    # and leaves it as it was.
    spiel = wine.starte(prozesse, programm)
    # (Seen on the screen first: a Wine program started while the game's Wine starts up may
    # hang there.)
    warte(lambda: spielfeld_auf(display, os.path.join(ordner, "bild.png")), 60,
          "the installed 0.90 showed no play field")
    vorher = stand(ziel)
    code = wine.laufe(installer, "/S", pruefen=False).returncode
    assert code == 1, f"/S over the running game: exit code {code}, not 1"
    assert stand(ziel) == vorher, "/S over the running game changed the installation"
    print("installer /S over the running game: exit code 1, the installation untouched")

    # Driven as a player: the licence, then the question while the game runs.
    wine.starte(prozesse, installer, deutsch=True)
    seite = warte(lambda: seite_mit(wine, "Installation von Zifferfall", "Willkommen"), 60,
                  "the installer showed no welcome page")
    # (Each page's button by its Alt key: it works wherever on the page the keyboard is.)
    taste(display, seite.titel, "alt+w")
    seite = warte(lambda: seite_mit(wine, "Installation von Zifferfall", "Lizenz"), 20,
                  "Weiter on the welcome page showed no licence page")
    texte = " ".join(seite.texte)
    for text in ("GNU GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007",
                 "Zum Benutzen müssen Sie nichts annehmen", "&Weiter >"):
        assert text in texte, f"the licence page lacks {text!r}: {texte}"
    assert "Annehmen" not in texte, f"the licence page asks to accept: {texte}"
    taste(display, seite.titel, "alt+w")
    seite = warte(lambda: seite_mit(wine, "Installation von Zifferfall", "&Installieren"), 20,
                  "Weiter on the licence page showed no folder page")
    taste(display, seite.titel, "alt+i")
    spiel_schliessen_lassen(wine, spiel, ziel, vorher, "Installation")
    seite = warte(lambda: seite_mit(wine, "Installation von Zifferfall", "&Fertigstellen"), 60,
                  "the installation did not finish")
    # (The finish page's box "Zifferfall ausführen" has the focus: off, then Fertigstellen.)
    taste(display, seite.titel, "space", "alt+f")
    warte(lambda: not wine.fenster_texte("Installation von Zifferfall"), 20,
          "Fertigstellen left the installer open")

    # Exactly this version's files, one uninstall entry.
    erwartet = sorted(dateien(portabel) + ["Deinstallieren.exe"])
    assert dateien(ziel) == erwartet, \
        f"after the upgrade: {sorted(set(dateien(ziel)) ^ set(erwartet))} differ"
    eintraege = [z for z in wine.laufe("reg", "query", DEINSTALLATION.rsplit("\\", 1)[0])
                 .stdout.splitlines() if "Zifferfall" in z]
    assert len(eintraege) == 1, f"uninstall entries: {eintraege}"
    version = name.split("-")[1]
    assert version in wine.laufe("reg", "query", DEINSTALLATION, "/v",
                                 "DisplayVersion").stdout, "the entry names another version"
    print(f"upgrade: the licence page showed the GPL with Weiter; with 0.90 running the installer "
          f"asked to close it, again after Wiederholen, and went on once it was closed; it left "
          f"exactly {version}'s files (not 0.90's {alt}) and one uninstall entry, for {version}")
    verknuepfung = os.path.join(benutzer, "AppData", "Roaming", "Microsoft", "Windows",
                                "Start Menu", "Programs", "Zifferfall.lnk")
    assert os.path.isfile(programm), "nothing installed"
    assert os.path.isfile(verknuepfung), "no Start-menu entry"
    eintrag = wine.laufe("reg", "query", DEINSTALLATION).stdout
    for wert in ("DisplayName", "UninstallString", "DisplayIcon", "DisplayVersion"):
        assert wert in eintrag, f"no {wert} in the uninstall entry"

    # The uninstaller while the game runs: silently (in place, as the installer runs it, so
    # that its exit code is its own) it ends with exit code 1 and removes nothing; driven, it
    # asks, and goes on once the game is closed.
    spiel, _ = programm_starten_und_spielen(wine, programm, prozesse, ordner)
    vorher = stand(ziel)
    code = wine.laufe(os.path.join(ziel, "Deinstallieren.exe"), "/S",
                      f"_?={windows_pfad(wine, ziel)}", pruefen=False).returncode
    assert code == 1, f"the uninstaller /S with the game running: exit code {code}, not 1"
    assert stand(ziel) == vorher, "the uninstaller /S with the game running changed the files"
    # (Started, not run: its copy holds on to the output it inherits until it ends.)
    wine.starte(prozesse, os.path.join(ziel, "Deinstallieren.exe"), deutsch=True)
    seite = warte(lambda: seite_mit(wine, "Deinstallation von Zifferfall", "&Deinstallieren"),
                  60, "the uninstaller showed no page")
    taste(display, seite.titel, "alt+d")
    spiel_schliessen_lassen(wine, spiel, ziel, vorher, "Deinstallation")
    # The uninstaller runs on as a copy of itself; it is done when everything is gone.
    warte(lambda: not os.path.exists(ziel) and not os.path.exists(verknuepfung)
          and wine.laufe("reg", "query", DEINSTALLATION, pruefen=False).returncode != 0,
          60, "the uninstaller left something behind")
    seite = warte(lambda: seite_mit(wine, "Deinstallation von Zifferfall", "&Beenden"), 20,
                  "the uninstaller did not finish")
    taste(display, seite.titel, "alt+b")
    print("installer: installed for the user with Start-menu entry and uninstall entry; the "
          "installed program played; the uninstaller /S left it running with exit code 1, "
          "driven it asked to close it and then removed all of it")

    # A file that cannot be written (here a folder is in its place) fails the installation
    # with exit code 2; the installer run again once it can be written installs it whole.
    os.makedirs(os.path.join(ziel, "qt.conf"))
    code = wine.laufe(installer, "/S", pruefen=False).returncode
    assert code == 2, f"/S with qt.conf unwritable: exit code {code}, not 2"
    os.rmdir(os.path.join(ziel, "qt.conf"))
    wine.laufe(installer, "/S")
    assert dateien(ziel) == erwartet, \
        f"installed again: {sorted(set(dateien(ziel)) ^ set(erwartet))} differ"
    wine.laufe(os.path.join(ziel, "Deinstallieren.exe"), "/S")
    warte(lambda: not os.path.exists(ziel), 60, "the uninstaller /S left something behind")
    print("installer /S: a file it could not write ended it with exit code 2; run again, it "
          "installed all files; the uninstaller /S removed them")

if __name__ == "__main__":
    main()
