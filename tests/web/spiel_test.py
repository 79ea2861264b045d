#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page played in one real browser, as a player plays it: it loads, a game is started
with the operation's key, the falling task is read from the screen reader's live region and
answered by typing, the game is stopped with a click on "Stop", both dialogs are opened with
their keys and closed with a click, and "Ende" ends the program. The play field and the
counters are checked on screenshots, the names in the page's elements for screen readers, and
in the end that the page stored nothing.

    spiel_test.py BROWSER ADRESSE ORDNER

BROWSER is chromium, firefox or webkit; screenshots and the browser's log go to ORDNER.
"""

import os
import re
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "werkzeuge"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import browser as browsers  # noqa: E402
from bildschirm import Bild, Spielfeld, SPALTEN, ZEILEN  # noqa: E402

# Helpers in the page: Qt's elements for screen readers (inside its shadow trees), by name or
# by the end of their id (the widget's object names), and every utterance of the live region.
HELFER = r"""
(() => {
  if (window.zf) return true;
  const alle = [];
  const wurzeln = () => [...document.querySelectorAll('#qt-shadow-container')]
      .map(h => h.shadowRoot).filter(w => w);
  const finden = pruefe => {
    for (const w of wurzeln())
      for (const e of w.querySelectorAll('*'))
        if (pruefe(e)) return e;
    return null;
  };
  window.zf = {
    alle,
    // (Not the window's canvas, which carries the focused widget's name for when it holds the
    // browser's focus.)
    name: n => finden(e => e.tagName !== 'CANVAS' && e.getAttribute('aria-label') === n),
    dialog: n => finden(e => e.tagName === 'DIALOG' && e.getAttribute('aria-label') === n),
    id: s => finden(e => (e.id || '').endsWith(s)),
    // The widget that has Qt's focus, by the name the page gives Qt's input element for it.
    fokus: () => [...document.querySelectorAll('input')]
      .find(e => e['data-qinputcontext'] !== undefined)?.getAttribute('aria-label') ?? null,
    mitte: e => { if (!e) return null; const r = e.getBoundingClientRect();
                  return [r.x + r.width / 2, r.y + r.height / 2, r.width, r.height]; },
    rechteck: e => { const r = e.getBoundingClientRect(); return [r.x, r.y, r.width, r.height]; },
  };
  const region = document.getElementById('zifferfall-ansagen');
  const merken = new MutationObserver(liste => {
    for (const m of liste) for (const k of m.addedNodes) alle.push(k.textContent);
  });
  if (region) merken.observe(region, { childList: true });
  return true;
})()
"""


class Test:
    def __init__(self, b, ordner):
        self.b = b
        self.ordner = ordner
        self.fotos = 0

    def js(self, ausdruck):
        return self.b.auswerten(ausdruck)

    def foto(self, name):
        self.fotos += 1
        pfad = os.path.join(self.ordner, f"{self.b.name}-{self.fotos:02d}-{name}.png")
        with open(pfad, "wb") as f:
            f.write(self.b.foto())
        return Bild(pfad)

    def mitte(self, ausdruck):
        wert = self.js(f"zf.mitte({ausdruck})")
        assert wert, f"no element for {ausdruck}"
        return wert

    def ansagen(self):
        return self.js("zf.alle")

    def warten_auf_ansage(self, muster, ab, sekunden=20):
        def gefunden():
            for text in self.ansagen()[ab:]:
                if re.search(muster, text):
                    return text
            return None
        return browsers.warten_bis(gefunden, sekunden, f"an utterance matching {muster!r}")

    def zaehler(self, name):
        """A counter's text as its element for screen readers gives it (TForm1's LabelN)."""
        return self.js(f"zf.id('.Flaeche.{name}')?.value ?? null")


def main():
    name, adresse, ordner = sys.argv[1:4]
    os.makedirs(ordner, exist_ok=True)
    log = open(os.path.join(ordner, f"{name}.log"), "wb")
    with tempfile.TemporaryDirectory(prefix=f"zifferfall-{name}-",
                                     ignore_cleanup_errors=True) as arbeit:
        b = browsers.BROWSER[name](arbeit, log)
        try:
            spielen(Test(b, ordner), adresse)
        finally:
            b.beenden()
    print(f"{name}: passed")


def spielen(t, adresse):
    b = t.b
    beginn = time.monotonic()
    b.oeffnen(adresse)
    browsers.warten_bis(lambda: t.js("document.getElementById('spiel')?.hidden === false"), 120,
                        "the game replacing the loading display")
    t.js(HELFER)
    # Qt's elements for screen readers are there without the English switch, with German names.
    browsers.warten_bis(lambda: t.js("zf.name('Lösung') !== null"), 30,
                        "the answer field's element named Lösung")
    print(f"{b.name}: loaded in {time.monotonic() - beginn:.1f} s")
    namen = ["Lösung", "Stop", "Addition", "Subtraktion", "Multiplikation", "Division",
             "Gemischt"]
    fehlen = [n for n in namen if not t.js(f"zf.name({n!r}) !== null")]
    assert not fehlen, f"no element for screen readers named {fehlen}"
    assert t.js("zf.name('Lösung').tagName") == "INPUT"
    assert t.js("zf.name('Lösung').inputMode") == "numeric", "the answer field asks for digits"
    # The window opens with the focus where the program puts it, as on the desktop.
    assert t.js("zf.fokus()") == "Spielfeld", f"the focus at start: {t.js('zf.fokus()')}"

    # The window at the design's size, the play field of four columns of 22 rows, and the
    # whole page inside a view of 1024 x 768 (less the browser's own bars, where it has them)
    # without scrolling.
    x, y, breite, hoehe = t.js("zf.rechteck(document.getElementById('spiel'))")
    assert (round(breite), round(hoehe)) == (567, 511), f"window {breite} x {hoehe}"
    ansicht = t.js("[innerWidth, innerHeight, document.documentElement.scrollWidth, "
                   "document.documentElement.scrollHeight]")
    assert ansicht[0] <= 1024 and ansicht[1] <= 768, f"view {ansicht}"
    assert ansicht[2] <= ansicht[0] and ansicht[3] <= ansicht[1], \
        f"the page needs scrolling in a view of {ansicht[0]} x {ansicht[1]}: {ansicht[2:]}"
    time.sleep(0.5)
    start = t.foto("start")
    feld = browsers.warten_bis(lambda: Spielfeld(t.foto("feld")), 10, "the play field")
    assert feld.zeilen() == ZEILEN, f"{feld.zeilen()} rows"
    assert round((feld.x1 - feld.x0 + 1) / 64) == SPALTEN
    del start

    # A game: Alt+A starts addition; the task is read from the live region and typed.
    ab = len(t.ansagen())
    b.taste("Alt+a")
    text = t.warten_auf_ansage(r"\d+ plus \d+", ab)
    a, c = map(int, re.search(r"(\d+) plus (\d+)", text).groups())
    # The answer field has the focus, and the element through which the browser types into it
    # (and brings up a touch screen's keyboard) asks for digits and is named as the field.
    eingabe = t.js("""(() => {
        const e = [...document.querySelectorAll('input')].find(
            e => e['data-qinputcontext'] !== undefined);
        return e && [e.inputMode, e.getAttribute('aria-label'), document.activeElement === e];
    })()""")
    assert eingabe == ["numeric", "Lösung", True], f"the input element: {eingabe}"
    im_fall = t.foto("fall")
    assert any(Spielfeld(im_fall).gelb(i) > 0 for i in range(SPALTEN)), \
        "no falling task on screen"
    vorher = t.foto("vor-der-antwort")
    ab = len(t.ansagen())
    b.tippen(str(a + c))
    b.taste("Enter")
    browsers.warten_bis(lambda: (t.zaehler("Label6") or "").strip() == "1", 20,
                        "the counter of correct answers at 1")
    nachher = t.foto("richtig")
    # The counter shows it too: its box on screen, 46 x 19 around the middle of its element for
    # screen readers (which has the browser's padding around it), has changed.
    mx, my = map(round, t.js("zf.mitte(zf.id('.Flaeche.Label6'))")[:2])
    box = (mx - 22, my - 9, mx + 22, my + 9)
    anders = sum(vorher.farbe(px, py) != nachher.farbe(px, py)
                 for py in range(box[1], box[3] + 1) for px in range(box[0], box[2] + 1))
    assert anders > 10, "the counter of correct answers shows nothing new"

    # "Stop", clicked: the game ends, no new task comes.
    sx, sy = t.mitte("zf.name('Stop')")[:2]
    b.klicken(sx, sy)
    time.sleep(1.5)
    anzahl = len(t.ansagen())
    time.sleep(2.0)
    neu = [s for s in t.ansagen()[anzahl:] if re.search(r"\d+ plus \d+", s)]
    assert not neu, f"tasks still come after Stop: {neu}"
    t.foto("gestoppt")

    # Both dialogs, opened with their keys, each with the focus on its first widget, and closed
    # with a click on their buttons.
    for taste, titel, erstes, knopf in (("Control+i", "Info", "OK", "OK"),
                                        ("Control+v", "Voreinstellung", "von", "OK")):
        b.taste(taste)
        browsers.warten_bis(
            lambda: t.js(f"zf.dialog({titel!r})?.hasAttribute('open') ?? false"), 10,
            f"the dialog {titel} open")
        assert t.js("zf.fokus()") == erstes, \
            f"the dialog {titel} opened with the focus on {t.js('zf.fokus()')}"
        t.foto(titel.lower())
        # Its title in a sans-serif font, as the rest of the page, not the browser's serif.
        schrift = t.js(f"""(() => {{
            const n = zf.dialog({titel!r}).closest('.qt-window')
                ?.querySelector('.title-bar .window-name');
            return n ? getComputedStyle(n).fontFamily : null;
        }})()""")
        assert schrift and schrift.endswith("sans-serif"), \
            f"the dialog {titel}'s title in the font {schrift}"
        # The dialog's elements share its window's container with it.
        kx, ky = t.js(f"""(() => {{
            const d = zf.dialog({titel!r});
            return zf.mitte([...d.parentNode.querySelectorAll('button')]
                .find(e => e.getAttribute('aria-label') === {knopf!r}));
        }})()""")[:2]
        b.klicken(kx, ky)
        browsers.warten_bis(
            lambda: not t.js(f"zf.dialog({titel!r})?.hasAttribute('open') ?? false"), 10,
            f"the dialog {titel} closed")

    # In a view narrower than the window, as on a phone, the page scrolls sideways to the
    # window's left edge rather than cutting the window off there.
    links = t.js("""(() => {
        const seite = document.documentElement, vorher = seite.style.width;
        seite.style.width = '375px';
        const links = document.getElementById('spiel').getBoundingClientRect().left + scrollX;
        seite.style.width = vorher;
        return links;
    })()""")
    assert links >= 0, f"in a view 375 px wide the window begins at x = {links}"

    # Nothing kept: no cookie, no web storage, no database, no service worker.
    gespeichert = t.js("""(async () => ({
        cookies: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
        datenbanken: indexedDB.databases ? (await indexedDB.databases()).length : 0,
        worker: navigator.serviceWorker
            ? (await navigator.serviceWorker.getRegistrations()).length : 0,
    }))()""")
    assert gespeichert == {"cookies": "", "local": 0, "session": 0, "datenbanken": 0,
                           "worker": 0}, f"the page stored something: {gespeichert}"

    # Ctrl+E ends the program; the page says so and offers to start again.
    b.taste("Control+e")
    browsers.warten_bis(lambda: t.js("!document.getElementById('ende').hidden"), 10,
                        "the page saying the game has ended")
    assert "Das Spiel ist beendet." in t.js("document.getElementById('ende').textContent")
    t.foto("ende")


if __name__ == "__main__":
    main()
