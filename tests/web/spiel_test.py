#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page played in one real browser, as a player plays it, with the browser's own key,
mouse and clipboard input:

  - the window at its size in view, its captions clear of their counters, and on screen the
    play field's tiles where the design has them;
  - a game: Alt+A on a fresh page gives 10 + 10 in column 4, falling; typed digits solve it
    (a letter does not get into the field), the next task is 16 + 18 in column 3; the play field
    is checked in the page and on screenshots, tile by tile, and so is the counter;
  - a rejected setting during the game: its box holds the falling block still, and the menu's
    shortcuts do nothing, until it is closed; the fields go back to 10, 40, 5;
  - an accepted one (speed 10), after which the unanswered block lands and shows its result;
  - a pasted non-number in the answer field, which ends the game with the error box;
  - both dialogs opened and closed with the keys, the menu and the mouse, the settings dragged
    by their title bar and reopened where they were left;
  - in Chromium, every control's German name and role in its accessibility tree, inside the
    control that holds it, and each counter's caption followed by its value;
  - nothing stored; Ctrl+E ends the program, and "Neu starten" brings a fresh page.

    spiel_test.py BROWSER ADRESSE ORDNER

BROWSER is chromium, firefox or webkit; screenshots (BROWSER-NN-what.png) and the browser's log
go to ORDNER.
"""

import math
import os
import re
import sys
import tempfile
import time
import traceback

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "werkzeuge"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import browser as browsers  # noqa: E402
from bildschirm import Bild, GELB, NAVY, SPALTEN, ZEILEN, ZELLE_B, ZELLE_H  # noqa: E402

warten_bis = browsers.warten_bis

# Helpers in the page, installed anew on each document: every utterance of the live region, the
# play field's cells and the places of elements.
HELFER = r"""
(() => {
  if (window.zf) return true;
  const alle = [];
  new MutationObserver(liste => {
    for (const m of liste) for (const k of m.addedNodes) alle.push(k.textContent);
  }).observe(document.getElementById('ansagen'), { childList: true });
  const $ = sel => document.querySelector(sel);
  window.zf = {
    alle,
    // The cells that show something: [column, row, text].
    feld: () => {
      const belegt = [];
      for (let s = 0; s < 4; ++s)
        for (let z = 0; z < 22; ++z) {
          const text = document.getElementById(`z${s}-${z}`).textContent;
          if (text.trim()) belegt.push([s, z, text]);
        }
      return belegt;
    },
    rechteck: sel => { const r = $(sel).getBoundingClientRect();
                       return [r.x, r.y, r.width, r.height]; },
    mitte: sel => { const r = $(sel).getBoundingClientRect();
                    return [r.x + r.width / 2, r.y + r.height / 2]; },
    text: sel => $(sel).textContent,
    wert: sel => $(sel).value,
    offen: sel => !$(sel).hidden,
    fokus: () => document.activeElement?.id ?? null,
    // The texts of a dialog that, as the browser sets them, reach beyond its edges.
    hinaus: sel => {
      const rand = $(sel).getBoundingClientRect();
      return [...document.querySelectorAll(`${sel} .inhalt > *`)].filter(e => {
        const text = document.createRange();
        text.selectNodeContents(e);
        const r = text.getBoundingClientRect();
        return r.width > 0 && (r.left < rand.left || r.right > rand.right ||
                               r.top < rand.top || r.bottom > rand.bottom);
      }).map(e => e.textContent.trim() || e.id);
    },
  };
  return true;
})()
"""

# What the page shows, for the report of a failed step.
ZUSTAND = r"""JSON.stringify({
  fokus: document.activeElement?.id || document.activeElement?.tagName,
  offen: [...document.querySelectorAll('.dialog, #ende')].filter(e => !e.hidden).map(e => e.id),
  box: document.getElementById('box').open ? document.getElementById('box-text').textContent : null,
  felder: ['loesung', 'von', 'bis', 'tempo'].map(i => document.getElementById(i).value),
  zaehler: ['l6', 'l7', 'l9', 'l11', 'l13'].map(i => document.getElementById(i).textContent),
  gesagt: document.getElementById('ansagen').textContent,
})"""

AUFGABE = re.compile(r"^\s*(\d+) ([-+x:]) (\d+)$")


class Feldfoto:
    """The play field on a screenshot: 4 x 22 tiles of 64 x 18 pixels, each navy inside a bevel
    of one pixel (white at the top and left), the fourth column one pixel narrower. The design
    has the first tile 30 + 2 pixels right of the left edge of the window's area below the menu
    bar and 8 + 2 below its top (the field's place, its sunken border of two); the tiles are
    looked for a few pixels around that, and versatz says how far from it they are."""

    def __init__(self, bild, ursprung):
        self.bild = bild
        sx, sy = ursprung[0] + 30 + 2, ursprung[1] + 8 + 2
        ecken = [(x, y) for y in range(math.floor(sy) - 2, math.ceil(sy) + 3)
                 for x in range(math.floor(sx) - 2, math.ceil(sx) + 3) if self._ecke(x, y)]
        assert ecken, f"no tiles on screen near ({sx}, {sy})"
        self.x0, self.y0 = ecken[0]
        self.versatz = (self.x0 - sx, self.y0 - sy)

    def _ecke(self, x, y):
        """Whether the first tile's top left corner is at (x, y): its bevel's white along its
        top and down its left, navy inside."""
        weiss = (255, 255, 255)
        f = self.bild.farbe
        return f(x + 1, y + 1) == NAVY and all(f(x + i, y) == weiss for i in range(ZELLE_B - 1)) \
            and all(f(x, y + i) == weiss for i in range(ZELLE_H - 1))

    def innen(self, spalte, zeile):
        """The navy inside of a tile, within its bevel; of the last column, which the field's
        edge cuts off, without its last three pixels, where the field's focus ring may lie."""
        x, y = self.x0 + spalte * ZELLE_B, self.y0 + zeile * ZELLE_H
        return (x + 1, y + 1, x + ZELLE_B - (4 if spalte == SPALTEN - 1 else 2), y + ZELLE_H - 2)

    def navy(self, spalte, zeile):
        return self.bild.anzahl(NAVY, self.innen(spalte, zeile))

    def gelb(self, spalte, zeile):
        return self.bild.anzahl(GELB, self.innen(spalte, zeile))

    def beschriftet(self):
        """The tiles with the game's yellow text on them."""
        return {(s, z) for s in range(SPALTEN) for z in range(ZEILEN) if self.gelb(s, z) > 10}


class Test:
    def __init__(self, b, ordner, name=None):
        self.b = b
        self.ordner = ordner
        self.name = name or b.name  # of the screenshots: NAME-NN-what.png
        self.fotos = 0

    def js(self, ausdruck):
        return self.b.auswerten(ausdruck)

    def foto(self, name):
        self.fotos += 1
        pfad = os.path.join(self.ordner, f"{self.name}-{self.fotos:02d}-{name}.png")
        with open(pfad, "wb") as f:
            f.write(self.b.foto())
        return Bild(pfad)

    def laden(self):
        """Waits for the program to run in a newly loaded page: it puts the focus on the play
        field, as on the desktop."""
        warten_bis(lambda: self.js("document.readyState === 'complete' && "
                                   "document.activeElement?.id === 'feld'"), 60,
                   "the program running, with the focus on the play field")
        self.js(HELFER)

    def neu_geladen(self):
        """Whether the page is a new document, without the helpers of the last one (while it
        loads, the browser may refuse to run a script)."""
        try:
            return not self.js("!!window.zf")
        except RuntimeError:
            return False

    def mitte(self, sel):
        return self.js(f"zf.mitte({sel!r})")

    def klicken(self, sel):
        self.b.klicken(*self.mitte(sel))

    def text(self, sel):
        return self.js(f"zf.text({sel!r})")

    def offen(self, sel):
        return self.js(f"zf.offen({sel!r})")

    def feld(self):
        return {(s, z): text for s, z, text in self.js("zf.feld()")}

    def fallend(self):
        """The falling block, (column, row, task), or None: the one cell showing a task."""
        aufgaben = [(s, z, t.strip()) for (s, z), t in self.feld().items() if AUFGABE.match(t)]
        assert len(aufgaben) <= 1, f"more than one task in the field: {aufgaben}"
        return aufgaben[0] if aufgaben else None

    def ansagen(self):
        return self.js("zf.alle")

    def feldfoto(self, name, pruefe, teil=lambda feld: feld):
        """A screenshot of the play field taken between two readings of the page's cells that
        agree in teil(cells) (by default all of them), so that the screenshot shows those cells
        as they do; pruefe(cells) must hold for it."""
        def aufnahme():
            vorher = self.feld()
            if not pruefe(vorher):
                return None
            ursprung = self.js("zf.rechteck('#flaeche')")[:2]
            bild = self.foto(name)
            if teil(self.feld()) != teil(vorher):
                self.fotos -= 1  # taken again, under the same number
                return None
            return vorher, Feldfoto(bild, ursprung), bild
        return warten_bis(aufnahme, 20, f"the play field for {name}")


def main():
    name, adresse, ordner = sys.argv[1:4]
    os.makedirs(ordner, exist_ok=True)
    with open(os.path.join(ordner, f"{name}.log"), "wb") as log, \
            tempfile.TemporaryDirectory(prefix=f"zifferfall-{name}-",
                                        ignore_cleanup_errors=True) as arbeit:
        b = browsers.BROWSER[name](arbeit, log)
        try:
            t = Test(b, ordner)
            b.oeffnen(adresse)
            # (Chromium alone gives its accessibility tree.)
            gescheitert = ablauf(name, t, [
                (laden, False), (fenster, True), (kacheln, True), (spiel, False),
                (voreinstellung, False)] + [(zugangsbaum, True)] * (name == "chromium") + [
                (falsche_werte, False), (landen, False), (einfuegen, False), (dialoge, True),
                (ziehen, True), (nichts_gespeichert, True), (ende, False)] +
                [(vergroessert, True)] * (name == "chromium"))
        finally:
            b.beenden()
    print(f"{name}: failed in {', '.join(gescheitert)}" if gescheitert else f"{name}: passed")
    sys.exit(1 if gescheitert else 0)


def ablauf(name, t, schritte):
    """Runs the steps in turn, each reported with the time since the start, and returns the
    names of those that failed. After a failed step marked True the run goes on, as the later
    steps do not build on it; any other stops the run there, as the later steps would play on
    from where it left the page."""
    beginn = time.monotonic()
    gescheitert = []
    for i, (schritt, weiter) in enumerate(schritte):
        try:
            schritt(t)
        except (AssertionError, RuntimeError) as fehler:
            gescheitert.append(schritt.__name__)
            print(f"{name}: {schritt.__name__} FAILED after {time.monotonic() - beginn:.1f} s:")
            traceback.print_exception(fehler, limit=-3, file=sys.stdout)
            try:
                print(f"{name}: the page then: {t.js(ZUSTAND)}")
            except RuntimeError:
                pass
            if not weiter:
                rest = [s.__name__ for s, _ in schritte[i + 1:]]
                if rest:
                    print(f"{name}: not run: {', '.join(rest)}")
                    gescheitert += rest
                break
        else:
            print(f"{name}: {schritt.__name__} ok ({time.monotonic() - beginn:.1f} s)", flush=True)
    return gescheitert


def laden(t):
    """The page loaded and the program running in it."""
    t.laden()


def fenster(t):
    """The window at its design size in a view of 1024 x 768 (less the browser's own bars, where
    it has them), all of it in view without scrolling, its captions clear of their counters."""
    x, y, breite, hoehe = t.js("zf.rechteck('#spiel')")
    assert (breite, hoehe) == (567, 511), f"the window is {breite} x {hoehe}"
    ansicht = t.js("[innerWidth, innerHeight, document.documentElement.scrollWidth, "
                   "document.documentElement.scrollHeight]")
    assert ansicht[2] <= ansicht[0] and ansicht[3] <= ansicht[1], \
        f"the page needs scrolling in a view of {ansicht[0]} x {ansicht[1]}: {ansicht[2:]}"
    assert x >= 0 and y >= 0 and x + breite <= ansicht[0] and y + hoehe <= ansicht[1]
    # Each counter's caption ends, as the browser sets its text, before the counter begins.
    ueberlappt = t.js("""[['Label3', 'l6'], ['Label5', 'l7'], ['Label8', 'l9'], ['Label10', 'l11'],
                          ['Label12', 'l13']].map(([b, w]) => {
        const text = document.createRange();
        text.selectNodeContents(document.getElementById(b));
        const ende = text.getBoundingClientRect().right;
        const anfang = document.getElementById(w).getBoundingClientRect().left;
        return [document.getElementById(b).textContent, ende, anfang];
    }).filter(([, ende, anfang]) => ende > anfang)""")
    assert not ueberlappt, f"captions running into their counters (text, its end, counter): " \
        f"{ueberlappt}"


def kacheln(t):
    """On screen, the play field's 4 x 22 tiles, all empty, where the design has them."""
    _, foto, _ = t.feldfoto("start", lambda feld: not feld)

    def flaeche(x0, y0, x1, y1):
        return (x1 - x0 + 1) * (y1 - y0 + 1)
    leer = [(s, z) for s in range(SPALTEN) for z in range(ZEILEN)
            if foto.navy(s, z) != flaeche(*foto.innen(s, z))]
    assert not leer, f"tiles not plain navy on screen: {leer[:8]}"
    # Right of the last tile and below the last row, no tile any more.
    assert foto.navy(SPALTEN, 0) == 0 and foto.navy(0, ZEILEN) == 0
    # At the design's place (half a pixel either way, where the window lies between pixels).
    assert all(abs(v) <= 0.5 for v in foto.versatz), \
        f"the tiles are {foto.versatz} pixels off their place in the window"


def spiel(t):
    """Alt+A on a fresh page: 10 + 10 falls in column 4, said with its column and the game's
    start; typed, its result solves it and 16 + 18 follows in column 3."""
    ab = len(t.ansagen())
    t.b.taste("Alt+a")
    s, z, aufgabe = warten_bis(t.fallend, 10, "Alt+A starting a game")
    assert (s, aufgabe) == (3, "10 + 10"), f"the first task: {aufgabe} in column {s + 1}"
    assert t.js("document.getElementById('rechenart').disabled"), \
        "the operations can be changed during the game"
    assert t.js("zf.fokus()") == "loesung", f"the focus in the game: {t.js('zf.fokus()')}"
    warten_bis(lambda: any(a == "10 plus 10, Spalte 4. Neues Spiel, Addition"
                           for a in t.ansagen()[ab:]), 10,
               f"the game's start said (said: {t.ansagen()[ab:]})")
    # It falls, a row at a time, and shows on screen where the page has it, in yellow.
    warten_bis(lambda: (f := t.fallend()) and f[1] >= 2, 10, "10 + 10 falling")
    feld, foto, _ = t.feldfoto("fall", lambda feld: len(feld) == 1)
    ((s, z),) = feld
    assert foto.beschriftet() == {(s, z)}, \
        f"on screen tiles {sorted(foto.beschriftet())}, in the page ({s}, {z})"
    vorher = t.foto("vor-der-antwort")
    # The field's key filter keeps the letter out.
    t.b.tippen("2x0")
    zwanzig_geloest(t)
    assert not any(s == 3 for s, _ in t.feld()), "10 + 10 left something in column 4"
    feld, foto, nachher = t.feldfoto("richtig", lambda feld: len(feld) == 1)
    assert foto.beschriftet() == set(feld), \
        f"on screen tiles {sorted(foto.beschriftet())}, in the page {sorted(feld)}"
    # The counter of correct answers shows it on screen too: its box has changed.
    x, y, b, h = map(round, t.js("zf.rechteck('#l6')"))
    anders = sum(vorher.farbe(px, py) != nachher.farbe(px, py)
                 for py in range(y, y + h) for px in range(x, x + b))
    assert anders > 10, "the counter of correct answers shows nothing new on screen"


def zwanzig_geloest(t):
    """The first game's answer just put in as 2, a letter and 0: the field took it as 20 (or has
    already been read and emptied), which solves 10 + 10; 16 + 18 follows in column 3."""
    wert = t.js("zf.wert('#loesung')")
    assert wert in ("", "20"), f"the answer field took {wert!r}"
    warten_bis(lambda: t.text("#l6").strip() == "1", 10, "20 solving 10 + 10")
    s, _, aufgabe = warten_bis(t.fallend, 10, "the next task")
    assert (s, aufgabe) == (2, "16 + 18"), f"the second task: {aufgabe} in column {s + 1}"


def voreinstellung(t):
    """Ctrl+V during the game opens the settings, the first time centred on the window, with the
    focus and the text selected in "von"."""
    t.b.taste("Control+v")
    warten_bis(lambda: t.offen("#voreinstellung"), 10, "Ctrl+V opening the settings")
    (fx, fy, fb, fh), (dx, dy, db, dh) = t.js("[zf.rechteck('#spiel'), "
                                              "zf.rechteck('#voreinstellung')]")
    assert abs((dx + db / 2) - (fx + fb / 2)) <= 1 and abs((dy + dh / 2) - (fy + fh / 2)) <= 1, \
        "the settings not centred on the window"
    # (The dialog takes the focus itself first and gives it to "von" two frames later.)
    warten_bis(lambda: t.js("zf.fokus()") == "von", 10, "the focus in von")
    assert t.js("[zf.fokus(), document.activeElement.selectionStart, "
                "document.activeElement.selectionEnd]") == ["von", 0, 2]


def falsche_werte(t):
    """A setting out of range, given during the game: the box "Falsche Werte" holds the falling
    block where it is and takes no shortcut until it is closed with Esc; then the fields are
    back at their defaults and the block falls on."""
    t.b.tippen("1")
    ok = t.mitte("#ok3")
    spalte, zeile, aufgabe = warten_bis(t.fallend, 10, "the block falling")
    t.b.klicken(*ok)
    warten_bis(lambda: t.js("document.getElementById('box').open"), 10, "the box")
    assert t.js("[zf.text('#box-titel'), zf.text('#box-text'), "
                "document.getElementById('box').dataset.art]") == \
        ["Information", "Falsche Werte", "information"]
    # (The program takes input between the steps of the fall, after a step's cell is cleared
    # and before the next is drawn, as on the desktop: the block is off the field meanwhile.)
    gehalten = t.feld()
    t.foto("falsche-werte")
    assert t.js("zf.fokus()") == "box", f"the focus in the open box: {t.js('zf.fokus()')}"
    # The menu's commands, as shortcuts and access letters, are not taken meanwhile, nor a
    # click on "Stop" behind the box.
    for taste in ("Control+i", "Alt+v", "Control+e"):
        t.b.taste(taste)
    t.b.klicken(*t.mitte("#stop"))
    ende = time.monotonic() + 1.2
    while time.monotonic() < ende:
        assert t.feld() == gehalten, "the field changed while the box was open"
        time.sleep(0.1)
    assert t.js("[zf.offen('#info'), zf.offen('#ende')]") == [False, False], \
        "a shortcut was taken while the box was open"
    # Tab and Shift+Tab take the focus to its OK and keep it there; Esc closes it from there.
    for taste in ("Tab", "Tab", "Shift+Tab"):
        t.b.taste(taste)
        warten_bis(lambda: t.js("zf.fokus()") == "box-ok", 5,
                   f"{taste} in the box: the focus on {t.js('zf.fokus()')}")
    t.b.taste("Escape")
    warten_bis(lambda: not t.js("document.getElementById('box').open"), 10, "Esc closing it")
    assert t.js("['von', 'bis', 'tempo'].map(i => zf.wert('#' + i))") == ["10", "40", "5"]
    warten_bis(lambda: t.js("zf.fokus()") == "von", 10,
               f"the focus back in von after the box (on {t.js('zf.fokus()')})")
    # The block goes on from where it was held: at most the step it was in when OK was
    # clicked, plus the one it was about to take.
    weiter = warten_bis(t.fallend, 10, "the block back once the box is closed")
    assert weiter[0::2] == (spalte, aufgabe) and zeile <= weiter[1] <= zeile + 2, \
        f"{aufgabe} was at row {zeile + 1} before the box, at {weiter[1] + 1} after it"
    warten_bis(lambda: (f := t.fallend()) is None or f[1] > weiter[1], 10,
               "the block falling on")
    # Nor were the shortcuts kept for later.
    assert t.js("[zf.offen('#info'), zf.offen('#ende')]") == [False, False]


def landen(t):
    """Speed 10 accepted: the dialog closes, the unanswered 16 + 18 lands at the bottom of
    column 3 and shows its result, and 19 + 14 falls in column 2."""
    # From "von", Tab selects the next field's text.
    t.b.taste("Tab")
    t.b.taste("Tab")
    assert t.js("zf.fokus()") == "tempo"
    t.b.tippen("10")
    t.klicken("#ok3")
    warten_bis(lambda: not t.offen("#voreinstellung"), 10, "OK closing the settings")
    assert t.js("zf.fokus()") == "loesung", "the focus not back in the answer field"
    warten_bis(lambda: t.feld().get((2, 21), "").strip() == "34", 20,
               "16 + 18 landing with its result")
    assert t.text("#l7").strip() == "1" and t.text("#l9").strip() == "10"
    warten_bis(lambda: (f := t.fallend()) and f[0] == 1 and f[2] == "19 + 14", 10,
               "19 + 14 in column 2")
    # On screen, the landed results, and besides them at most the falling block's tile (it
    # falls a row each 50 ms, faster than a screenshot is taken).
    def gelandet(feld):
        return {stelle for stelle, text in feld.items() if not AUFGABE.match(text)}
    feld, foto, _ = t.feldfoto("gelandet", lambda feld: (2, 21) in feld, gelandet)
    auf_dem_schirm = foto.beschriftet()
    assert gelandet(feld) <= auf_dem_schirm and len(auf_dem_schirm - gelandet(feld)) <= 1, \
        f"on screen tiles {sorted(auf_dem_schirm)}, landed in the page {sorted(gelandet(feld))}"


def einfuegen(t):
    """A non-number pasted into the answer field with the browser's own paste (the text copied
    from a field of the test's own with Ctrl+C, pasted as plain text with Ctrl+Shift+V, the
    keys that the page leaves to the browser) ends the game with the error box."""
    t.js("""(() => {
        const ablage = document.createElement('textarea');
        ablage.value = '12a';
        document.body.append(ablage);
        ablage.focus();
        ablage.select();
        window.zf.ablage = ablage;
        return true; })()""")
    t.b.taste("Control+c")
    t.js("zf.ablage.remove(), true")
    t.klicken("#loesung")
    assert t.js("zf.fokus()") == "loesung"
    t.b.taste("Control+a")
    t.b.einfuegen()
    warten_bis(lambda: t.js("document.getElementById('box').open"), 10,
               "the error box after the paste")
    assert t.js("[zf.text('#box-titel'), zf.text('#box-text'), "
                "document.getElementById('box').dataset.art]") == \
        ["zifferfall", "'12a' is not a valid integer value.", "fehler"]
    t.foto("fehler")
    ab = len(t.ansagen())
    knopf_druecken(t, "#box")  # (the box holds the focus itself: Enter there is its OK)
    warten_bis(lambda: not t.js("document.getElementById('box').open"), 10, "OK closing it")
    # The game has ended where it stood (the block that took the text is gone) and says so;
    # the operations stay locked until "Stop", as on the desktop.
    warten_bis(lambda: any(a.startswith("Spiel beendet.") for a in t.ansagen()[ab:]), 10,
               f"the game's end said (said: {t.ansagen()[ab:]})")
    assert t.fallend() is None, "a block still falls after the error"
    assert t.js("document.getElementById('rechenart').disabled")
    t.klicken("#stop")
    warten_bis(lambda: not t.js("document.getElementById('rechenart').disabled"), 10,
               "Stop freeing the operations")


def dialoge(t):
    """Info: Ctrl+I opens it with the focus on OK, Enter closes it; Alt+I opens it, its close box
    closes it; either way the focus goes back where it was in the main window. The settings:
    Ctrl+V opens them, Tab and Shift+Tab go round inside them, OK closes them."""
    for oeffnen, schliessen in (("Control+i", "Enter"), ("Alt+i", ".schliessen")):
        vorher = t.js("zf.fokus()")
        t.b.taste(oeffnen)
        warten_bis(lambda: t.offen("#info"), 10, f"{oeffnen} opening Info")
        warten_bis(lambda: t.js("zf.fokus()") == "ok2", 10, f"the focus on OK after {oeffnen}")
        hinaus = t.js("zf.hinaus('#info')")
        assert not hinaus, f"texts beyond the edge of Info: {hinaus}"
        # Its OK shows the focus, which the program gave it, as any focused button does.
        assert t.js("getComputedStyle(document.activeElement).outlineStyle") != "none", \
            "Info's OK has the focus and does not show it"
        if schliessen == "Enter":
            t.foto("info")
            knopf_druecken(t, "#ok2")
        else:
            t.klicken("#info .schliessen")
        warten_bis(lambda: not t.offen("#info"), 10, f"{schliessen} closing Info")
        assert t.js("zf.fokus()") == vorher, \
            f"the focus on {t.js('zf.fokus()')} after Info, on {vorher} before"

    t.b.taste("Control+v")
    warten_bis(lambda: t.offen("#voreinstellung"), 10, "Ctrl+V opening the settings")
    hinaus = t.js("zf.hinaus('#voreinstellung')")
    assert not hinaus, f"texts beyond the edge of the settings: {hinaus}"
    # Tab and Shift+Tab go round inside them, as in a window of their own.
    warten_bis(lambda: t.js("zf.fokus()") == "von", 10, "the focus in von")
    for taste, ziel in (("Shift+Tab", "ok3"), ("Tab", "von"), ("Shift+Tab", "ok3")):
        t.b.taste(taste)
        warten_bis(lambda: t.js("zf.fokus()") == ziel, 10,
                   f"{taste} taking the focus to {ziel}, not to {t.js('zf.fokus()')}")
    t.klicken("#ok3")
    warten_bis(lambda: not t.offen("#voreinstellung"), 10, "OK closing the settings")


def ziehen(t):
    """The settings, opened from the menu, dragged by their title bar with the mouse, closed by
    their close box and opened again with Ctrl+V: where they were left."""
    t.klicken("#menue [data-befehl='v']")
    warten_bis(lambda: t.offen("#voreinstellung"), 10, "the menu opening the settings")
    x, y = t.js("zf.rechteck('#voreinstellung')")[:2]
    leiste = t.js("zf.rechteck('#voreinstellung .titelleiste')")
    von = (leiste[0] + 40, leiste[1] + 10)
    zug = (-110, -100)
    t.b.ziehen([von] + [(von[0] + zug[0] * i / 5, von[1] + zug[1] * i / 5) for i in range(1, 6)])
    verschoben = t.js("zf.rechteck('#voreinstellung')")
    t.foto("voreinstellung-verschoben")
    assert abs(verschoben[0] - x - zug[0]) <= 1 and abs(verschoben[1] - y - zug[1]) <= 1, \
        f"dragged by {zug} from ({x}, {y}), the settings are at {verschoben[:2]}"
    t.klicken("#voreinstellung .schliessen")
    warten_bis(lambda: not t.offen("#voreinstellung"), 10, "the close box closing the settings")
    t.b.taste("Control+v")
    warten_bis(lambda: t.offen("#voreinstellung"), 10, "Ctrl+V opening the settings again")
    assert t.js("zf.rechteck('#voreinstellung')") == verschoben, "reopened elsewhere"
    # Dragged far beyond the window's lower right corner: it stops there, whole in the window.
    leiste = t.js("zf.rechteck('#voreinstellung .titelleiste')")
    von = (leiste[0] + 40, leiste[1] + 10)
    t.b.ziehen([von] + [(von[0] + 150 * i, von[1] + 120 * i) for i in range(1, 5)])
    fx, fy, fb, fh = t.js("zf.rechteck('#spiel')")
    dx, dy, db, dh = t.js("zf.rechteck('#voreinstellung')")
    assert abs(dx + db - fx - fb) <= 1 and abs(dy + dh - fy - fh) <= 1, \
        f"dragged beyond the window, the settings are at {(dx, dy, db, dh)} " \
        f"in a window at {(fx, fy, fb, fh)}"
    t.klicken("#voreinstellung .schliessen")
    warten_bis(lambda: not t.offen("#voreinstellung"), 10, "the close box closing the settings")


def knopf_druecken(t, knopf):
    """Enter on knopf, once it has the focus (a dialog gives it to its button two frames after
    it opens)."""
    warten_bis(lambda: t.js("zf.fokus()") == knopf.lstrip("#"), 10,
               f"the focus on {knopf}, not on {t.js('zf.fokus()')}")
    t.b.taste("Enter")


def zugangsbaum(t):
    """What a screen reader finds in Chromium's accessibility tree, while a game runs and the
    settings are open: each control with its role and German name, the falling task in words,
    and each counter's caption followed by its value."""
    baum = t.b.zugangsbaum(tiefe=True)
    # Each control, and inside it the controls it holds; in the tree's order.
    erwartet = [
        (("menubar", "Menü"), [("menuitem", "Voreinstellung"), ("menuitem", "Info"),
                               ("menuitem", "Ende")]),
        (("textbox", "Lösung"), []), (("button", "Stop"), []),
        (("grid", "Spielfeld"), [("gridcell", "16 plus 18")]),
        (("group", "Rechenart"), [("radio", "Addition"), ("radio", "Subtraktion"),
                                  ("radio", "Multiplikation"), ("radio", "Division"),
                                  ("radio", "Gemischt")]),
        (("dialog", "Voreinstellung"), [("textbox", "von"), ("textbox", "bis"),
                                        ("textbox", "Fallgeschwindigkeit"), ("button", "OK")]),
    ]
    stellen = []
    for (rolle, name), inhalt in erwartet:
        treffer = [i for i, (r, n, _) in enumerate(baum) if (r, n) == (rolle, name)]
        assert treffer, f"no {rolle} {name!r} in the accessibility tree"
        i = treffer[0]
        stellen.append(i)
        ende = next((j for j in range(i + 1, len(baum)) if baum[j][2] <= baum[i][2]), len(baum))
        darin = [(r, n) for r, n, _ in baum[i + 1:ende]]
        fehlen = [e for e in inhalt if e not in darin]
        assert not fehlen, f"not inside the {rolle} {name!r}: {fehlen}"
        assert [e for e in darin if e in inhalt] == inhalt, f"out of order in {name!r}: {darin}"
    assert stellen == sorted(stellen), "the controls out of order in the accessibility tree"
    texte = [n for r, n, _ in baum if r == "StaticText" and n and n.strip()]
    for beschriftung, wert in (("#Label3", "#l6"), ("#Label5", "#l7"), ("#Label8", "#l9"),
                               ("#Label10", "#l11"), ("#Label12", "#l13")):
        name, zahl = t.text(beschriftung), t.text(wert)
        assert name in texte and zahl.strip(), f"no caption {name!r} with a value"
        folgt = texte[texte.index(name) + 1]
        assert folgt == zahl, f"after {name!r} the tree reads {folgt!r}, not {zahl!r}"


def nichts_gespeichert(t):
    """No cookie, no web storage, no database, no cache, no service worker."""
    # (A page from file:// may be refused a store altogether: it has nothing in it.)
    gespeichert = t.js("""(async () => ({
        cookies: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
        datenbanken: indexedDB.databases ? (await indexedDB.databases()).length : 0,
        caches: self.caches ? (await caches.keys()).length : 0,
        worker: navigator.serviceWorker ? (await navigator.serviceWorker.getRegistrations()
            .catch(e => e.name === 'SecurityError' ? [] : Promise.reject(e))).length : 0,
    }))()""")
    assert gespeichert == {"cookies": "", "local": 0, "session": 0, "datenbanken": 0,
                           "caches": 0, "worker": 0}, f"the page stored something: {gespeichert}"


def ende(t):
    """Ctrl+E ends the program; the page says so, and "Neu starten" loads it afresh: the first
    game again gives 10 + 10 at speed 5."""
    t.b.taste("Control+e")
    warten_bis(lambda: t.offen("#ende"), 10, "Ctrl+E ending the program")
    assert not t.offen("#spiel")
    assert "Das Spiel ist beendet." in t.text("#ende")
    assert t.js("zf.fokus()") == "neu"
    t.foto("ende")
    t.klicken("#neu")
    warten_bis(lambda: t.neu_geladen(), 30, "Neu starten loading the page again")
    t.laden()
    assert t.js("[zf.offen('#spiel'), zf.offen('#ende')]") == [True, False]
    t.b.taste("Alt+a")
    s, _, aufgabe = warten_bis(t.fallend, 10, "Alt+A starting a game")
    assert (s, aufgabe) == (3, "10 + 10"), f"the first task: {aufgabe} in column {s + 1}"
    warten_bis(lambda: t.text("#l9").strip(), 10, "the speed shown")
    assert t.text("#l9").strip() == "5", f"the speed after the new start: {t.text('#l9')}"
    t.foto("neu")


def vergroessert(t):
    """The browser's zoom at 200 % on a screen of 1280 x 800, a view of 640 x 400 CSS pixels:
    the window scaled down to fit beside the page's footer, nothing to scroll to."""
    t.b.geraet(640, 400, 2)
    try:
        warten_bis(lambda: t.js("innerWidth") == 640, 10, "the view of 640 x 400")
        x, y, breite, hoehe = t.js("zf.rechteck('#spiel')")
        ansicht = t.js("[innerWidth, innerHeight, document.documentElement.scrollWidth, "
                       "document.documentElement.scrollHeight]")
        t.foto("vergroessert")
        assert x >= 0 and y >= 0 and x + breite <= ansicht[0] and y + hoehe <= ansicht[1], \
            f"the window at {x}, {y}, {breite} x {hoehe} in a view of {ansicht[:2]}"
        assert ansicht[2] <= ansicht[0] and ansicht[3] <= ansicht[1], \
            f"the page needs scrolling in a view of {ansicht[:2]}: {ansicht[2:]}"
    finally:
        t.b.senden("Emulation.clearDeviceMetricsOverride")


if __name__ == "__main__":
    main()
