#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page against the desktop program, on screenshots: the play field, every label and
every counter of the main window at the same place (to 2 pixels) and in the same colours.

    aussehen_test.py DESKTOP_PROGRAMM ADRESSE ORDNER

The desktop program runs under an Xvfb of its own, without a window manager, and the page at
ADRESSE in headless Chromium, in a view of 1024 x 768 at a device scale of 1. Both are compared
twice: as they open, and after the same short game (Alt+A, 20 typed, which solves 10 + 10, then
"Stop", which lands the next block), when the counters show text. Where each part is looked for
comes from the desktop's design coordinates (TEILE), not from the page's elements, so that what
is checked is where the page's style sheet puts each part. How far the game is, the test reads
off the desktop's screen and off the page's elements.

Of each label and counter: the box of its ink (the pixels that stand out from the colour behind
the text), the text's colour and the colour behind it, and for a counter with a background of
its own the box of that background. Of the play field: its outer box, and the colours down and
across it, as runs (each column's and each row's most common colour): the sunken border's rings,
the 4 x 22 navy tiles with their light and dark edges, the teal line below the last row; and in
the game, the ink box of the landed result inside its tile.

The window of each, the page's and the desktop's, is saved to ORDNER for each state
(desktop-frisch.png, seite-frisch.png, ...), and a picture of their differences
(unterschied-frisch.png: differing pixels red over the desktop's window in grey, the desktop's box
of each differing part in blue, the page's in magenta). Exits 1 listing every part that differs.
"""

import collections
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "werkzeuge"))
sys.path.insert(0, HIER)

import browser as browsers  # noqa: E402
from bildschirm import (GELB, Bild, Prozesse, Spielfeld, braucht, programmzustand,  # noqa: E402
                        warte, xdotool, xvfb)

BREITE, HOEHE = 567, 511  # the main window's outer size
MENUE = 20  # the design's menu bar, above its coordinates
RAND = 3  # how far around its design box a part is looked for
LAGE = 2  # pixels a box may be off
FARBE = 12  # how far a colour may be off, in each channel

FELD, LABEL, ZAEHLER, WERT = "play field", "label", "counter", "value"
# Each part of the main window: its name in the desktop program, its kind, and its design box
# (Zifferfall.cpp: x, y below the menu bar, width, height). A counter has a background of its
# own; a value is a counter without one, sized to its text (width 0), and is looked for up to
# the window's right edge. The boxes grown by RAND do not reach into each other.
TEILE = [
    ("grdfallen", FELD, 30, 8, 259, 401),
    ("Label1", LABEL, 46, 426, 79, 19),
    ("Label4", LABEL, 334, 8, 169, 24),
    ("Label2", LABEL, 342, 236, 84, 19),
    ("Label3", LABEL, 342, 266, 54, 19),
    ("Label5", LABEL, 342, 296, 73, 19),
    ("Label8", LABEL, 342, 327, 133, 19),
    ("Label10", LABEL, 342, 350, 126, 19),
    ("Label12", LABEL, 342, 380, 60, 19),
    ("Label6", ZAEHLER, 419, 266, 46, 19),
    ("Label7", ZAEHLER, 419, 296, 46, 19),
    ("Label9", WERT, 479, 327, 0, 19),
    ("Label11", WERT, 471, 350, 0, 19),
    ("Label13", ZAEHLER, 410, 376, 119, 28),
]
TEIL = {t[0]: t for t in TEILE}
STOP = (380 + 85 // 2, MENUE + 418 + 31 // 2)  # the middle of Button1, in the window
SPALTE_2 = 2  # the landed block's column (16 + 18, the task after 10 + 10)


# ---- Reading a window's picture -------------------------------------------------------------

def entfernung(a, b):
    return max(abs(x - y) for x, y in zip(a, b))


def kasten(teil):
    """A part's design box in the window, (x0, y0, x1, y1) inclusive."""
    _, _, x, y, b, h = teil
    x1 = BREITE - 1 - RAND if b == 0 else x + b - 1
    return (x, MENUE + y, x1, MENUE + y + h - 1)


def gewachsen(k, um=RAND):
    return (max(0, k[0] - um), max(0, k[1] - um), min(BREITE - 1, k[2] + um),
            min(HOEHE - 1, k[3] + um))


def pixel(bild, k):
    x0, y0, x1, y1 = k
    return [bild.farbe(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)]


def haeufigste(farben):
    return collections.Counter(farben).most_common(1)[0][0] if farben else None


def tinte(bild, k, grund):
    """The ink on the colour grund in k: its box and its colour, or (None, None). Ink is what
    stands out from grund by at least half as much as the pixel that stands out most: the edges
    that anti-aliasing blends into grund count as far as they are half covered. Its colour is
    the most common one of the pixels that stand out nearly as much as that one, which are
    those the text covers whole."""
    farben = pixel(bild, k)
    weiteste = max(entfernung(f, grund) for f in farben)
    if weiteste < 48:
        return None, None
    box = bild.rahmen_von(lambda f: entfernung(f, grund) * 2 >= weiteste, k)
    farbe = haeufigste([f for f in farben if entfernung(f, grund) * 4 >= weiteste * 3])
    return box, farbe


def laeufe(farben, beginn):
    """Runs of equal colours: [(first, last, colour)], counted from beginn."""
    ergebnis = []
    for i, f in enumerate(farben, beginn):
        if ergebnis and ergebnis[-1][2] == f:
            ergebnis[-1][1] = i
        else:
            ergebnis.append([i, i, f])
    return [tuple(r) for r in ergebnis]


def feld_lesen(bild, teil, gespielt):
    """The play field: its outer box, the runs of the columns' and the rows' most common
    colours, and, in the game, the box (relative to its tile) and colour of the landed result
    in its column."""
    innen = kasten(teil)
    k = gewachsen(innen)
    x0, y0, x1, y1 = k
    ring = [bild.farbe(x, y) for y in range(y0, y1 + 1) for x in range(x0, x1 + 1)
            if not (innen[0] <= x <= innen[2] and innen[1] <= y <= innen[3])]
    fenster = haeufigste(ring)
    werte = {"grund": fenster,
             "box": bild.rahmen_von(lambda f: entfernung(f, fenster) > FARBE, k),
             "spalten": laeufe([haeufigste([bild.farbe(x, y) for y in range(y0, y1 + 1)])
                                for x in range(x0, x1 + 1)], x0),
             "zeilen": laeufe([haeufigste([bild.farbe(x, y) for x in range(x0, x1 + 1)])
                               for y in range(y0, y1 + 1)], y0)}
    if gespielt:
        # The tile in the landed result's column that holds its yellow, found from the tiles'
        # own light top edges in that column.
        try:
            spalte = Spielfeld(bild).spalte(SPALTE_2)
        except AssertionError:
            spalte = None
        gelb = bild.rahmen_von(lambda f: f == GELB, spalte) if spalte else None
        if gelb:
            mitte = (spalte[0] + spalte[2]) // 2
            oben = gelb[1]
            while oben > spalte[1] and bild.farbe(mitte, oben) != (255, 255, 255):
                oben -= 1
            links = spalte[0]
            while links < mitte and bild.farbe(links, oben + 2) != (255, 255, 255):
                links += 1
            # Inside the tile's edges.
            box, farbe = tinte(bild, (links + 1, oben + 1, min(links + 62, innen[2]),
                                      min(oben + 16, innen[3])), (0, 0, 128))
            werte["kachelschrift"] = (box and (box[0] - links, box[1] - oben, box[2] - links,
                                              box[3] - oben), farbe, (links, oben))
        else:
            werte["kachelschrift"] = (None, None, None)
    return werte


def teil_lesen(bild, teil):
    """A label or a counter: the colour behind its text, its text's box and colour, and a
    counter's background box."""
    art = teil[1]
    innen = kasten(teil)
    k = gewachsen(innen)
    if art == ZAEHLER:
        grund = haeufigste(pixel(bild, innen))
        box = bild.rahmen_von(lambda f: entfernung(f, grund) <= FARBE, k)
        schrift, farbe = tinte(bild, box, grund) if box else (None, None)
        return {"grund": grund, "box": box, "tinte": schrift, "farbe": farbe}
    grund = haeufigste(pixel(bild, k))
    schrift, farbe = tinte(bild, k, grund)
    return {"grund": grund, "tinte": schrift, "farbe": farbe}


# ---- Comparing ------------------------------------------------------------------------------

def box_text(b):
    if b is None:
        return "none"
    return f"({b[0]},{b[1]})-({b[2]},{b[3]}) {b[2] - b[0] + 1}x{b[3] - b[1] + 1}"


def boxen_gleich(a, b):
    return (a is None) == (b is None) and (a is None or
                                           all(abs(p - q) <= LAGE for p, q in zip(a, b)))


def farben_gleich(a, b):
    return (a is None) == (b is None) and (a is None or entfernung(a, b) <= FARBE)


def laeufe_vergleichen(d, s, achse):
    """What differs between two lists of runs, as lines; empty where they agree."""
    zeilen = []
    if len(d) != len(s):
        zeilen.append(f"{achse}: {len(d)} runs on the desktop, {len(s)} on the page")
    for i, (a, b) in enumerate(zip(d, s)):
        if abs(a[0] - b[0]) > LAGE or abs(a[1] - b[1]) > LAGE or not farben_gleich(a[2], b[2]):
            zeilen.append(f"{achse} run {i}: desktop {a[0]}-{a[1]} {a[2]}, "
                          f"page {b[0]}-{b[1]} {b[2]}")
    if len(zeilen) > 6:
        zeilen = zeilen[:6] + [f"... {len(zeilen) - 6} more"]
    return zeilen


def vergleichen(teil, d, s):
    """What differs in a part, as (lines, desktop box, page box); no lines where it agrees. A
    label's or a counter's lines give every measure of it, those that differ marked."""
    zeilen = []
    if teil[1] == FELD:
        if not boxen_gleich(d["box"], s["box"]):
            zeilen.append(f"outer box: desktop {box_text(d['box'])}, page {box_text(s['box'])}")
        for achse in ("spalten", "zeilen"):
            zeilen += laeufe_vergleichen(d[achse], s[achse],
                                         {"spalten": "across (x)", "zeilen": "down (y)"}[achse])
        if "kachelschrift" in d:
            (db, df, dl), (sb, sf, sl) = d["kachelschrift"], s["kachelschrift"]
            if not boxen_gleich(db, sb) or not farben_gleich(df, sf):
                zeilen.append(f"landed result in its tile (tile at {dl} and {sl}): desktop "
                              f"{box_text(db)} {df}, page {box_text(sb)} {sf}")
        return zeilen, d["box"], s["box"]
    masse = [("text box", "tinte", boxen_gleich, box_text),
             ("text colour", "farbe", farben_gleich, str),
             ("background", "grund", farben_gleich, str)]
    if "box" in d:
        masse.append(("background box", "box", boxen_gleich, box_text))
    gleich = [vergleich(d[k], s[k]) for _, k, vergleich, _ in masse]
    if not all(gleich):
        zeilen = [f"{name}: desktop {text(d[k])}, page {text(s[k])}" + ("" if g else "  <- differs")
                  for (name, k, _, text), g in zip(masse, gleich)]
    return zeilen, d.get("box") or d["tinte"], s.get("box") or s["tinte"]


# ---- The picture of the differences ---------------------------------------------------------

def png_schreiben(pfad, breite, hoehe, daten):
    def block(art, inhalt):
        return struct.pack(">I", len(inhalt)) + art + inhalt + \
            struct.pack(">I", zlib.crc32(art + inhalt) & 0xffffffff)
    zeilen = b"".join(b"\0" + bytes(daten[y * breite * 3:(y + 1) * breite * 3])
                      for y in range(hoehe))
    with open(pfad, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + block(b"IHDR", struct.pack(">IIBBBBB", breite, hoehe,
                                                                  8, 2, 0, 0, 0)) +
                block(b"IDAT", zlib.compress(zeilen, 6)) + block(b"IEND", b""))


def unterschied_zeichnen(pfad, d, s, boxen):
    daten = bytearray(BREITE * HOEHE * 3)
    for y in range(HOEHE):
        for x in range(BREITE):
            a, b = d.farbe(x, y), s.farbe(x, y)
            i = (y * BREITE + x) * 3
            if entfernung(a, b) > FARBE:
                daten[i:i + 3] = bytes((255, 0, 0))
            else:
                grau = 150 + sum(a) // 9
                daten[i:i + 3] = bytes((grau, grau, grau))
    for box, farbe in boxen:
        if box is None:
            continue
        x0, y0, x1, y1 = box
        for x in range(x0, x1 + 1):
            for y in (y0, y1):
                daten[(y * BREITE + x) * 3:(y * BREITE + x) * 3 + 3] = bytes(farbe)
        for y in range(y0, y1 + 1):
            for x in (x0, x1):
                daten[(y * BREITE + x) * 3:(y * BREITE + x) * 3 + 3] = bytes(farbe)
    png_schreiben(pfad, BREITE, HOEHE, daten)


# ---- The two programs -----------------------------------------------------------------------

def ausschneiden(voll, links, oben, pfad):
    subprocess.run(["convert", voll, "-crop", f"{BREITE}x{HOEHE}+{links}+{oben}", "+repage",
                    pfad], check=True, capture_output=True)
    bild = Bild(pfad)
    assert (bild.breite, bild.hoehe) == (BREITE, HOEHE), f"{pfad}: {bild.breite}x{bild.hoehe}"
    return bild


class Desktop:
    name = "desktop"

    def __init__(self, programm, prozesse, arbeit, ordner):
        self.arbeit, self.ordner = arbeit, ordner
        self.display = xvfb(prozesse)
        heim = os.path.join(arbeit, "heim")
        laufzeit = os.path.join(arbeit, "laufzeit")
        os.makedirs(laufzeit, mode=0o700)
        # Configuration and caches in the test's folder; X11, whatever the session has.
        umgebung = {k: v for k, v in os.environ.items()
                    if not k.startswith(("QT_", "XDG_", "WAYLAND", "DBUS_"))}
        umgebung.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb", HOME=heim,
                        XDG_RUNTIME_DIR=laufzeit, XDG_CONFIG_HOME=f"{heim}/.config",
                        XDG_CACHE_HOME=f"{heim}/.cache")
        self.log = os.path.join(ordner, "desktop.log")
        self.prozess = prozesse.starte([programm], env=umgebung, stdout=open(self.log, "w"),
                                       stderr=subprocess.STDOUT)
        # Waited for by one client that stays connected until the window shows: an X server
        # resets when its last client leaves, and a program connecting meanwhile is turned away
        # (as it would be between the polls of a client that comes and goes).
        try:
            kennung = subprocess.run(
                ["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Zifferfall$"],
                env={**os.environ, "DISPLAY": self.display}, capture_output=True, text=True,
                timeout=60).stdout.split()
        except subprocess.TimeoutExpired:
            kennung = []
        if not kennung:
            raise AssertionError("no window Zifferfall on the desktop's screen; "
                                 f"{programmzustand(self.prozess, self.log)}")
        self.kennung = kennung[0]
        info = subprocess.run(["xwininfo", "-display", self.display, "-id", self.kennung],
                              check=True, capture_output=True, text=True).stdout
        werte = dict(re.findall(r"^\s*(Absolute upper-left [XY]|Width|Height):\s*(\d+)", info,
                                re.M))
        assert (werte["Width"], werte["Height"]) == (str(BREITE), str(HOEHE)), \
            f"the desktop's window is {werte['Width']} x {werte['Height']}"
        self.links = int(werte["Absolute upper-left X"])
        self.oben = int(werte["Absolute upper-left Y"])
        # Without a window manager nothing gives the window the keyboard's focus: the test does,
        # as a window manager would when it shows a new window.
        xdotool(self.display, "windowfocus", self.kennung)

    def gezeichnet(self, bild):
        """Whether the window shows its first picture: the play field whole."""
        try:
            return Spielfeld(bild).zeilen() == 22
        except AssertionError:
            return False

    def belegt(self, spalte):
        """Whether a column of the play field shows a block (its yellow)."""
        try:
            return Spielfeld(self.foto(os.path.join(self.arbeit, "desktop-spiel.png"))) \
                .gelb(spalte) > 0
        except AssertionError:
            return False

    def gelandet(self):
        """Whether "ungelöst" shows the figure that "richtig" shows: their texts' shapes."""
        bild = self.foto(os.path.join(self.arbeit, "desktop-spiel.png"))
        richtig = zaehlermaske(bild, "Label6")
        return bool(richtig) and richtig == zaehlermaske(bild, "Label7")

    def foto(self, pfad):
        voll = os.path.join(self.arbeit, "desktop-voll.png")
        subprocess.run(["import", "-display", self.display, "-window", "root", voll],
                       check=True, capture_output=True)
        return ausschneiden(voll, self.links, self.oben, pfad)

    def taste(self, kombination):
        xdotool(self.display, "key", kombination.lower())

    def tippen(self, text):
        xdotool(self.display, "type", "--delay", "80", text)

    def klicken(self, x, y):
        xdotool(self.display, "mousemove", str(self.links + x), str(self.oben + y),
                "click", "1")

    def beenden(self):
        pass


