#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page with the real screen reader: Orca, speaking German, reading the page in
Chromium, Firefox ESR or WebKitGTK (MiniBrowser) over a private AT-SPI bus in an X session of its
own, driven by xdotool as a blind player would, and judged by what reaches the voice
(speech-dispatcher's log), as for the desktop program (tests/vorlesen/orca_test.py, whose
session this uses).

    orca_seite.py BROWSER ADRESSE ORDNER        (BROWSER: chromium, firefox or webkit)

The player waits until Orca presents the play field, which the program focuses once it runs,
listens a while (a game started long after the page's own start), then plays a division game
by ear: Alt+D starts it, the first and the third task are answered as they are heard, the second
lands; "where am I" (keypad Enter) asks for the state; Ctrl+V opens the settings with the focus
in "von", where a "1" is typed, Tab goes round the dialog's fields and its OK, Shift+Tab back
to OK, whose press brings the box of wrong values; Return closes it, OK the settings, and
"Stop", reached with Tab, ends the game. Then the box once more with no game running: the
settings, "1", OK, Return. The test asserts that the first task was the first
heard, that every task reached the voice in words with its column and the game's start with
the operation's name, the missed block with its result, the state when asked for, the box's
caption and text both times, and the end with the counters; that Tab never left the open
dialog, no task was said twice, no symbol by its name, no role in English, and the state only
when asked for or as Orca presented the answer field. What reached the voice is written to
ORDNER/BROWSER-transcript.txt, one text a line; the session's logs (Orca's, speech-dispatcher's,
the browser's) stay in ORDNER/BROWSER/.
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

PROGRAMME = {"chromium": "chromium", "firefox": "firefox-esr",
             "webkit": "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"}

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


# How Orca says the state: the name of the answer field's details (in German, "hat Details in"
# before it, their role description "Spielstand" after it).
STAND = r"(?:hat Details in )?"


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
    if browser == "webkit":
        # WebKitGTK's own small browser, as the test drives it elsewhere (tests/web/browser.py).
        s.starte([PROGRAMME[browser], adresse], stdout=log,
                 stderr=subprocess.STDOUT)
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


def abwarten(s, muster, ab, folge=1):
    """Waits for what the player expects to hear next; where it does not come, the player goes
    on after a pause, as a child would (what must have been said, pruefen tells)."""
    try:
        s.warte_auf(muster, ab, 15, folge=folge)
    except AssertionError:
        time.sleep(2)


def einstellen(s):
    """Ctrl+V opens the settings with the focus in "von", where the player types "1" once Orca
    has said the field. Returns the index of the first utterance after the key."""
    ab = len(s.gesagt())
    s.taste("ctrl+v")
    s.warte_auf(r"^von\b", ab, 15)
    s.warte_bis_gehoert(len(s.gesagt()) - 1)
    s.tippe("1")
    return ab


def falsche_werte(s):
    """Space on OK with "von" at 1: the box tells that the values were wrong; Return closes it
    once it is heard, and the fields are back at their defaults. (Orca says "von" at 10 as the
    focus comes back; in WebKitGTK with the machine busy, it has said only "10" or nothing, its
    own focus having gone back to "von" already.)"""
    ab = len(s.gesagt())
    s.taste("space")
    abwarten(s, r"Falsche Werte", ab, folge=3)
    s.warte_bis_gehoert(len(s.gesagt()) - 1)
    zu = len(s.gesagt())
    s.taste("Return")
    abwarten(s, r"^von\b.* 10\b", zu)


def spielen(s, browser, adresse):
    """Plays the game by ear; returns the tasks as announced, the missed block's words, what
    Orca said of the game, and the indexes of the steps in it."""
    s.hochfahren()
    browser_starten(s, browser, adresse)
    # The program focuses the play field once it runs, and Orca presents it; the player
    # starts once the browser has told Orca that the page has loaded too (Chromium's "busy"
    # then has Orca say that the page is loading, which would otherwise come after the key),
    # and after listening to the page a while: a game started later than the page's own
    # start must be heard from its first task as well.
    s.warte_auf(r"^Spielfeld\b", 0, 90)
    warte(lambda: "document:load-complete" in s.lies(), 30,
          f"{browser} did not tell Orca that the page had loaded")
    time.sleep(10)

    schritte = {"start": len(s.gesagt())}
    s.taste("alt+d")
    erste = s.warte_auf(r"^" + orca.AUFGABE.pattern + r", Spalte \d\. Neues Spiel, Division\.?$",
                        schritte["start"], 30)
    aufgaben = [orca.anfang(s.gesagt()[erste])]
    # The game start gives the answer field the focus: Orca may present it first. The player
    # answers once the task is heard.
    hoeren(s, schritte["start"], erste, aufgaben[-1])
    orca.antworte(s, aufgaben[-1])
    # The second block lands unanswered: the third's task comes first, then the missed one.
    zweite = orca.naechste_aufgabe(s, erste + 1, 20)
    aufgaben.append(orca.anfang(s.gesagt()[zweite]))
    dritte = orca.naechste_aufgabe(s, zweite + 1, 40)
    aufgaben.append(orca.anfang(s.gesagt()[dritte]))
    verpasst = f"Verpasst, {orca.worte(aufgaben[1])} gleich {orca.ergebnis(aufgaben[1])}"
    assert verpasst in s.gesagt()[dritte], (verpasst, s.gesagt()[dritte])
    s.warte_bis_gehoert(dritte)
    # Where am I, in the answer field: the task with its column, the missed block, the
    # counters, score and speed, as the field's details (STAND).
    schritte["stand"] = len(s.gesagt())
    s.taste("KP_Enter")
    stand = s.warte_auf(r"^" + STAND + r"Aufgabe " + orca.worte(aufgaben[2])
                        + r", Spalte \d\. Zuletzt v" + verpasst[1:]
                        + r"\. richtig 1, ungelöst 1, Punkte \d+, Geschwindigkeit 5",
                        schritte["stand"], 15)
    s.warte_bis_gehoert(stand)
    orca.antworte(s, aufgaben[-1])
    vierte = orca.naechste_aufgabe(s, stand + 1, 20)
    aufgaben.append(orca.anfang(s.gesagt()[vierte]))
    s.warte_bis_gehoert(vierte)

    # The settings, with the focus in "von": the digit typed goes into the field (Orca stays
    # in focus mode), and Tab goes round the dialog's fields and its OK, and no further.
    einstellen(s)
    for feld in (r"bis\b.*\b10 bis 100", r"Fallgeschwindigkeit\b.*\b1 bis 10", r"OK\b",
                 r"von\b.*\b2 bis 50"):
        ab = len(s.gesagt())
        s.taste("Tab")
        s.warte_auf(r"^" + feld, ab, 15, folge=3)
    ab = len(s.gesagt())
    s.taste("shift+Tab")
    s.warte_auf(r"^OK\b", ab, 15)
    falsche_werte(s)
    # OK again closes the settings, the focus back in the answer field; the game went on.
    ab = len(s.gesagt())
    s.taste("shift+Tab")
    s.warte_auf(r"^OK\b", ab, 15)
    schritte["zu"] = len(s.gesagt())
    s.taste("space")
    s.warte_auf(r"^Lösung\b", schritte["zu"], 15)
    letzte = orca.naechste_aufgabe(s, schritte["zu"], 40)
    aufgaben.append(orca.anfang(s.gesagt()[letzte]))
    s.warte_bis_gehoert(letzte)
    # Tab brings the player to "Stop", which Orca says; its press lands the falling block: the
    # game ends.
    schritte["stop"] = len(s.gesagt())
    s.taste("Tab")
    s.warte_auf(r"^Stop\b", schritte["stop"], 10)
    s.taste("space")
    ende = s.warte_auf(r"Spiel beendet\. richtig \d+, ungelöst \d+, Punkte \d+",
                       schritte["stop"], 15)
    spielzeilen = s.gesagt()[schritte["start"]:ende + 1]
    s.warte_bis_gehoert(ende)
    # The box again, with no game running, as a child meets it who sets the range first: the
    # settings opened, "1" in "von", OK; Return closes the box.
    schritte["box2"] = einstellen(s)
    ab = len(s.gesagt())
    s.taste("shift+Tab")
    s.warte_auf(r"^OK\b", ab, 15)
    s.warte_bis_gehoert(len(s.gesagt()) - 1)
    falsche_werte(s)
    # (Said to the end.)
    time.sleep(1)
    return aufgaben, verpasst, spielzeilen, s.gesagt()[schritte["box2"]:]


def pruefen(gehoert, aufgaben, verpasst, spielzeilen, ohne_spiel):
    # What the voice got of the page (from the play field on; before it the browser's window
    # title), and of the game (from its start on).
    seite = gehoert[next((i for i, t in enumerate(gehoert) if t.startswith("Spielfeld")),
                         len(gehoert)):]
    assert seite, "the play field not heard"
    start = next((i for i, t in enumerate(seite)
                  if re.search(r"Neues Spiel, Division\.?$", t)), None)
    assert start is not None, "the game's start with its operation not heard"
    spiel = seite[start:]
    # Every check is made; what fails is told together.
    fehler = []

    def pruefe(gut, was):
        if not gut:
            fehler.append(was)

    # The first task heard is the first block's, with the game's start: nothing of it was lost
    # to the page's own flood of events at a game start.
    erste = next(t for t in seite if orca.AUFGABE.search(t) and not re.match(STAND + "Aufgabe ", t))
    pruefe(erste.startswith(orca.worte(aufgaben[0]) + ", Spalte"),
           f"the first task {orca.worte(aufgaben[0])} not heard first, but: {erste}")
    for aufgabe in aufgaben:
        pruefe(any(re.match(orca.worte(aufgabe) + r", Spalte [1-4]\b", t) for t in spiel),
               f"{aufgabe} not heard with its column")
    pruefe(any(verpasst in t for t in spiel), f"{verpasst!r} not heard")
    # The box, caption and text, as it opened: during the game, and with none running.
    for zeilen, wann in ((spielzeilen, "during the game"), (ohne_spiel, "with no game")):
        j = next((j for j, t in enumerate(zeilen) if "Falsche Werte" in t), None)
        pruefe(j is not None and any("Information" in t for t in zeilen[max(0, j - 2):j + 1]),
               f"the box not heard with its caption and text {wann}")
    # Tab stayed in the dialog: neither the footer's links nor the browser's own controls.
    draussen = [t for t in spiel if re.search(r"Verknüpfung|Link\b|Adresse|Lizenz", t)]
    pruefe(not draussen, f"the focus left the open dialog: {draussen}")
    pruefe(any(re.match(r"Stop\b", t) for t in spiel), "Stop not heard when Tab reached it")
    pruefe(any(re.search(r"Spiel beendet\. richtig \d+, ungelöst \d+, Punkte \d+", t)
               for t in spiel), "the end of the game not heard")
    namen = [t for t in seite if orca.SYMBOLNAMEN.search(t)]
    pruefe(not namen, f"symbols read out by name: {namen}")
    englisch = [t for t in seite if re.search(r"\bembedded\b|\bapplication\b", t)]
    pruefe(not englisch, f"a role named in English: {englisch}")
    # The state is said when asked for and as Orca presents the answer field (after
    # "Lösung"), never on its own when the task or a counter changes: it would say each task
    # twice, and hold its announcement back behind the counters.
    allein = [t for i, t in enumerate(seite) if re.match(STAND + "Aufgabe ", t)
              and not any(v.startswith("Lösung") for v in seite[max(0, i - 2):i])]
    auf_abruf = [t for t in allein
                 if re.match(STAND + f"Aufgabe {orca.worte(aufgaben[2])}, ", t)]
    pruefe(auf_abruf[:1] == allein, f"the state was said on its own: {allein}")
    # Each block's announcement once, in the order the blocks came: around the dialog and the
    # box too. (The next block may bring the same task, but hardly in the same column after the
    # same missed one.)
    for zeilen, wie in ((spielzeilen, "said"), (spiel, "heard")):
        ansagen = [t for t in zeilen if orca.anfang(t)]
        doppelt = [t for t, davor in zip(ansagen[1:], ansagen) if t == davor]
        pruefe(not doppelt, f"{wie} twice: {doppelt}")
        folge = iter(orca.anfang(t) for t in ansagen)
        pruefe(all(a in folge for a in aufgaben),
               f"the tasks {wie} out of the order they were announced: {ansagen}, {aufgaben}")
    assert not fehler, "\n".join(fehler)

if __name__ == "__main__":
    main()
