#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page on a touch screen, played with a finger: Chromium as phones and tablets, upright
and on their side, mobile devices with no mouse, driven by touch events alone. In every view:

  - every control's box as laid out, from the page itself, at least 44 x 44 pixels and at least
    8 from the next one (a dialog's against what it leaves uncovered of the window), and the
    falling task's text at least 16 pixels on a phone and 24 on a tablet;
  - everything in view and nothing to scroll: at rest, with either dialog open, during a game;
  - every number field says inputmode="none": the system's keyboard would not open;
  - a game played with taps on the digit pad alone: a tap on an operation starts it, each task
    typed on the pad (a wrong digit taken back with "Löschen") solves it; "Stop" tapped ends it;
  - the settings by the pad alone: a tap in a field selects its text, so the first digit
    replaces it; a wrong value brings the box, whose OK is tapped; a right one is taken;
  - the dialogs dragged by a finger and kept whole inside the view.

On the phone of 390 x 844, the device is also turned during a game: the page lays itself out
anew and the game goes on. A keyboard beside the touch screen still types; a double tap on a
key zooms nothing, two fingers still zoom the page and leave its layout as it is; "Ende" and
its "Neu starten" are targets for a finger too.

    beruehrung_test.py ADRESSE ORDNER [BROWSER]

BROWSER is chromium (the default) or webkit: WebKitGTK's MiniBrowser in full screen on an Xvfb
of each view's size (with openbox, which makes full screen), as a phone and as a tablet, upright
and on its side, with the touch layout that a touch screen would choose (an X display has none:
the test switches it on as the page does for a finger), tapped through WebDriver's touch
pointer, which WebKitGTK delivers as a mouse's. The views' screenshots go to ORDNER as
BROWSER-VIEW-NN-what.png; the sizes measured, view by view, to ORDNER/BROWSER-masse.txt.
"""

import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "werkzeuge"))

import browser as browsers  # noqa: E402
from bildschirm import Prozesse, xvfb  # noqa: E402
from spiel_test import AUFGABE, Test, ablauf  # noqa: E402

warten_bis = browsers.warten_bis

# (name, width, height, device pixels to a CSS pixel, whether a tablet), each upright; each is
# also tried on its side.
GERAETE = (("telefon-360", 360, 640, 2, False), ("telefon-390", 390, 844, 3, False),
           ("tablet-768", 768, 1024, 2, True), ("tablet-820", 820, 1180, 2, True))
MINDESTMASS = 44  # CSS pixels: Apple's least target, WCAG 2.5.5
ABSTAND = 8  # between two targets
SCHRIFT = {False: 16, True: 24}

# Every pointer that comes down on the page, by its kind (a finger's is "touch"); the controls
# that take a tap, by the window they lie in, with their boxes as laid out; the task's size.
HELFER = r"""
(() => {
  if (window.finger) return true;
  window.zeiger = [];
  document.addEventListener('pointerdown', e => zeiger.push(e.pointerType), true);
  const gruppen = [
    ['fenster', '#menue button, #rechenart label, #loesung, #stop, #tasten button'],
    ['voreinstellung', '#voreinstellung .schliessen, #von, #bis, #tempo, #ok3'],
    ['info', '#info .schliessen, #ok2'],
    ['box', '#box-ok']];
  const name = e => e.id || e.getAttribute('aria-label') || e.textContent.trim();
  const kasten = e => { const r = e.getBoundingClientRect();
                        return [r.left, r.top, r.right, r.bottom]; };
  window.finger = {
    ziele: () => gruppen.flatMap(([g, sel]) => [...document.querySelectorAll(sel)]
      .filter(e => e.getClientRects().length > 0 && !e.closest('[hidden]') &&
                   (g !== 'box' || document.getElementById('box').open))
      .map(e => [g, name(e), ...kasten(e)])),
    fenster: g => kasten(document.getElementById(g)),
    // Whatever shows of the page: the play field, the counters, the pad, the controls.
    teile: () => ['#feld', '#zaehlwerk > *', '#tasten', '#rechenart', '#menue', '#loesung',
                  '#stop', '.dialog:not([hidden])'].flatMap(sel =>
      [...document.querySelectorAll(sel)].filter(e => e.getClientRects().length > 0)
        .map(e => [sel, ...kasten(e)])),
    ansicht: () => [innerWidth, innerHeight, document.documentElement.scrollWidth,
                    document.documentElement.scrollHeight, visualViewport.scale],
    schrift: () => parseFloat(getComputedStyle(document.getElementById('z0-0')).fontSize),
    felder: () => [...document.querySelectorAll('input.zahl')].map(e => [e.id, e.inputMode]),
  };
  return true;
})()
"""


class Finger(Test):
    def __init__(self, b, ordner, name, tablet):
        super().__init__(b, ordner, name)
        self.tablet = tablet
        self.masse = []

    def laden(self):
        super().laden()
        self.js(HELFER)
        if self.b.name == "webkit":
            self.js("zifferfall.fingerlayout(true)")
        # (A touch screen that comes after the load switches the layout at its change.)
        warten_bis(lambda: self.js("document.documentElement.classList.contains('finger')"), 10,
                   "the touch layout on a touch screen")

    def antippen(self, sel):
        self.b.beruehren(*self.mitte(sel))

    def taste(self, zeichen):
        """A tap on the pad's key for zeichen ("L" for "Löschen")."""
        self.antippen("#loeschen" if zeichen == "L" else f"#tasten [data-zeichen='{zeichen}']")

    def pruefen(self, wann):
        """The sizes and places of every control in view now, against the rules, and everything
        in view with nothing to scroll; once the page has drawn two frames since, in which it
        sizes the task's text to its tiles."""
        self.js("new Promise(weiter => requestAnimationFrame(() => requestAnimationFrame("
                "() => weiter(true))))")
        ziele = self.js("finger.ziele()")
        breite, hoehe, sbreite, shoehe, zoom = self.js("finger.ansicht()")
        schrift = self.js("finger.schrift()")
        fehler = []
        for g, name, l, o, r, u in ziele:
            if r - l < MINDESTMASS - 0.01 or u - o < MINDESTMASS - 0.01:
                fehler.append(f"{name} ({g}) is {r - l:.1f} x {u - o:.1f}")
        dialoge = {g: self.js(f"finger.fenster({g!r})") for g in ("voreinstellung", "info")}
        # Each pair of controls to keep apart: a box, and what of the other one counts.
        paare = []
        for i, (g1, n1, *k1) in enumerate(ziele):
            for g2, n2, *k2 in ziele[i + 1:]:
                if g1 == g2:
                    paare.append((n1, g1, k1, n2, g2, [k2]))
                elif g1 == "fenster" and g2 in dialoge:
                    # A dialog's control against what the dialog leaves uncovered of the
                    # window's: a tap beside it must not land there.
                    paare.append((n1, g1, k2, n2, g2, ausserhalb(k1, dialoge[g2])))
                # (Else none: the box is modal; of the two dialogs, one covers the other.)
        for n1, g1, k, n2, g2, teile in paare:
            for teil in teile:
                if abstand(k, teil) < ABSTAND - 0.01:
                    fehler.append(f"{n1} ({g1}) and {n2} ({g2}) {abstand(k, teil):.1f} apart")
        for sel, l, o, r, u in self.js("finger.teile()"):
            if l < -0.01 or o < -0.01 or r > breite + 0.01 or u > hoehe + 0.01:
                fehler.append(f"{sel} at {l:.1f}, {o:.1f} - {r:.1f}, {u:.1f} beyond the view")
        if sbreite > breite or shoehe > hoehe:
            fehler.append(f"the page scrolls: {sbreite} x {shoehe} in a view of {breite} x {hoehe}")
        if zoom != 1:
            fehler.append(f"the view is zoomed to {zoom}")
        if schrift < SCHRIFT[self.tablet]:
            fehler.append(f"the task's text is {schrift} px")
        self.masse.append((wann, ziele, schrift))
        assert not fehler, f"{self.name}, {wann}: " + "; ".join(fehler)


def abstand(a, b):
    """The gap between two boxes (left, top, right, bottom): 0 where they touch or overlap."""
    dx = max(0, b[0] - a[2], a[0] - b[2])
    dy = max(0, b[1] - a[3], a[1] - b[3])
    return max(dx, dy) if min(dx, dy) == 0 else (dx * dx + dy * dy) ** 0.5


def ausserhalb(k, d):
    """What of box k lies outside box d: up to four boxes."""
    l, o, r, u = k
    if r <= d[0] or l >= d[2] or u <= d[1] or o >= d[3]:
        return [k]
    teile = []
    if o < d[1]:
        teile.append([l, o, r, d[1]])
    if u > d[3]:
        teile.append([l, d[3], r, u])
    mo, mu = max(o, d[1]), min(u, d[3])
    if l < d[0]:
        teile.append([l, mo, d[0], mu])
    if r > d[2]:
        teile.append([d[2], mo, r, mu])
    return teile


def ergebnis(aufgabe):
    a, zeichen, b = AUFGABE.match(aufgabe).groups()
    a, b = int(a), int(b)
    return {"+": a + b, "-": a - b, "x": a * b, ":": a // b if b else 0}[zeichen]


def in_ruhe(t):
    """At rest: every control and the task's text against the rules, everything in view; the
    system's keyboard would not open for any number field."""
    t.pruefen("at rest")
    t.foto("ruhe")
    felder = t.js("finger.felder()")
    assert all(art == "none" for _, art in felder), f"inputmode: {felder}"


def zugang(t):
    """The pad's keys as a screen reader finds them: buttons "1" ... "0" and "Löschen" in the
    group "Zifferntasten", after the answer field and its "Stop" (Chromium's tree; elsewhere
    their roles and names in the page)."""
    erwartet = [("button", z) for z in "1234567890"] + [("button", "Löschen")]
    if t.b.name == "chromium":
        baum = t.b.zugangsbaum(tiefe=True)
        rollen = [(rolle, name) for rolle, name, _ in baum]
        gruppe = rollen.index(("group", "Zifferntasten"))
        tiefe = baum[gruppe][2]
        kinder = []
        for rolle, name, ebene in baum[gruppe + 1:]:
            if ebene <= tiefe:
                break
            if ebene == tiefe + 1:
                kinder.append((rolle, name))
        assert kinder == erwartet, f"the pad in the tree: {kinder}"
        assert rollen.index(("textbox", "Lösung")) < rollen.index(("button", "Stop")) < gruppe
    else:
        tasten = t.js("[...document.querySelectorAll('#tasten button')].map(k => "
                      "[k.type, k.textContent])")
        assert tasten == [["button", n] for _, n in erwartet], f"the pad: {tasten}"


def tastatur(t):
    """A keyboard beside the touch screen (an iPad's keyboard case) still types into the answer
    field, through the same key filter: "4x2" goes in as 42."""
    t.antippen("#loesung")
    t.b.tippen("4x2")
    wert = t.js("zf.wert('#loesung')")
    assert wert == "42", f"typed 4x2, the answer field holds {wert!r}"


def dialoge(t):
    """Both dialogs opened by a tap on the menu, in view and sized for fingers, over the play
    field and clear of the pad; the settings dragged by a finger far beyond the view's top left
    corner stay whole inside it; closed by the close box and by OK."""
    t.antippen("#menue [data-befehl='v']")
    warten_bis(lambda: t.offen("#voreinstellung"), 10, "the tap on Voreinstellung")
    t.pruefen("the settings open")
    t.foto("voreinstellung")
    frei = t.js("[zf.rechteck('#voreinstellung'), zf.rechteck('#tasten')]")
    assert abstand(*[[r[0], r[1], r[0] + r[2], r[1] + r[3]] for r in frei]) > 0, \
        f"the settings cover the pad: {frei}"
    leiste = t.js("zf.rechteck('#voreinstellung .titelleiste')")
    von = (leiste[0] + leiste[2] / 3, leiste[1] + leiste[3] / 2)
    t.b.wischen([von] + [(max(1, von[0] - 80 * i), max(1, von[1] - 80 * i)) for i in range(1, 9)])
    t.pruefen("the settings dragged into a corner")
    x, y = t.js("zf.rechteck('#voreinstellung')")[:2]
    assert (x, y) == tuple(t.js("zf.rechteck('#spiel')")[:2]), \
        f"dragged beyond the corner, the settings are at {x}, {y}"
    t.antippen("#voreinstellung .schliessen")
    warten_bis(lambda: not t.offen("#voreinstellung"), 10, "the tap on the close box")
    t.antippen("#menue [data-befehl='i']")
    warten_bis(lambda: t.offen("#info"), 10, "the tap on Info")
    t.pruefen("Info open")
    t.foto("info")
    t.antippen("#ok2")
    warten_bis(lambda: not t.offen("#info"), 10, "the tap on Info's OK")


def einstellungen(t):
    """The settings by the pad alone: a tap in "von" selects its text, "1" replaces it, OK brings
    the box "Falsche Werte" (tapped away), and the fields are 10, 40, 5 again; then speed 4,
    tapped into "Fallgeschwindigkeit", is taken."""
    t.antippen("#menue [data-befehl='v']")
    warten_bis(lambda: t.offen("#voreinstellung"), 10, "the tap on Voreinstellung")
    t.antippen("#von")
    warten_bis(lambda: t.js("[zf.fokus(), document.activeElement.selectionStart, "
                            "document.activeElement.selectionEnd]") == ["von", 0, 2], 10,
               "the tap in von selecting its text")
    t.taste("1")
    von = t.js("zf.wert('#von')")
    assert von == "1", f"von after a tap on 1: {von!r}"
    t.antippen("#ok3")
    warten_bis(lambda: t.js("document.getElementById('box').open"), 10, "the box after OK")
    assert t.text("#box-text") == "Falsche Werte"
    t.pruefen("the box open")
    t.foto("falsche-werte")
    t.antippen("#box-ok")
    warten_bis(lambda: not t.js("document.getElementById('box').open"), 10, "the box closed")
    warten_bis(lambda: t.js("['#von', '#bis', '#tempo'].map(zf.wert)") == ["10", "40", "5"], 10,
               "the fields back to 10, 40, 5")
    t.antippen("#tempo")
    t.taste("4")
    t.antippen("#ok3")
    warten_bis(lambda: not t.offen("#voreinstellung"), 10, "speed 4 taken")


def loesen(t, drehen=None):
    """The falling task read from the field and its result tapped on the pad, with a wrong digit
    first and "Löschen"; it is solved. drehen, if given, turns the device meanwhile."""
    richtig = int(t.text("#l6").strip() or 0)
    _, _, aufgabe = warten_bis(t.fallend, 10, "a task falling")
    if drehen:
        drehen()
    t.taste("9")
    t.taste("L")
    for ziffer in str(ergebnis(aufgabe)):
        t.taste(ziffer)
    warten_bis(lambda: t.text("#l6").strip() == str(richtig + 1), 10,
               f"{aufgabe} solved by the pad")
    return aufgabe


def spiel(t):
    """A game by taps alone: "Addition" starts it with 10 + 10 at speed 4; three tasks solved on
    the pad; during it everything in view; "Stop" ends it."""
    t.antippen("#ra0")
    s, _, aufgabe = warten_bis(t.fallend, 10, "the tap on Addition starting a game")
    assert (s, aufgabe) == (3, "10 + 10"), f"the first task: {aufgabe} in column {s + 1}"
    assert t.text("#l9").strip() == "4", f"the speed: {t.text('#l9')!r}"
    assert t.js("zf.fokus()") == "loesung"
    t.pruefen("during a game")
    t.foto("spiel")
    gesehen = [loesen(t) for _ in range(3)]
    assert gesehen[:2] == ["10 + 10", "16 + 18"], f"tasks: {gesehen}"
    t.antippen("#stop")
    warten_bis(lambda: not t.js("document.getElementById('rechenart').disabled"), 10,
               "the tap on Stop ending the game")


def drehen(t):
    """The device turned during a game: the page lays itself out anew on its side, everything in
    view, and the game goes on (its task solved there); turned back, the same."""
    breite, hoehe, skala = t.geraet

    def quer():
        t.b.geraet(hoehe, breite, skala, beruehrung=True)
        warten_bis(lambda: t.js("document.documentElement.classList.contains('quer')"), 10,
                   "the page laid out on its side")
        t.pruefen("turned during a game")
        t.foto("gedreht")
    t.antippen("#ra1")
    loesen(t, quer)
    t.b.geraet(breite, hoehe, skala, beruehrung=True)
    loesen(t)
    t.pruefen("turned back during a game")
    t.antippen("#stop")
    warten_bis(lambda: not t.js("document.getElementById('rechenart').disabled"), 10,
               "the tap on Stop ending the game")


def doppeltipp(t):
    """Two quick taps on a key (the digits of 55) zoom nothing."""
    t.antippen("#loesung")
    x, y = t.mitte("#tasten [data-zeichen='5']")
    t.b.beruehren(x, y)
    t.b.beruehren(x, y)
    warten_bis(lambda: t.js("zf.wert('#loesung')").endswith("55"), 10, "55 typed")
    assert t.js("visualViewport.scale") == 1, "a double tap zoomed the page"


def zoom(t):
    """Two fingers still zoom the page (the page forbids no zoom), and the layout stays as it is
    while they do: it follows the view as laid out, not the part of it zoomed into."""
    einheit = t.js("getComputedStyle(document.documentElement).getPropertyValue('--e')")
    x, y = t.js("[innerWidth / 2, innerHeight / 2]")
    # (Chromium pinches as a touch screen does with its own kind of gesture, not "touch".)
    t.b.senden("Input.synthesizePinchGesture", x=x, y=y, scaleFactor=2,
               gestureSourceType="default")
    try:
        warten_bis(lambda: t.js("visualViewport.scale") > 1.5, 10, "the pinch zooming the page")
        nachher = t.js("getComputedStyle(document.documentElement).getPropertyValue('--e')")
        assert nachher == einheit, f"the pinch zoom changed the layout's unit from {einheit} " \
            f"to {nachher}"
    finally:
        # (Back at the page's own scale, for the steps after.)
        t.b.senden("Emulation.setPageScaleFactor", pageScaleFactor=1)
        warten_bis(lambda: t.js("visualViewport.scale") < 1.01, 10, "the page's scale back at 1")


def ende(t):
    """"Ende" tapped: the end, its "Neu starten" a target of 44 x 44 in view; tapped, a fresh
    page."""
    t.antippen("#menue [data-befehl='e']")
    warten_bis(lambda: t.offen("#ende"), 10, "the tap on Ende")
    l, o, b, h = t.js("zf.rechteck('#neu')")
    breite, hoehe = t.js("[innerWidth, innerHeight]")
    assert b >= MINDESTMASS and h >= MINDESTMASS and l >= 0 and o >= 0 and l + b <= breite \
        and o + h <= hoehe, f"Neu starten at {l}, {o}, {b} x {h} in a view of {breite} x {hoehe}"
    t.antippen("#neu")
    warten_bis(t.neu_geladen, 30, "the tap on Neu starten loading a fresh page")


def nur_finger(t):
    """Every pointer that came down on the page was a finger."""
    zeiger = t.js("zeiger")
    assert zeiger and set(zeiger) == {"touch"}, f"pointers: {zeiger}"


def masse_schreiben(pfad, masse):
    """The sizes measured, for the record: per view and state, each control's size and its
    least distance to another of its window."""
    with open(pfad, "w", encoding="utf-8") as f:
        for ansicht, wann, ziele, schrift in masse:
            f.write(f"{ansicht}, {wann}: the task's text {schrift:g} px\n")
            for g, name, l, o, r, u in ziele:
                naechster = min((abstand([l, o, r, u], k) for g2, n2, *k in ziele
                                 if g2 == g and n2 != name), default=float("inf"))
                f.write(f"  {g:14} {name:16} {r - l:6.1f} x {u - o:5.1f}  "
                        f"nearest {naechster:5.1f}\n")


def ansicht_pruefen(b, ordner, name, geraet, lage, w, h, skala, tablet, adresse):
    """One view: its steps, the names of those that failed, and the sizes measured."""
    ansicht = f"{geraet}-{lage}"
    b.geraet(w, h, skala, beruehrung=True)
    b.oeffnen(adresse)
    t = Finger(b, ordner, f"{name}-{ansicht}", tablet)
    schritte = [(Finger.laden, False), (in_ruhe, True), (zugang, True), (dialoge, True),
                (einstellungen, False), (spiel, False)]
    if (geraet, lage) == ("telefon-390", "hoch") and name == "chromium":
        t.geraet = (w, h, skala)
        schritte.append((drehen, False))
    schritte += [(tastatur, True), (doppeltipp, True)]
    # (WebKitGTK's touch pointer comes as a mouse's, and it has no pinch of its own to drive.)
    schritte += [(zoom, True), (nur_finger, True)] * (name == "chromium") + [(ende, True)]
    gescheitert = [f"{ansicht} {s}" for s in ablauf(ansicht, t, schritte)]
    return gescheitert, [(ansicht, *m) for m in t.masse]


def main():
    adresse, ordner = sys.argv[1:3]
    name = sys.argv[3] if len(sys.argv) > 3 else "chromium"
    os.makedirs(ordner, exist_ok=True)
    gescheitert = []
    masse = []
    ansichten = [(g, lage, w, h, skala, tablet)
                 for g, breite, hoehe, skala, tablet in GERAETE
                 for lage, (w, h) in (("hoch", (breite, hoehe)), ("quer", (hoehe, breite)))]
    with open(os.path.join(ordner, f"beruehrung-{name}.log"), "wb") as log, \
            tempfile.TemporaryDirectory(prefix="zifferfall-beruehrung-",
                                        ignore_cleanup_errors=True) as arbeit:
        try:
            if name == "chromium":
                b = browsers.Chromium(arbeit, log)
                try:
                    for ansicht in ansichten:
                        f, m = ansicht_pruefen(b, ordner, name, *ansicht, adresse=adresse)
                        gescheitert += f
                        masse += m
                finally:
                    b.beenden()
            else:
                # A phone and a tablet, each on a display of the view's size.
                for g, lage, w, h, skala, tablet in ansichten:
                    if g not in ("telefon-390", "tablet-820"):
                        continue
                    with Prozesse() as prozesse:
                        os.environ["DISPLAY"] = xvfb(prozesse, w, h)
                        prozesse.starte(["openbox"])
                        b = browsers.WebKit(arbeit, log, w, h, vollbild=True)
                        try:
                            f, m = ansicht_pruefen(b, ordner, name, g, lage, w, h, 1, tablet,
                                                   adresse)
                            gescheitert += f
                            masse += m
                        finally:
                            b.beenden()
        finally:
            masse_schreiben(os.path.join(ordner, f"{name}-masse.txt"), masse)
    print(f"touch in {name}: failed in {', '.join(gescheitert)}" if gescheitert
          else f"touch in {name}: passed")
    sys.exit(1 if gescheitert else 0)


if __name__ == "__main__":
    main()