class Seite:
    name = "page"

    def __init__(self, adresse, arbeit, ordner):
        self.arbeit = arbeit
        self.b = browsers.Chromium(arbeit, open(os.path.join(ordner, "chromium.log"), "wb"),
                                   1024, 768)
        self.b.oeffnen(adresse)
        # Ready once its fonts are in and the program waits for the first input.
        browsers.warten_bis(lambda: self.b.auswerten(
            "document.fonts.ready.then(() => typeof zifferfall === 'object' && "
            "zifferfall.wecker !== null && document.fonts.check('700 16px \"Zifferfall Sans\"'))"),
            120, "the page's program waiting for input")
        x, y, b, h = self.b.auswerten(
            "(r => [r.x, r.y, r.width, r.height])(document.getElementById('spiel')"
            ".getBoundingClientRect())")
        assert (b, h) == (BREITE, HOEHE), f"the page's window is {b} x {h}"
        # Where the browser draws it: boxes are laid on whole pixels, rounded.
        self.lage = (x, y)
        self.links, self.oben = int(x + 0.5), int(y + 0.5)

    # Where the game is, the page's elements tell: a part out of place on the page is then
    # reported as such, not as a game that did not go on.
    def gezeichnet(self, bild):
        return True

    def belegt(self, spalte):
        return self.b.auswerten(f"[...document.querySelectorAll('#zellen [id^=\"z{spalte}-\"]')]"
                                ".some(e => e.textContent.trim() !== '')")

    def gelandet(self):
        return self.b.auswerten("(text => text('l6') !== '' && text('l6') === text('l7'))"
                                "(id => document.getElementById(id).textContent.trim())")

    def foto(self, pfad):
        voll = os.path.join(self.arbeit, "seite-voll.png")
        with open(voll, "wb") as f:
            f.write(self.b.foto())
        return ausschneiden(voll, self.links, self.oben, pfad)

    def taste(self, kombination):
        self.b.taste(kombination)

    def tippen(self, text):
        self.b.tippen(text)

    def klicken(self, x, y):
        self.b.klicken(self.lage[0] + x, self.lage[1] + y)

    def beenden(self):
        self.b.beenden()


