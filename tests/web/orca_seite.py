#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page with the real screen reader: Orca, speaking German, reading the page in
Chromium over a private AT-SPI bus in an X session of its own, driven by xdotool as a blind
player would, and judged by what reaches the voice (speech-dispatcher's log), as for the
desktop program (tests/vorlesen/orca_test.py, whose session this uses).

    orca_seite.py ADRESSE ORDNER

The player plays the README's game: Alt+G starts a mixed game, each task is answered as it is
heard, except the second, which lands; "Stop", reached with Tab, ends the game. The test
asserts that every task reached the voice in
words with its column and the game's start with the operation's name, that the missed block
was said with its result, and the end with the counters; and that no task was said twice.
"""

import json
import os
import re
import subprocess
import sys
import time
import urllib.request

import websocket  # python3-websocket

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "vorlesen"))
sys.path.insert(0, os.path.join(HIER, "..", "werkzeuge"))
sys.path.insert(0, HIER)
import browser as browsers  # noqa: E402
import orca_test as orca  # noqa: E402
from bildschirm import Prozesse, braucht, warte  # noqa: E402


def main():
    adresse, ordner = sys.argv[1:3]
    braucht("orca", "speech-dispatcher", "dbus-launch", "openbox", "Xvfb", "xdotool",
            "chromium")
    os.makedirs(ordner, exist_ok=True)
    with Prozesse() as prozesse:
        s = orca.Sitzung(ordner, prozesse)
        try:
            spielen(s, adresse, ordner)
        finally:
            s.beenden()


def gestartet(port):
    """Waits until the page shows the game in place of its loading display."""
    def seite():
        try:
            with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=5) as a:
                return next((z["webSocketDebuggerUrl"] for z in json.load(a)
                             if z["type"] == "page"), None)
        except OSError:
            return None
    ws = websocket.create_connection(browsers.warten_bis(seite, 60, "Chromium's page"),
                                     timeout=30, suppress_origin=True)
    try:
        def laeuft():
            ws.send(json.dumps({"id": 1, "method": "Runtime.evaluate", "params": {
                "expression": "document.getElementById('spiel')?.hidden === false",
                "returnByValue": True}}))
            while True:
                antwort = json.loads(ws.recv())
                if antwort.get("id") == 1:
                    return antwort.get("result", {}).get("result", {}).get("value")
        browsers.warten_bis(laeuft, 90, "the game shown in the page")
    finally:
        ws.close()


def spielen(s, adresse, ordner):
    s.hochfahren()
    # Chromium as an application window (no address bar), with its accessibility tree for
    # AT-SPI clients from the start.
    # (--test-type: no bar about the sandbox, which a root without user namespaces lacks. The
    # DevTools port only tells the test when the game has started.)
    port = browsers.freier_port()
    s.starte(["chromium", "--no-sandbox", "--test-type", "--force-renderer-accessibility",
              "--no-first-run", "--no-default-browser-check", "--disable-gpu",
              f"--user-data-dir={ordner}/chromium", f"--remote-debugging-port={port}",
              "--remote-allow-origins=*", "--window-size=1024,768", f"--app={adresse}"],
             stdout=open(os.path.join(ordner, "chromium.log"), "w"), stderr=subprocess.STDOUT)
    # The page loads, its progress bar holding the focus, and Orca, presenting the page as an
    # application, passes keys on; the game starts in it and Orca presents the widget that has
    # the focus, the play field, as on the desktop.
    s.warte_auf(r"^Ladefortschritt\b", 0, 90)
    gestartet(port)
    s.warte_auf(r"^Spielfeld\b", 0, 30)

    ab = len(s.gesagt())
    s.taste("alt+g")
    erste = s.warte_auf(r"^" + orca.AUFGABE.pattern + r", Spalte \d\. Neues Spiel, Gemischt$",
                        ab, 30)
    aufgaben = [orca.anfang(s.gesagt()[erste])]
    s.warte_bis_gehoert(erste)
    orca.antworte(s, aufgaben[-1])
    # The second block lands unanswered: the third's task comes first, then the missed one.
    zweite = orca.naechste_aufgabe(s, erste + 1, 20)
    aufgaben.append(orca.anfang(s.gesagt()[zweite]))
    dritte = orca.naechste_aufgabe(s, zweite + 1, 40)
    aufgaben.append(orca.anfang(s.gesagt()[dritte]))
    verpasst = f"Verpasst, {orca.worte(aufgaben[1])} gleich {orca.ergebnis(aufgaben[1])}"
    assert verpasst in s.gesagt()[dritte], (verpasst, s.gesagt()[dritte])
    s.warte_bis_gehoert(dritte)
    orca.antworte(s, aufgaben[-1])
    vierte = orca.naechste_aufgabe(s, dritte + 1, 20)
    aufgaben.append(orca.anfang(s.gesagt()[vierte]))
    s.warte_bis_gehoert(vierte)
    orca.antworte(s, aufgaben[-1])
    fuenfte = orca.naechste_aufgabe(s, vierte + 1, 20)
    aufgaben.append(orca.anfang(s.gesagt()[fuenfte]))
    # Tab brings the player to "Stop", which Orca says; its press lands the falling block: the
    # game ends, 3 right and 2 missed.
    s.taste("Tab")
    s.warte_auf(r"^Stop\b", fuenfte, 10)
    s.taste("space")
    ende = s.warte_auf(r"Spiel beendet\. richtig 3, ungelöst 2, Punkte \d+", fuenfte, 15)
    spielzeilen = s.gesagt()[ab:ende + 1]
    time.sleep(1)
    s.beenden()
    warte(lambda: all(not os.path.exists(f"/proc/{pid}") for pid in s.beendet), 20,
          "speech-dispatcher did not end")
    gehoert = [t for _, t in s.gehoert()]
    print("What reached the voice:")
    for text in gehoert:
        print(f"  {text}")

    for aufgabe in aufgaben:
        assert any(orca.worte(aufgabe) in t for t in gehoert), f"{aufgabe} not heard"
    assert any(verpasst in t for t in gehoert), f"{verpasst!r} not heard"
    assert any(re.match(r"Stop\b", t) for t in gehoert), "Stop not heard when Tab reached it"
    assert any(re.search(r"Spiel beendet\. richtig 3, ungelöst 2", t) for t in gehoert), \
        "the end of the game not heard"
    namen = [t for t in gehoert if orca.SYMBOLNAMEN.search(t)]
    assert not namen, f"symbols read out by name: {namen}"
    # Each task once: the live region adds every utterance once, and Orca says it once.
    angesagt = [orca.anfang(t) for t in spielzeilen if orca.anfang(t)]
    assert angesagt == aufgaben, (angesagt, aufgaben)


if __name__ == "__main__":
    main()
