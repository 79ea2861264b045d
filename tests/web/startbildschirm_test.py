#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The page as an app on a tablet's home screen: its manifest and icons as Chromium reads them,
and the page opened as an installed web app opens, in a window of its own without the browser's
bars (Chromium's app window, on an Xvfb display of a tablet's size with openbox), there in the
touch layout of a touch screen, and played by taps:

  - the manifest has no errors for Chromium, a German name, display "standalone", a start
    within its scope, icons of 192 and 512 pixels; the touch icon of iPads is 180 pixels; each
    icon loads and is the size it says;
  - the window shows no tabs, address bar or tool bar: the page fills it, in display mode
    "standalone";
  - a tap on "Addition" starts a game whose first task, typed on the pad, is solved.

    startbildschirm_test.py ADRESSE ORDNER

A screenshot of the whole display goes to ORDNER/startbildschirm.png.
"""

import json
import os
import sys
import tempfile
import urllib.parse

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "werkzeuge"))

import browser as browsers  # noqa: E402
from beruehrung_test import Finger, ergebnis  # noqa: E402
from bildschirm import Prozesse, bildschirmfoto, braucht, xvfb  # noqa: E402
from spiel_test import ablauf  # noqa: E402

warten_bis = browsers.warten_bis
BREITE, HOEHE = 1180, 820  # a tablet on its side

# Each icon's size as it loads, by its address.
GROESSE = r"""
(async adresse => {
  const antwort = await fetch(adresse);
  if (!antwort.ok) return [antwort.status];
  const bild = await createImageBitmap(await antwort.blob());
  return [antwort.status, antwort.headers.get('content-type'), bild.width, bild.height];
})"""


def manifest(t):
    """The manifest as Chromium parses it, and every icon it and the page name."""
    antwort = t.b.senden("Page.getAppManifest")
    assert antwort["url"].endswith("/zifferfall.webmanifest"), antwort["url"]
    assert not antwort["errors"], f"manifest errors: {antwort['errors']}"
    daten = json.loads(antwort["data"])
    for schluessel, wert in (("name", "Zifferfall"), ("lang", "de"), ("display", "standalone")):
        assert daten.get(schluessel) == wert, f"manifest {schluessel}: {daten.get(schluessel)}"
    start = urllib.parse.urljoin(antwort["url"], daten["start_url"])
    bereich = urllib.parse.urljoin(antwort["url"], daten["scope"])
    assert start.startswith(bereich), f"the start {start} outside the scope {bereich}"
    icons = [(urllib.parse.urljoin(antwort["url"], i["src"]), i["sizes"]) for i in daten["icons"]]
    assert {g for _, g in icons} == {"192x192", "512x512"}, f"manifest icons: {icons}"
    beruehrung = t.js("document.querySelector('link[rel=apple-touch-icon]').href")
    for adresse, groesse in icons + [(beruehrung, "180x180")]:
        status, art, breite, hoehe = t.js(f"({GROESSE})({json.dumps(adresse)})")
        assert (status, art, f"{breite}x{hoehe}") == (200, "image/png", groesse), \
            f"{adresse}: {status} {art} {breite}x{hoehe}, not {groesse}"


def fenster(t):
    """No bars of the browser's, and the page in the display mode of an installed app."""
    # (A browser's window takes 80 pixels and more above the page for its tabs and address
    # bar; an app's takes none: the title bar is the window manager's, outside the window.)
    aussen, innen = t.js("[[outerWidth, outerHeight], [innerWidth, innerHeight]]")
    assert aussen[1] - innen[1] <= 2 and aussen[0] - innen[0] <= 2, \
        f"the app's window is {aussen[0]} x {aussen[1]}, its page {innen[0]} x {innen[1]}"
    assert t.js("matchMedia('(display-mode: standalone)').matches"), "not shown as an app"
    t.pruefen("as an app")


def spielen(t):
    """A tap on "Addition", the first task typed on the pad: solved."""
    t.antippen("#ra0")
    _, _, aufgabe = warten_bis(t.fallend, 10, "the tap on Addition starting a game")
    for ziffer in str(ergebnis(aufgabe)):
        t.taste(ziffer)
    warten_bis(lambda: t.text("#l6").strip() == "1", 10, f"{aufgabe} solved by the pad")


def main():
    adresse, ordner = sys.argv[1:3]
    braucht("Xvfb", "openbox", "import")
    os.makedirs(ordner, exist_ok=True)
    with open(os.path.join(ordner, "startbildschirm.log"), "wb") as log, Prozesse() as prozesse, \
            tempfile.TemporaryDirectory(prefix="zifferfall-app-", ignore_cleanup_errors=True) \
            as arbeit:
        anzeige = xvfb(prozesse, BREITE, HOEHE)
        os.environ["DISPLAY"] = anzeige
        prozesse.starte(["openbox"])
        b = browsers.Chromium(arbeit, log, app=adresse)
        try:
            # A touch screen, as a tablet's, in the window as it is.
            b.senden("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
            t = Finger(b, ordner, "startbildschirm", True)
            gescheitert = ablauf("home screen", t, [
                (Finger.laden, False), (manifest, True), (fenster, True), (spielen, True)])
            bildschirmfoto(anzeige, os.path.join(ordner, "startbildschirm.png"))
        finally:
            b.beenden()
    print(f"home screen: failed in {', '.join(gescheitert)}" if gescheitert
          else "home screen: passed")
    sys.exit(1 if gescheitert else 0)


if __name__ == "__main__":
    main()