def ruhig(o, pfad):
    """The window once it has its picture: drawn (the desktop's play field whole), and the same
    picture twice in a row, so that nothing is caught halfway through being drawn."""
    vorher = [None]

    def gleich():
        bild = o.foto(pfad)
        fertig = o.gezeichnet(bild) and vorher[0] == bild.daten
        vorher[0] = bild.daten
        return bild if fertig else None
    return warte(gleich, 30, f"{o.name}: the window's picture did not settle")


def zaehlermaske(bild, name):
    """The shape of a counter's text: the pixels of its design box off its background."""
    k = kasten(TEIL[name])
    grund = haeufigste(pixel(bild, k))
    return {(x - k[0], y - k[1]) for y in range(k[1], k[3] + 1) for x in range(k[0], k[2] + 1)
            if entfernung(bild.farbe(x, y), grund) > 60}


def spielen(o):
    """The same short game in either: Alt+A starts an addition game, whose first task, 10 + 10,
    falls in column 4; 20 solves it; the next falls in column 3, where "Stop" lands it. Waits
    until the counters show it: "ungelöst" at 1 too, the same figure as "richtig"."""
    o.taste("Alt+a")
    warte(lambda: o.belegt(3), 30, f"{o.name}: Alt+A started no game (no block in column 4)")
    o.tippen("20")
    warte(lambda: not o.belegt(3) and o.belegt(SPALTE_2), 30,
          f"{o.name}: 20 did not solve 10 + 10 (no block in column 3 after it)")
    o.klicken(*STOP)
    warte(o.gelandet, 30, f"{o.name}: after Stop the counters do not show 1 and 1")


