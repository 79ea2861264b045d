#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program with the real screen reader: Orca, speaking German, over a private AT-SPI
bus in an X session of its own (Xvfb, openbox), driven by xdotool as a blind player would, and
judged by what reaches the voice: the texts speech-dispatcher hands its espeak-ng module, after
Orca's and speech-dispatcher's own punctuation and symbol handling (speech-dispatcher's log).
When each text is heard, and for how long, follows from the order and times in that log and
the length of each text in espeak-ng's German voice at its default rate (see stimme()).

    orca_test.py PROGRAM

The player keeps the focus in the answer field and plays by ear: Alt+G starts a mixed game, and
each task is answered as it is heard, except the second, which lands; "where am I" (keypad
Enter) asks for the state; once all four operations have come, "Stop" ends the game. Then two
short games at speeds 9 and 10, set in the settings dialog, in which every block lands; then
Ctrl+I opens the info dialog and Ctrl+V the settings. The test asserts on what reached the
voice: every task in words and first in what is said for its block, the first task of a game,
the missed block with its result, the state on demand, the operation's name, the end with the
counters and the score, the dialogs' texts, no symbol read out by name; at speed 9 all that is
said of a block ends before it lands, and at speed 10 no task is spoken once the next block is
there. It prints the times from each block's first row to its task's speech, per speed.
"""

import array
import fcntl
import io
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import wave

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "werkzeuge"))
from bildschirm import Arbeitsordner, Prozesse, braucht, programmzustand, warte, xvfb  # noqa: E402

HIER = os.path.dirname(os.path.abspath(__file__))
# A speech line of Orca's debug log: the text in quotes, then the voice, which Orca 43 writes as
# a flat dictionary ("voice=uppercase {...}") and Orca 48 as a nested one ("{'established': False,
# 'family': {...}}"). The text ends at the last quote before the voice.
SPRECHEN = re.compile(r"^(\S+) - SPEECH OUTPUT: '(.*?)'(?:\s+voice=\w+)?(?:\s*\{.*\})?\s*$")
# A task in words, as said for its block.
AUFGABE = re.compile(r"(\d+) (plus|minus|mal|geteilt durch) (\d+)")
RECHNEN = {"plus": lambda a, b: a + b, "minus": lambda a, b: a - b, "mal": lambda a, b: a * b,
           "geteilt durch": lambda a, b: a // b}
# What reaches the voice when a screen reader reads out a symbol by its name, or a lone x.
SYMBOLNAMEN = re.compile(r"Bindestrich|Strich|Doppelpunkt|Klammer|Plus-Zeichen|\bx\b")
# A line of speech-dispatcher's log: its time, then the text it hands the voice, in SSML.
STIMME = re.compile(r"^\[\w+ \w+ +\d+ (\d+):(\d+):(\d+) \d+ : (\d+)\] speechd:\s+after: \|(.*)\|$")
ZEIT = re.compile(r"^\[\w+ \w+ +\d+ (\d+):(\d+):(\d+) \d+ : (\d+)\]")
# A cell of the play field renamed (zellen-mitschreiben.py): a task drawn into a row, a result
# that landed, or a blank.
ZELLE = re.compile(r"^(\S+) ?(.*)$")
# Orca has entered its event loop: Orca 43 logs the first, Orca 48 the second.
BEREIT = ("ORCA: Starting registry", "Starting Atspi main event loop")


def tageszeit(text):
    """Seconds of the day of a time in Orca's log (hh:mm:ss.micro)."""
    h, m, sek = text.split(":")
    return int(h) * 3600 + int(m) * 60 + float(sek)


def jetzt():
    """Seconds of the day now, as Orca's log writes the time."""
    t = time.localtime()
    return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec + time.time() % 1


def abstand(von, bis):
    """Seconds from one time of the day to another, across midnight too."""
    return (bis - von + 43200) % 86400 - 43200


_dauern = {}


def sprechdauer(text):
    """How long espeak-ng's German voice speaks a text at its default rate (the rate Orca
    starts with), to the end of its last sound (seconds)."""
    if text not in _dauern:
        wav = subprocess.run(["espeak-ng", "-v", "de", "--stdout", text], check=True,
                             capture_output=True).stdout
        with wave.open(io.BytesIO(wav)) as w:
            rate = w.getframerate()
            proben = array.array("h", w.readframes(w.getnframes()))
        laut = [i for i in range(len(proben) - 1, -1, -1) if abs(proben[i]) > 300]
        _dauern[text] = (laut[0] + 1 if laut else 0) / rate
    return _dauern[text]


def stimme(ereignisse):
    """What the voice does with the texts speech-dispatcher hands it, in time: each text is
    spoken after the one before it, as speech-dispatcher queues Orca's messages, for as long as
    espeak-ng speaks it; a cancel stops the text being spoken and drops those still waiting.
    (The test's sound card takes the sound at once, so the log has the texts and cancels as Orca
    sends them; the lengths come from espeak-ng.) Returns [begun, ended, text, arrived], with
    begun None for a text that was dropped."""
    gesprochen = []
    frei = None
    for art, zeit, text in ereignisse:
        if art == "abbruch":
            for g in gesprochen:
                if g[0] is not None and abstand(zeit, g[0]) > 0:
                    g[0] = g[1] = None
                elif g[0] is not None and abstand(zeit, g[1]) > 0:
                    g[1] = zeit
            frei = zeit
            continue
        beginn = zeit if frei is None or abstand(frei, zeit) >= 0 else frei
        gesprochen.append([beginn, beginn + sprechdauer(text), text, zeit])
        frei = gesprochen[-1][1]
    return gesprochen


class Sitzung:
    """A desktop session of its own with Orca running in it."""

    def __init__(self, ordner, prozesse):
        self.ordner = ordner
        self.prozesse = prozesse
        self.log = os.path.join(ordner, "orca.log")
        home = os.path.join(ordner, "home")
        laufzeit = os.path.join(ordner, "laufzeit")
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith(("LC_", "XDG_", "DBUS_", "AT_SPI", "QT_", "WAYLAND"))
                    and k not in ("DISPLAY", "SESSION_MANAGER", "LANGUAGE")}
        self.env.update(HOME=home, LANG="de_DE.UTF-8", LANGUAGE="de_DE:de", LC_ALL="de_DE.UTF-8",
                        XDG_CONFIG_HOME=f"{home}/.config", XDG_DATA_HOME=f"{home}/.local/share",
                        XDG_CACHE_HOME=f"{home}/.cache", XDG_STATE_HOME=f"{home}/.local/state",
                        XDG_RUNTIME_DIR=laufzeit)
        for d in ("XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"):
            os.makedirs(self.env[d], exist_ok=True)
        os.makedirs(laufzeit, mode=0o700)
        self.sprachausgabe_einrichten(home)

    def sprachausgabe_einrichten(self, home):
        # No sound card here: speech-dispatcher's espeak-ng module speaks through ALSA into a
        # null device. (Through PulseAudio without a server it fails, and Orca's speech set-up
        # then hangs until Orca aborts itself.)
        with open(os.path.join(home, ".asoundrc"), "w") as f:
            f.write("pcm.!default { type null }\nctl.!default { type hw card 0 }\n")
        sd = os.path.join(self.env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(sd, "modules"))
        shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf", os.path.join(sd, "modules"))
        if os.path.isdir("/etc/speech-dispatcher/clients"):
            shutil.copytree("/etc/speech-dispatcher/clients", os.path.join(sd, "clients"))
        with open(os.path.join(sd, "speechd.conf"), "w") as f:
            # Timeout: the server ends itself 10 s after its last client, Orca, has gone.
            f.write(f'LogLevel 5\nLogDir "{self.ordner}"\nTimeout 10\nAudioOutputMethod "alsa"\n'
                    'AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                    'DefaultModule espeak-ng\nDefaultLanguage "de"\n'
                    'SymbolsPreproc "char"\n'
                    + "".join(f'SymbolsPreprocFile "{d}"\n' for d in (
                        "gender-neutral.dic", "font-variants.dic", "symbols.dic", "emojis.dic",
                        "orca.dic", "orca-chars.dic"))
                    + 'Include "clients/*.conf"\n')

    def starte(self, befehl, **kwargs):
        kwargs.setdefault("env", self.env)
        return self.prozesse.starte(befehl, **kwargs)

    def befehl(self, *befehl):
        return subprocess.run(befehl, env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def hochfahren(self):
        self.env["DISPLAY"] = xvfb(self.prozesse)
        # A session bus, the accessibility bus, and accessibility switched on for toolkits.
        for zeile in self.befehl("dbus-launch", "--sh-syntax", "--exit-with-x11").splitlines():
            m = re.match(r"^(DBUS_SESSION_BUS_\w+)='?([^';]*)'?;", zeile)
            if m:
                self.env[m.group(1)] = m.group(2)
        self.dbus = int(self.env["DBUS_SESSION_BUS_PID"])
        self.starte(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        warte(lambda: subprocess.run(
            ["gdbus", "call", "--session", "--dest", "org.a11y.Bus", "--object-path",
             "/org/a11y/bus", "--method", "org.a11y.Bus.GetAddress"], env=self.env,
            capture_output=True).returncode == 0, 10, "the accessibility bus did not start")
        self.befehl("gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility",
                    "true")
        # A window manager gives windows the focus as a desktop does. Right after the X server
        # came up, openbox can fail to open the display under load: it is started again.
        def wm_laeuft():
            return "window id" in subprocess.run(
                ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                capture_output=True, text=True).stdout

        for versuch in range(3):
            openbox = self.starte(["openbox", "--sm-disable"],
                                  stderr=open(os.path.join(self.ordner, "openbox.log"), "a"))
            try:
                warte(lambda: wm_laeuft() or openbox.poll() is not None, 10, "")
            except AssertionError:
                pass
            if wm_laeuft():
                break
            openbox.kill()
            time.sleep(0.5)
        assert wm_laeuft(), "openbox did not start (see openbox.log)"
        # Orca, with preferences of its own (no first-run set-up) and without braille.
        einstellungen = os.path.join(self.ordner, "orca-einstellungen")
        os.makedirs(einstellungen)
        self.orca = self.starte(["/usr/bin/python3", os.path.join(HIER, "orca-zeilenweise.py"),
                                 "-u", einstellungen, "-d", "braille", "--debug-file", self.log],
                                stdout=open(os.path.join(self.ordner, "orca.out"), "w"),
                                stderr=subprocess.STDOUT)

        # Ready when it has announced itself ("Bildschirmleser an.") and entered its loop.
        def bereit():
            assert self.orca.poll() is None, "Orca ended at its start (see orca.out)"
            return (os.path.exists(self.log) and "Bildschirmleser an" in " ".join(self.gesagt())
                    and any(zeichen in self.lies() for zeichen in BEREIT))

        warte(bereit, 90, "Orca did not get ready")
        # The play field's cells as they are renamed, timed as they reach an AT-SPI client.
        self.zellen = os.path.join(self.ordner, "zellen.txt")
        self.starte(["/usr/bin/python3", os.path.join(HIER, "zellen-mitschreiben.py"),
                     self.zellen], stdout=open(os.path.join(self.ordner, "zellen.out"), "w"),
                    stderr=subprocess.STDOUT)

    def lies(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def gesagt(self):
        """Every utterance so far, in order."""
        return [m.group(2) for m in map(SPRECHEN.match, self.lies().splitlines()) if m]

    def gesagt_mit_zeit(self):
        """Every utterance so far with its time (seconds of the day), in order."""
        return [(tageszeit(m.group(1)), m.group(2))
                for m in map(SPRECHEN.match, self.lies().splitlines()) if m]

    def gehoert(self):
        """What reached the voice so far, in order: (time, text) for each text as the voice
        began it."""
        return [(zeit, text) for art, zeit, text in self.stimmereignisse() if art == "text"]

    def stimmereignisse(self):
        """The texts speech-dispatcher handed the voice and the cancels it got, in order:
        ("text", time, text) and ("abbruch", time, None)."""
        pfad = os.path.join(self.ordner, "speech-dispatcher.log")
        if not os.path.exists(pfad):
            return []
        with open(pfad, errors="replace") as f:
            zeilen = f.read().splitlines()
        ereignisse = []
        letzte = None
        for zeile in zeilen:
            m = ZEIT.match(zeile)
            if not m:
                continue
            h, mi, se, us = map(int, m.group(1, 2, 3, 4))
            zeit = h * 3600 + mi * 60 + se + us / 1e6
            # Just after a full second, speech-dispatcher's log may still write the second
            # before it beside the new microseconds (…:55 : 360 for 56.000360): its lines are
            # in order, so a line a second behind the one before it is a second later.
            if letzte is not None and 0.5 < letzte - zeit < 1:
                zeit += 1
            letzte = zeit
            text = STIMME.match(zeile)
            if text:
                text = re.sub(r"<[^>]*>", "", text.group(5)).replace("&amp;", "&")
                ereignisse.append(("text", zeit, " ".join(text.split())))
            elif "Cancel received" in zeile:
                ereignisse.append(("abbruch", zeit, None))
        return ereignisse

    def erscheinungen(self):
        """When each block appeared, its task first drawn into the play field: (time, task in
        words). Each step of a fall renames the cells the block leaves and enters; a block is
        new where the task differs from the last one drawn, or a result landed since. (A block
        with the same task as the solved one before it counts with that one.)"""
        bloecke = []
        letzte = None
        with open(self.zellen, encoding="utf-8") as f:
            zeilen = f.read().splitlines()
        for m in map(ZELLE.match, zeilen):
            if not m:
                continue
            text = m.group(2).strip()
            if AUFGABE.fullmatch(text):
                if text != letzte:
                    bloecke.append((tageszeit(m.group(1)), text))
                letzte = text
            elif text:
                letzte = None
        return bloecke

    def speechd_pid(self):
        return os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                            "speech-dispatcher.pid")

    def warte_auf(self, muster, ab, sekunden=30, folge=1):
        """Waits until an utterance from index ab on matches, or with folge > 1 the utterances
        from one on, up to folge of them, joined; returns the index of the last one."""
        def gefunden():
            gesagt = self.gesagt()
            for i in range(ab, len(gesagt)):
                for n in range(1, folge + 1):
                    if i + n <= len(gesagt) and re.search(muster, " ".join(gesagt[i:i + n])):
                        return i + n
            return None
        try:
            return warte(gefunden, sekunden, f"Orca did not say /{muster}/; it said: "
                         f"{self.gesagt()[ab:]}") - 1
        except AssertionError as fehler:
            raise AssertionError(f"{fehler}\nOrca's last decisions:\n{self.verlauf()}") from None

    def verlauf(self, zeilen=40):
        """The tail of Orca's debug log where it decides what to say: the window and focus
        events it received, took up or dropped, the locus of focus, and its speech, with times,
        so that a failed wait shows why."""
        wichtig = re.compile(r" - (SPEECH OUTPUT|FOCUS MANAGER: (Changing|Request to set active)"
                             r"|EVENT[ _]MANAGER: (Ignoring )?(window:|object:state-changed:"
                             r"(focused|active))|EVENT MANAGER: (Processing|.* obsoleted)"
                             r"|DEFAULT: Ignoring)")
        treffer = [z[:200] for z in self.lies().splitlines()
                   if wichtig.search(z) and "has priority level" not in z]
        return "\n".join("  " + z for z in treffer[-zeilen:])

    def taste(self, *tasten):
        self.getippt = jetzt()
        self.befehl("xdotool", "key", "--delay", "120", *tasten)

    def tippe(self, text):
        self.getippt = jetzt()
        self.befehl("xdotool", "type", "--delay", "120", text)

    def warte_bis_gehoert(self, index, bis=None):
        """Waits until the player has heard Orca's utterance of that index, or its words up to
        bis: the voice speaks what Orca says since the player's last key (which stops it) one
        after the other, each for as long as espeak-ng speaks it."""
        frei = self.getippt
        gesagt = self.gesagt_mit_zeit()[:index + 1]
        for i, (zeit, text) in enumerate(gesagt):
            if abstand(self.getippt, zeit) >= 0:
                frei = zeit if abstand(frei, zeit) >= 0 else frei
                if i == len(gesagt) - 1 and bis:
                    text = text[:text.index(bis) + len(bis)]
                frei += sprechdauer(text)
        time.sleep(max(0.0, abstand(jetzt(), frei)))

    def beenden(self):
        """Ends Orca with its own shutdown ("Bildschirmleser aus."), so that its log is
        complete, and the daemons that left the test's process groups: the speech server Orca
        started and the session bus."""
        orca, self.orca = getattr(self, "orca", None), None
        if orca is not None and orca.poll() is None:
            orca.send_signal(signal.SIGTERM)
            try:
                orca.wait(15)
            except subprocess.TimeoutExpired:
                orca.kill()
        pids = []
        pidfile = self.speechd_pid()
        if os.path.exists(pidfile):
            with open(pidfile) as f:
                pids.append(int(f.read().strip() or 0))
        pids.append(getattr(self, "dbus", 0))
        self.dbus = 0
        self.beendet = [pid for pid in pids if pid > 0]
        for pid in pids:
            if pid > 0:
                try:
                    os.kill(pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass


def main():
    programm = os.path.abspath(sys.argv[1])
    braucht("orca", "speech-dispatcher", "dbus-launch", "openbox", "Xvfb", "xdotool", "xprop")
    # Orca runs once per user: test runs wait for each other, and a screen reader of the
    # user's own is left alone (the test is skipped).
    sperre = open(f"/tmp/zifferfall-orca-{os.getuid()}.lock", "w")
    fcntl.flock(sperre, fcntl.LOCK_EX)
    if subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                      capture_output=True).returncode == 0:
        print("skipped: another Orca runs for this user")
        sys.exit(77)
    with Arbeitsordner("orca") as ordner, Prozesse() as prozesse:
        s = Sitzung(ordner, prozesse)
        try:
            spielen(s, programm, ordner)
        finally:
            s.beenden()


def spielen(s, programm, ordner):
    s.hochfahren()
    log = os.path.join(ordner, "programm.log")
    spiel = s.starte([programm], stdout=open(log, "w"), stderr=subprocess.STDOUT,
                     env={**s.env, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
                          "QT_QPA_PLATFORM": "xcb"})

    def fenster_namens(*art):
        return subprocess.run(["xdotool", "search", *art, "--name", "^Zifferfall$"], env=s.env,
                              capture_output=True, text=True).stdout.split()

    try:
        fenster = warte(lambda: fenster_namens("--onlyvisible"), 30, "")[0]
    except AssertionError:
        raise AssertionError(f"no window Zifferfall shown (unmapped ones: {fenster_namens()}); "
                             + programmzustand(spiel, log)) from None
    # The window got the focus from openbox; Orca follows the focus into the program once
    # Qt's accessibility connection is up, which can come after the window. Then the player
    # starts, as one would, when Orca has presented the window.
    try:
        s.warte_auf(r"Zifferfall|Spielfeld|Lösung", 0, 10)
    except AssertionError:
        s.befehl("xdotool", "windowminimize", "--sync", fenster)
        time.sleep(0.5)
        s.befehl("xdotool", "windowactivate", "--sync", fenster)
        s.warte_auf(r"Zifferfall|Spielfeld|Lösung", 0, 10)

    # A mixed game, played by ear. (The player follows Orca's log, which is written line by
    # line; speech-dispatcher writes its log in blocks, whole only once it has ended.)
    spiel_ab = len(s.gesagt())
    s.taste("alt+g")
    aufgaben = []  # each block's task as announced: (a, operation, b)
    erste = s.warte_auf(r"^" + AUFGABE.pattern + r", Spalte \d\. Neues Spiel, Gemischt$",
                        spiel_ab, 30)
    aufgaben.append(anfang(s.gesagt()[erste]))
    # The player answers once the task is heard: Orca may present the answer field that the
    # game start gave the focus first, with the state, which begins with the task.
    s.warte_bis_gehoert(next(i for i in range(spiel_ab, erste + 1)
                             if worte(aufgaben[0]) in s.gesagt()[i]), worte(aufgaben[0]))
    antworte(s, aufgaben[-1])
    # The second block falls unanswered and lands: the third block's task comes first, then
    # the missed one, with its own task and result.
    zweite = naechste_aufgabe(s, erste + 1, 15)
    aufgaben.append(anfang(s.gesagt()[zweite]))
    dritte = naechste_aufgabe(s, zweite + 1, 30)
    aufgaben.append(anfang(s.gesagt()[dritte]))
    verpasst = f"Verpasst, {worte(aufgaben[1])} gleich {ergebnis(aufgaben[1])}"
    assert verpasst in s.gesagt()[dritte], (verpasst, s.gesagt()[dritte])
    # Where am I: the task with its column, the missed block, the counters, score and speed.
    s.taste("KP_Enter")
    stand_muster = (r"Aufgabe " + worte(aufgaben[2]) + r", Spalte \d\. Zuletzt v" + verpasst[1:]
                    + r"\. richtig 1, ungelöst 1, Punkte \d+, Geschwindigkeit 5")
    stand = s.warte_auf(stand_muster, dritte + 1, 15)
    s.warte_bis_gehoert(stand, worte(aufgaben[-1]))
    antworte(s, aufgaben[-1])
    # Then every task is answered, until all four operations have come.
    zuletzt = stand
    while {op for _, op, _ in aufgaben} != set(RECHNEN) and len(aufgaben) < 24:
        zuletzt = naechste_aufgabe(s, zuletzt + 1, 15)
        aufgaben.append(anfang(s.gesagt()[zuletzt]))
        s.warte_bis_gehoert(zuletzt, worte(aufgaben[-1]))
        antworte(s, aufgaben[-1])
    assert {op for _, op, _ in aufgaben} == set(RECHNEN), aufgaben
    zuletzt = naechste_aufgabe(s, zuletzt + 1, 15)
    letzte = anfang(s.gesagt()[zuletzt])
    # "Stop" lands the falling block: it is missed too.
    s.taste("Tab", "space")
    ende = s.warte_auf(r"Spiel beendet\. richtig (\d+), ungelöst 2, Punkte \d+$", zuletzt, 15)
    richtig = int(re.search(r"richtig (\d+)", s.gesagt()[ende]).group(1))
    assert richtig == len(aufgaben) - 1, (richtig, aufgaben)
    spielzeilen = s.gesagt()[spiel_ab:ende + 1]

    # Fast games, each block landing.
    schnelle = {}
    for tempo in (9, 10):
        vorher = len(s.gesagt())
        schnelles_spiel(s, tempo)
        schnelle[tempo] = vorher

    # The dialogs, with the focus back in the main window.
    ende = len(s.gesagt()) - 1
    s.taste("ctrl+i")
    info = s.warte_auf(re.escape(f"Zifferfall Version {version()}"), ende, 30)
    s.taste("Return")
    # Closed, Info gives the focus back to where it was in the main window, as Orca tells.
    zurueck = s.warte_auf(r"^Stop\b", info, 30)
    s.taste("ctrl+v")
    # (Its texts were read when it first opened; Orca 48 does not read them again.)
    voreinstellung = s.warte_auf(r"^Voreinstellung", zurueck, 30)
    # Each field with its name and range as Tab reaches it, once round the dialog from the
    # first field, which has the focus. (Orca 43 names that one as the dialog opens too; Orca
    # 48 takes the focus there in silence when it echoes the key that opened the dialog.)
    s.taste("Tab")
    feld = s.warte_auf(r"^bis\b.*\b10 bis 100", voreinstellung + 1, 30, folge=4)
    s.taste("Tab")
    feld = s.warte_auf(r"^Fallgeschwindigkeit\b.*\b1 bis 10", feld + 1, 30, folge=4)
    s.taste("Tab")
    feld = s.warte_auf(r"^OK\b", feld + 1, 30)
    s.taste("Tab")
    s.warte_auf(r"^von\b.*\b2 bis 50", feld + 1, 30, folge=4)
    s.taste("ctrl+e")
    code = spiel.wait(10)
    time.sleep(1)
    # Orca ends, then speech-dispatcher, which writes its log out.
    s.beenden()
    warte(lambda: all(not os.path.exists(f"/proc/{pid}") for pid in s.beendet), 20,
          "speech-dispatcher did not end")
    gehoert = [t for _, t in s.gehoert()]
    zeiten = {5: ansagezeiten(s, spiel_ab, schnelle[9])}
    zeiten[9] = ansagezeiten(s, schnelle[9], schnelle[10])
    zeiten[10] = ansagezeiten(s, schnelle[10], ende + 1)

    print("What reached the voice:")
    for text in gehoert:
        print(f"  {text}")
    print("From each block's first row to its task's speech (s), per speed:")
    for tempo, zeit in zeiten.items():
        bis_stimme = [abstand(e, b) for _, e, b, _, _, _ in zeit if b is not None]
        ungesagt = sum(1 for _, _, b, _, _, _ in zeit if b is None)
        print(f"  speed {tempo}: {len(zeit)} blocks; to speech-dispatcher "
              f"{spanne([abstand(e, a) for _, e, _, _, a, _ in zeit if a is not None])}, "
              f"heard from {spanne(bis_stimme)}; not said {ungesagt}")
        for aufgabe, e, b, en, _, n in zeit:
            bis_naechster = f", next block at {abstand(e, n):.2f} s" if n is not None else ""
            print(f"    {aufgabe}: heard {abstand(e, b):.2f}–{abstand(e, en):.2f} s"
                  f"{bis_naechster}" if b is not None else f"    {aufgabe}: not said")
    assert code == 0, f"exit code {code}"

    # Every task reached the voice in words, with its operation; no symbol was named.
    namen = [t for t in gehoert if SYMBOLNAMEN.search(t)]
    assert not namen, f"symbols read out by name: {namen}"
    ohne = [t for t in gehoert if re.search(r"(?<!bis )\b\d+ \d+\b", t)]
    assert not ohne, f"a task without its operation: {ohne}"
    for aufgabe in aufgaben:
        assert any(worte(aufgabe) in t for t in gehoert), f"{aufgabe} not heard"
    assert any(re.search(stand_muster, t) for t in gehoert), "the state did not reach the voice"
    # (Orca's echo of the key that opened the settings dialog may stop its texts before they
    # reach the voice, as it would for a player: they are checked where Orca says them.)
    assert any(t.startswith("Voreinstellung Dialog Einstellung des Zahlbereichs 2 bis 50 10 bis "
                            "100 1 bis 10") for t in s.gesagt()), "the settings dialog's texts"
    # The first task of the game was heard, first thing after the key: in the state of the
    # answer field that the game start focused, or in its announcement.
    stimme_ = stimme(s.stimmereignisse())
    erster = next(g for g in stimme_ if AUFGABE.search(g[2]) and g[0] is not None)
    assert worte(aufgaben[0]) in erster[2] and AUFGABE.search(erster[2]).start() in (0, 8), \
        f"the first task was not heard first: {erster[2]}"
    # The state is said when asked for, and as the description of the answer field when Orca
    # presents that (after "Lösung"): never on its own when a counter or the task changes.
    allein = [spielzeilen[i] for i, t in enumerate(spielzeilen) if t.startswith("Aufgabe ")
              and not any(v.startswith("Lösung") for v in spielzeilen[max(0, i - 2):i])]
    assert not allein, f"the state was said on its own: {allein}"
    # Each block's task is said once, when it appears, and first.
    angesagt = [anfang(t) for t in spielzeilen if anfang(t)]
    assert angesagt == aufgaben + [letzte], (angesagt, aufgaben)
    # At speed 9 the first blocks fall while Orca presents the answer field, which the game
    # start gives the focus (its name, its text and the state): their tasks wait for the voice
    # and are not said once their blocks have gone. As each block's words are shorter than its
    # fall, the voice is soon free, and from then on each task is heard as its block appears
    # and is over before the next appears.
    zeit = zeiten[9]
    assert len(zeit) >= 10, f"speed 9: too few blocks: {zeit}"
    # (Judged by order, not by a bound in seconds: on a loaded machine the voice starts later,
    # but a task heard during another block's fall is the fault.)
    def ganz_gehoert(z):
        return z[2] is not None and z[5] is not None and abstand(z[3], z[5]) > 0
    aufgeholt = [i for i, z in enumerate(zeit) if ganz_gehoert(z)]
    assert aufgeholt and aufgeholt[0] <= 6, f"speed 9: the voice never caught up: {zeit}"
    for z in zeit[aufgeholt[0]:-1]:
        assert z[2] is not None, f"speed 9: {z[0]} never reached the voice ({zeit})"
        assert ganz_gehoert(z), f"speed 9: {z[0]} still spoken when the next block came ({zeit})"
    # At speed 10 the words of a task take about as long as its block's fall: a task is heard
    # while its block falls, or not at all, never once the next block has appeared.
    zeit = zeiten[10]
    assert len(zeit) >= 10, f"speed 10: too few blocks: {zeit}"
    for aufgabe, _, begonnen, _, _, naechster in zeit:
        assert begonnen is None or naechster is None or abstand(begonnen, naechster) > 0, \
            f"speed 10: {aufgabe} was said after the next block appeared ({zeit})"
    assert sum(1 for z in zeit if z[2] is not None) >= len(zeit) // 3, \
        f"speed 10: fewer than a third of the tasks were said ({zeit})"


def version():
    """The program's version: debian/changelog's newest."""
    with open(os.path.join(HIER, "..", "..", "debian", "changelog"), encoding="utf-8") as f:
        return re.match(r"zifferfall \(([\d.]+)", f.readline()).group(1)


def worte(aufgabe):
    return f"{aufgabe[0]} {aufgabe[1]} {aufgabe[2]}"


def ergebnis(aufgabe):
    return RECHNEN[aufgabe[1]](aufgabe[0], aufgabe[2])


def anfang(text):
    """The task a block's announcement begins with, (a, operation, b); after the end of the
    last game where a game is chosen during it. None if it does not begin with a task."""
    text = re.sub(r"^.*Spiel beendet\. richtig \d+, ungelöst \d+, Punkte \d+\. ", "", text)
    m = AUFGABE.match(text)
    return (int(m.group(1)), m.group(2), int(m.group(3))) if m else None


def naechste_aufgabe(s, ab, sekunden):
    """Waits for Orca to say the announcement of the next block; returns its index."""
    def gefunden():
        for i, text in enumerate(s.gesagt()[ab:], ab):
            if anfang(text):
                return i + 1
        return None
    return warte(gefunden, sekunden, f"Orca said no new task; it said: {s.gesagt()[ab:]}") - 1


def antworte(s, aufgabe):
    s.tippe(str(ergebnis(aufgabe)))


def schnelles_spiel(s, tempo):
    """Sets the speed in the settings dialog and plays a mixed game at it, every block
    landing, until a dozen blocks have fallen; then stops it."""
    vorher = len(s.gesagt()) - 1
    s.taste("ctrl+v")
    s.warte_auf(r"^Voreinstellung", vorher, 10)
    s.taste("Tab", "Tab")
    s.warte_auf(r"^Fallgeschwindigkeit\b", vorher, 10, folge=4)
    s.tippe(str(tempo))
    s.taste("Tab", "space")
    time.sleep(1)
    ab = len(s.gesagt())
    beginn = s.gesagt_mit_zeit()[-1][0]
    s.taste("alt+g")
    warte(lambda: sum(1 for t, _ in s.erscheinungen() if abstand(beginn, t) > 0) >= 12, 60,
          f"speed {tempo}: fewer than 12 blocks fell: {s.erscheinungen()[-12:]}")
    s.taste("Tab", "space")
    s.warte_auf(r"Spiel beendet", ab, 15)


def ansagezeiten(s, ab, bis):
    """For each block that appeared between Orca's utterances ab and bis: its task, when it
    appeared (its first row drawn), when the voice began and ended the block's announcement
    (None if it was not said), when speech-dispatcher got it, and when the next block
    appeared."""
    gesagt = s.gesagt_mit_zeit()
    von = gesagt[ab][0]
    bis_zeit = gesagt[bis][0] if bis < len(gesagt) else None
    stimme_ = stimme(s.stimmereignisse())
    bloecke = [(t, a) for t, a in s.erscheinungen()
               if abstand(von, t) >= 0 and (bis_zeit is None or abstand(t, bis_zeit) > 0)]
    zeiten = []
    for i, (erschienen, aufgabe) in enumerate(bloecke):
        naechster = bloecke[i + 1][0] if i + 1 < len(bloecke) else bis_zeit
        begonnen = beendet = angekommen = None
        # Its announcement: the utterance that begins with its task, sent while it fell.
        for b, e, text, a in stimme_:
            if (anfang(text) and worte(anfang(text)) == aufgabe and abstand(erschienen, a) >= -0.05
                    and (naechster is None or abstand(a, naechster) > 0)):
                begonnen, beendet, angekommen = b, e, a
                break
        zeiten.append((aufgabe, erschienen, begonnen, beendet, angekommen, naechster))
    return zeiten


def spanne(werte):
    if not werte:
        return "-"
    werte = sorted(werte)
    return f"{werte[0]:.2f}–{werte[-1]:.2f} (median {werte[len(werte) // 2]:.2f})"


if __name__ == "__main__":
    main()
