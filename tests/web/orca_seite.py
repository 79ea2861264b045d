#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page with the real screen reader: Orca, speaking German, reading the page in
Chromium or Firefox ESR over a private AT-SPI bus in an X session of its own, driven by
xdotool as a blind player would, and judged by what reaches the voice (speech-dispatcher's
log), as for the desktop program (tests/vorlesen/orca_test.py, whose session this uses).

    orca_seite.py BROWSER ADRESSE ORDNER        (BROWSER: chromium or firefox)

The player waits until Orca presents the play field, which the program focuses once it runs,
and plays the README's game: Alt+G starts a mixed game, each task is answered as it is heard,
except the second, which lands; "Stop", reached with Tab, ends the game. The test asserts that
every task reached the voice in words with its column and the game's start with the
operation's name, that the missed block was said with its result, and the end with the
counters; that no task was said twice and no symbol by its name, and that the state, the
answer field's description, was said only as Orca presented the field. What reached the voice is
written to ORDNER/BROWSER-transcript.txt, one text a line; the session's logs (Orca's,
speech-dispatcher's, the browser's) stay in ORDNER/BROWSER/.
"""

import fcntl
import json
import os
import re
import shutil
import subprocess
import sys
import time

HIER = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HIER, "..", "vorlesen"))
sys.path.insert(0, os.path.join(HIER, "..", "werkzeuge"))
import orca_test as orca  # noqa: E402
from bildschirm import Prozesse, braucht, warte  # noqa: E402

PROGRAMME = {"chromium": "chromium", "firefox": "firefox-esr"}

# A fresh Firefox profile as a player's would be once set up: no first-run pages, no bars, no
# updates or reports, accessibility not switched off.
FIREFOX_EINSTELLUNGEN = {
    "accessibility.force_disabled": 0,
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "browser.aboutwelcome.enabled": False,
    "browser.startup.firstrunSkipsHomepage": True,
    "startup.homepage_welcome_url": "",
    "startup.homepage_welcome_url.additional": "",
    "trailhead.firstrun.didSeeAboutWelcome": True,
    "datareporting.policy.dataSubmissionEnabled": False,
    "datareporting.policy.dataSubmissionPolicyBypassNotification": True,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.sessionstore.resume_from_crash": False,
    "browser.translations.automaticallyPopup": False,
}


def main():
    browser, adresse, ordner = sys.argv[1:4]
    assert browser in PROGRAMME, f"browser: one of {', '.join(PROGRAMME)}, not {browser}"
    braucht("orca", "speech-dispatcher", "dbus-launch", "openbox", "Xvfb", "xdotool",
            "xprop", "espeak-ng", PROGRAMME[browser])
    # Orca runs once per user: test runs wait for each other.
    sperre = open(f"/tmp/zifferfall-orca-{os.getuid()}.lock", "w")
    fcntl.flock(sperre, fcntl.LOCK_EX)
    # The session of one browser in a folder of its own, laid anew; the transcript beside it.
    sitzung = os.path.join(ordner, browser)
    shutil.rmtree(sitzung, ignore_errors=True)
    os.makedirs(sitzung)
    with Prozesse() as prozesse:
        s = orca.Sitzung(sitzung, prozesse)
        try:
            gespielt = spielen(s, browser, adresse)
        finally:
            # What reached the voice, also of a game that failed.
            gehoert = mitschreiben(s, os.path.join(ordner, f"{browser}-transcript.txt"))
        print(f"What reached the voice in {browser}:")
        for text in gehoert:
            print(f"  {text}")
        pruefen(gehoert, *gespielt)


def mitschreiben(s, pfad):
    """Ends Orca, then speech-dispatcher, which writes its log out; writes what reached the
    voice to pfad, a text a line, and returns it."""
    s.beenden()
    warte(lambda: all(not os.path.exists(f"/proc/{pid}") for pid in s.beendet), 20,
          "speech-dispatcher did not end")
    gehoert = [t for _, t in s.gehoert()]
    with open(pfad, "w", encoding="utf-8") as f:
        f.writelines(f"{t}\n" for t in gehoert)
    return gehoert


def browser_starten(s, browser, adresse):
    """The page in the browser, in a window of the X session, with a profile of its own."""
    ordner = s.ordner
    log = open(os.path.join(ordner, f"{browser}.log"), "w")
    if browser == "chromium":
        # As an application window (no address bar), with its accessibility tree for AT-SPI
        # clients from the start. (--test-type: no bar about the sandbox, which a root without
        # user namespaces lacks.)
        s.starte(["chromium", "--no-sandbox", "--test-type", "--force-renderer-accessibility",
                  "--no-first-run", "--no-default-browser-check", "--disable-gpu",
                  f"--user-data-dir={ordner}/profil", "--window-size=1024,768",
                  f"--app={adresse}"], stdout=log, stderr=subprocess.STDOUT)
        return
    profil = os.path.join(ordner, "profil")
    os.makedirs(profil)
    with open(os.path.join(profil, "user.js"), "w") as f:
        for name, wert in FIREFOX_EINSTELLUNGEN.items():
            f.write(f"user_pref({json.dumps(name)}, {json.dumps(wert)});\n")
    # Firefox serves AT-SPI clients once it has found, at its start, that a screen reader runs
    # (the accessibility bus tells it, Orca being up), unless GNOME_ACCESSIBILITY says
    # otherwise: 1 makes sure, as accessibility.force_disabled 0 does in the profile.
    s.starte(["firefox-esr", "--no-remote", "--new-instance", "--profile", profil,
              "--width", "1024", "--height", "768", adresse],
             env={**s.env, "GNOME_ACCESSIBILITY": "1", "MOZ_CRASHREPORTER_DISABLE": "1"},
             stdout=log, stderr=subprocess.STDOUT)


def hoeren(s, ab, ansage, aufgabe):
    """Waits until the player has heard the task: where Orca first said its words from
    utterance ab on, up to the announcement of its block."""
    worte = orca.worte(aufgabe)
    zuerst = next(i for i in range(ab, ansage + 1) if worte in s.gesagt()[i])
    s.warte_bis_gehoert(zuerst, worte)


def spielen(s, browser, adresse):
    """Plays the game by ear; returns the tasks as announced, the missed block's words and
    what Orca said of the game."""
    s.hochfahren()
    browser_starten(s, browser, adresse)
    # The program focuses the play field once it runs, and Orca presents it; the player
    # starts once the browser has told Orca that the page has loaded too (Chromium's "busy"
    # then has Orca say that the page is loading, which would otherwise come after the key).
    s.warte_auf(r"^Spielfeld\b", 0, 90)
    warte(lambda: "Processing document:load-complete" in s.lies(), 30,
          f"{browser} did not tell Orca that the page had loaded")

    ab = len(s.gesagt())
    s.taste("alt+g")
    erste = s.warte_auf(r"^" + orca.AUFGABE.pattern + r", Spalte \d\. Neues Spiel, Gemischt$",
                        ab, 30)
    aufgaben = [orca.anfang(s.gesagt()[erste])]
    # The game start gives the answer field the focus: Orca may present it, with the state,
    # which begins with the task, before the announcement. The player answers once the task
    # is heard.
    hoeren(s, ab, erste, aufgaben[-1])
    orca.antworte(s, aufgaben[-1])
    # The second block lands unanswered: the third's task comes first, then the missed one,
    # which the player hears out before answering.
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
    assert f"Verpasst, {orca.worte(aufgaben[2])}" not in s.gesagt()[vierte], \
        ("the third block landed before the player had heard its announcement; Orca said "
         f"from its task on: {s.gesagt()[zweite + 1:vierte + 1]}")
    hoeren(s, dritte + 1, vierte, aufgaben[-1])
    orca.antworte(s, aufgaben[-1])
    fuenfte = orca.naechste_aufgabe(s, vierte + 1, 20)
    aufgaben.append(orca.anfang(s.gesagt()[fuenfte]))
    s.warte_bis_gehoert(fuenfte)
    # Tab brings the player to "Stop", which Orca says; its press lands the falling block: the
    # game ends, 3 right and 2 missed.
    s.taste("Tab")
    s.warte_auf(r"^Stop\b", fuenfte, 10)
    s.taste("space")
    ende = s.warte_auf(r"Spiel beendet\. richtig 3, ungelöst 2, Punkte \d+", fuenfte, 15)
    spielzeilen = s.gesagt()[ab:ende + 1]
    # (Said to the end.)
    time.sleep(1)
    return aufgaben, verpasst, spielzeilen


def pruefen(gehoert, aufgaben, verpasst, spielzeilen):
    # What the voice got of the page (from the play field on; before it the browser's window
    # title), and of the game (from its start on).
    seite = gehoert[next((i for i, t in enumerate(gehoert) if t.startswith("Spielfeld")),
                         len(gehoert)):]
    assert seite, "the play field not heard"
    start = next((i for i, t in enumerate(seite) if t.endswith("Neues Spiel, Gemischt")), None)
    assert start is not None, "the game's start with its operation not heard"
    spiel = seite[start:]
    for aufgabe in aufgaben:
        assert any(re.match(orca.worte(aufgabe) + r", Spalte [1-4]\b", t) for t in spiel), \
            f"{aufgabe} not heard with its column"
    assert any(verpasst in t for t in spiel), f"{verpasst!r} not heard"
    assert any(re.match(r"Stop\b", t) for t in spiel), "Stop not heard when Tab reached it"
    assert any(re.search(r"Spiel beendet\. richtig 3, ungelöst 2, Punkte \d+", t)
               for t in spiel), "the end of the game not heard"
    namen = [t for t in seite if orca.SYMBOLNAMEN.search(t)]
    assert not namen, f"symbols read out by name: {namen}"
    # The state, the answer field's description, is said as Orca presents the field (after
    # "Lösung"), never on its own when the task or a counter changes: it would say each task
    # twice, and hold its announcement back behind the counters.
    allein = [t for i, t in enumerate(seite) if t.startswith("Aufgabe ")
              and not any(v.startswith("Lösung") for v in seite[max(0, i - 2):i])]
    assert not allein, f"the state was said on its own: {allein}"
    # Each task once, in the order the blocks came: the live region adds every utterance
    # once, Orca says it once, and the voice gets it once.
    angesagt = [orca.anfang(t) for t in spielzeilen if orca.anfang(t)]
    assert angesagt == aufgaben, (angesagt, aufgaben)
    gehoerte = [orca.anfang(t) for t in spiel if orca.anfang(t)]
    assert gehoerte == aufgaben, (gehoerte, aufgaben)


if __name__ == "__main__":
    main()
