#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page on a touch screen, played with a finger: Chromium as a tablet (1024 x 768 at two
device pixels to each) and as a phone (390 x 844 at three), a mobile device with no mouse,
driven by touch events alone and by text as a virtual keyboard inserts it:

  - the whole window in view without scrolling, scaled down on the phone;
  - a tap on the answer field focuses the real input, which asks for a numeric keyboard;
  - a tap on an operation starts a game, and its task's result, inserted with a letter among
    it, solves it;
  - "Stop" tapped ends the game; the menu opens the settings, which are dragged by their title
    bar with the finger, closed by their close box and opened again where they were left, and
    closed by "OK".

    beruehrung_test.py ADRESSE ORDNER

Screenshots go to ORDNER as tablet-NN-what.png and phone-NN-what.png.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import browser as browsers  # noqa: E402
from spiel_test import Test, ablauf, laden, zwanzig_geloest  # noqa: E402

warten_bis = browsers.warten_bis

GERAETE = (("tablet", 1024, 768, 2), ("phone", 390, 844, 3))

# Every pointer that comes down on the page, by its kind: a finger's is "touch".
ZEIGER = r"""
(() => {
  if (window.zeiger) return true;
  window.zeiger = [];
  document.addEventListener('pointerdown', e => zeiger.push(e.pointerType), true);
  return true;
})()
"""


class Beruehrung(Test):
    def antippen(self, sel):
        self.b.beruehren(*self.mitte(sel))

    def laden(self):
        super().laden()
        self.js(ZEIGER)


def main():
    adresse, ordner = sys.argv[1:3]
    os.makedirs(ordner, exist_ok=True)
    gescheitert = []
    with open(os.path.join(ordner, "beruehrung.log"), "wb") as log, \
            tempfile.TemporaryDirectory(prefix="zifferfall-beruehrung-",
                                        ignore_cleanup_errors=True) as arbeit:
        b = browsers.Chromium(arbeit, log)
        try:
            for name, breite, hoehe, skala in GERAETE:
                b.geraet(breite, hoehe, skala, beruehrung=True)
                b.oeffnen(adresse)
                t = Beruehrung(b, ordner, name)
                gescheitert += [f"{name} {s}" for s in ablauf(name, t, [
                    (laden, False), (im_blick, True), (eingabefeld, True), (spiel, False),
                    (menue, True), (nur_finger, True)])]
        finally:
            b.beenden()
    print(f"touch: failed in {', '.join(gescheitert)}" if gescheitert else "touch: passed")
    sys.exit(1 if gescheitert else 0)


def im_blick(t):
    """The whole window in the view, scaled down where the view is smaller than it, and nothing
    to scroll to; the view at its own scale."""
    x, y, breite, hoehe = t.js("zf.rechteck('#spiel')")
    ansicht = t.js("[innerWidth, innerHeight, document.documentElement.scrollWidth, "
                   "document.documentElement.scrollHeight, visualViewport.scale]")
    assert ansicht[4] == 1, f"the view is zoomed to {ansicht[4]}"
    assert x >= 0 and y >= 0 and x + breite <= ansicht[0] and y + hoehe <= ansicht[1], \
        f"the window at {x}, {y}, {breite} x {hoehe} in a view of {ansicht[0]} x {ansicht[1]}"
    assert ansicht[2] <= ansicht[0] and ansicht[3] <= ansicht[1], \
        f"the page needs scrolling in a view of {ansicht[0]} x {ansicht[1]}: {ansicht[2:4]}"
    # Only as small as the view needs: at its size where it fits (the tablet), else as wide as
    # the view less the page's margins (the upright phone).
    assert abs(breite / hoehe - 567 / 511) < 0.01, f"the window distorted to {breite} x {hoehe}"
    assert breite == 567 or ansicht[0] - breite <= 20, \
        f"the window scaled to {breite} x {hoehe} in a view of {ansicht[0]} x {ansicht[1]}"
    t.foto("start")


def eingabefeld(t):
    """A tap on the answer field: the real input has the focus, and it asks for a keyboard of
    digits."""
    assert t.js("zf.fokus()") == "feld"
    t.antippen("#loesung")
    warten_bis(lambda: t.js("zf.fokus()") == "loesung", 10,
               f"the tap focusing the answer field (the focus is on {t.js('zf.fokus()')})")
    assert t.js("[document.activeElement.tagName, document.activeElement.inputMode]") == \
        ["INPUT", "numeric"]


def spiel(t):
    """A tap on "Addition" starts the game with 10 + 10 in column 4; "2a0" inserted at once, as
    a virtual keyboard commits it, goes in as 20 and solves it; 16 + 18 follows."""
    t.antippen("#ra0")
    s, _, aufgabe = warten_bis(t.fallend, 10, "the tap on Addition starting a game")
    assert (s, aufgabe) == (3, "10 + 10"), f"the first task: {aufgabe} in column {s + 1}"
    assert t.js("zf.fokus()") == "loesung"
    t.b.text_eingeben("2a0")
    zwanzig_geloest(t)
    t.foto("geloest")
    t.antippen("#stop")
    warten_bis(lambda: not t.js("document.getElementById('rechenart').disabled"), 10,
               "the tap on Stop ending the game")


def menue(t):
    """The settings from the menu, by touch: opened, dragged by the title bar, closed by the close
    box, opened again where they were left, and closed by OK."""
    t.antippen("#menue [data-befehl='v']")
    warten_bis(lambda: t.offen("#voreinstellung"), 10, "the tap on Voreinstellung")
    x, y = t.js("zf.rechteck('#voreinstellung')")[:2]
    leiste = t.js("zf.rechteck('#voreinstellung .titelleiste')")
    von = (leiste[0] + leiste[2] / 4, leiste[1] + leiste[3] / 2)
    # In the view's pixels, which on the phone are more than the scaled window's.
    zug = (-60, -50)
    t.b.wischen([von] + [(von[0] + zug[0] * i / 6, von[1] + zug[1] * i / 6)
                         for i in range(1, 7)])
    verschoben = t.js("zf.rechteck('#voreinstellung')")
    t.foto("voreinstellung-verschoben")
    assert abs(verschoben[0] - x - zug[0]) <= 1.5 and abs(verschoben[1] - y - zug[1]) <= 1.5, \
        f"dragged by {zug} from ({x}, {y}), the settings are at {verschoben[:2]}"
    t.antippen("#voreinstellung .schliessen")
    warten_bis(lambda: not t.offen("#voreinstellung"), 10, "the tap on the close box")
    t.antippen("#menue [data-befehl='v']")
    warten_bis(lambda: t.offen("#voreinstellung"), 10, "the tap on Voreinstellung again")
    assert t.js("zf.rechteck('#voreinstellung')") == verschoben, "reopened elsewhere"
    t.antippen("#ok3")
    warten_bis(lambda: not t.offen("#voreinstellung"), 10, "the tap on OK")


def nur_finger(t):
    """Every pointer that came down on the page was a finger."""
    zeiger = t.js("zeiger")
    assert zeiger and set(zeiger) == {"touch"}, f"pointers: {zeiger}"


if __name__ == "__main__":
    main()