def main():
    programm, adresse, ordner = sys.argv[1:4]
    braucht("Xvfb", "xdotool", "xwininfo", "import", "convert", "chromium")
    os.makedirs(ordner, exist_ok=True)
    unterschiede = []
    with tempfile.TemporaryDirectory(prefix="zifferfall-aussehen-",
                                     ignore_cleanup_errors=True) as arbeit, \
            Prozesse() as prozesse:
        desktop = Desktop(os.path.abspath(programm), prozesse, arbeit, ordner)
        seite = Seite(adresse, arbeit, ordner)
        try:
            for zustand in ("frisch", "gestoppt"):
                if zustand == "gestoppt":
                    spielen(desktop)
                    spielen(seite)
                d = ruhig(desktop, os.path.join(ordner, f"desktop-{zustand}.png"))
                s = ruhig(seite, os.path.join(ordner, f"seite-{zustand}.png"))
                boxen = []
                for teil in TEILE:
                    if teil[1] == FELD:
                        dw, sw = (feld_lesen(b, teil, zustand == "gestoppt") for b in (d, s))
                    else:
                        dw, sw = teil_lesen(d, teil), teil_lesen(s, teil)
                    zeilen, dbox, sbox = vergleichen(teil, dw, sw)
                    if zeilen:
                        unterschiede.append(f"{zustand}: {teil[0]} ({teil[1]}, design box "
                                            f"{box_text(kasten(teil))}):")
                        unterschiede += [f"    {z}" for z in zeilen]
                        boxen += [(dbox, (0, 0, 255)), (sbox, (255, 0, 255))]
                unterschied_zeichnen(os.path.join(ordner, f"unterschied-{zustand}.png"), d, s,
                                     boxen)
        finally:
            seite.beenden()
    if seite.lage != (seite.links, seite.oben):
        print(f"note: the page's window lies at {seite.lage}, between pixels")
    if unterschiede:
        print("the page differs from the desktop program:")
        print("\n".join(unterschiede))
        sys.exit(1)
    print(f"the page matches the desktop program: {len(TEILE)} parts, fresh and after a game")


if __name__ == "__main__":
    main()
