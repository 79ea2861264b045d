#!/usr/bin/env python3
"""The real program with the real screen reader: Orca, speaking German, over a private AT-SPI
bus in an X session of its own (Xvfb, openbox), driven by xdotool as a blind player would.

    orca_test.py PROGRAM

The player keeps the focus in the answer field: Alt+A starts an addition game, 20 solves
10 + 10, 16 + 18 falls unanswered and lands, "where am I" (keypad Enter) asks for the state,
19 + 14 is answered late, "Stop" ends the game; then Ctrl+I opens the info dialog and Ctrl+V
the settings. The test asserts on what Orca spoke: every task once with its column, the
solved and the landed block, the end with the counters and the score, the state on demand,
and the dialogs' texts; and that no fall step was spoken.
"""

import fcntl
import os
import re
import shutil
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "werkzeuge"))
from bildschirm import Arbeitsordner, Prozesse, braucht, programmzustand, warte, xvfb  # noqa: E402

HIER = os.path.dirname(os.path.abspath(__file__))
# A speech line of Orca's debug log: the text in quotes, then the voice, which Orca 43 writes as
# a flat dictionary ("voice=uppercase {...}") and Orca 48 as a nested one ("{'established': False,
# 'family': {...}}"). The text ends at the last quote before the voice.
SPRECHEN = re.compile(r"^(\S+) - SPEECH OUTPUT: '(.*?)'(?:\s+voice=\w+)?(?:\s*\{.*\})?\s*$")
# A task with its column, as said when its block appears.
AUFGABE = re.compile(r"\d+ [-+x:] \d+, Spalte \d")
# Orca has entered its event loop: Orca 43 logs the first, Orca 48 the second.
BEREIT = ("ORCA: Starting registry", "Starting Atspi main event loop")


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
            f.write(f'LogLevel 3\nLogDir "{self.ordner}"\nTimeout 10\nAudioOutputMethod "alsa"\n'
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

    def lies(self):
        with open(self.log, errors="replace") as f:
            return f.read()

    def gesagt(self):
        """Every utterance so far, in order."""
        return [m.group(2) for m in map(SPRECHEN.match, self.lies().splitlines()) if m]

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
        return warte(gefunden, sekunden, f"Orca did not say /{muster}/; it said: "
                     f"{self.gesagt()[ab:]}") - 1

    def taste(self, *tasten):
        self.befehl("xdotool", "key", "--delay", "120", *tasten)

    def tippe(self, text):
        self.befehl("xdotool", "type", "--delay", "120", text)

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
        pidfile = os.path.join(self.env["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid",
                               "speech-dispatcher.pid")
        if os.path.exists(pidfile):
            with open(pidfile) as f:
                pids.append(int(f.read().strip() or 0))
        pids.append(getattr(self, "dbus", 0))
        self.dbus = 0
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
        start = s.warte_auf(r"Zifferfall|Spielfeld|Lösung", 0, 10)
    except AssertionError:
        s.befehl("xdotool", "windowminimize", "--sync", fenster)
        time.sleep(0.5)
        s.befehl("xdotool", "windowactivate", "--sync", fenster)
        start = s.warte_auf(r"Zifferfall|Spielfeld|Lösung", 0, 10)

    s.taste("alt+a")
    erste = s.warte_auf(r"Neues Spiel: Addition", start)
    assert re.search(r"10 \+ 10, Spalte 4", s.gesagt()[erste]), s.gesagt()[erste]
    s.tippe("20")
    # ("gelöst" with its full stop: the state's "ungelöst: 0" may be said in between, when
    # Orca presents the answer field that the game start gave the focus.)
    geloest = s.warte_auf(r"gelöst\.", erste)
    assert "16 + 18, Spalte 3" in s.gesagt()[geloest], s.gesagt()[geloest]
    # 16 + 18 falls unanswered and lands (22 steps of half a second).
    gelandet = s.warte_auf(r"gelandet: 34", geloest, 30)
    naechste = re.search(r"19 \+ 14, Spalte (\d)", s.gesagt()[gelandet])
    assert naechste, s.gesagt()[gelandet]
    # Where am I: the task with its column, the counters and the score, on demand.
    s.taste("KP_Enter")
    stand = s.warte_auf(r"Aufgabe: 19 \+ 14, Spalte", gelandet, 10)
    assert re.search(r"richtig: 1, ungelöst: 1, Punkte: \d+", s.gesagt()[stand]), \
        s.gesagt()[stand]
    # Answered late: the next tasks are said when they appear; then "Stop" ends the game.
    time.sleep(2)
    s.tippe("33")
    weiter = s.warte_auf(r"gelöst\. \d+ [-+x:] \d+, Spalte \d", stand, 15)
    s.taste("Tab", "space")
    ende = s.warte_auf(r"Spiel beendet", weiter, 15)
    zaehler = re.search(r"Spiel beendet\. richtig: 2, ungelöst: (\d+), Punkte: (\d+)",
                        s.gesagt()[ende])
    assert zaehler, s.gesagt()[ende]
    spielzeilen = s.gesagt()[erste:ende + 1]

    # The dialogs, with the focus back in the main window.
    s.taste("ctrl+i")
    info = s.warte_auf(r"Zifferfall Version 0\.91", ende, 10)
    s.taste("Return")
    # Closed, Info gives the focus back to where it was in the main window, as Orca tells.
    zurueck = s.warte_auf(r"^Stop\b", info, 10)
    s.taste("ctrl+v")
    voreinstellung = s.warte_auf(r"Einstellung des Zahlbereichs", zurueck, 10)
    # Each field with its name and range as Tab reaches it, once round the dialog from the
    # first field, which has the focus. (Orca 43 names that one as the dialog opens too; Orca
    # 48 takes the focus there in silence when it echoes the key that opened the dialog.)
    s.taste("Tab")
    feld = s.warte_auf(r"^bis\b.*\b10 bis 100", voreinstellung + 1, 10, folge=4)
    s.taste("Tab")
    feld = s.warte_auf(r"^Fallgeschwindigkeit\b.*\b1 bis 10", feld + 1, 10, folge=4)
    s.taste("Tab")
    feld = s.warte_auf(r"^OK\b", feld + 1, 10)
    s.taste("Tab")
    s.warte_auf(r"^von\b.*\b2 bis 50", feld + 1, 10, folge=4)
    s.taste("ctrl+e")
    code = spiel.wait(10)
    time.sleep(1)
    s.beenden()
    alles = s.gesagt()

    print("What Orca said during the game:")
    for text in spielzeilen:
        print(f"  {text}")
    print("and at the dialogs:")
    for text in alles[ende + 1:]:
        print(f"  {text}")
    assert code == 0, f"exit code {code}"
    # The state is said when asked for, and as the description of the answer field when Orca
    # presents that ("Lösung Text.", perhaps its selected text, then the description), as Orca
    # may do after the game's first announcement when the game start gives the field the focus:
    # never on its own when a counter or the falling task changes.
    zustaende = [i for i, text in enumerate(spielzeilen) if text.startswith("Aufgabe:")]
    allein = [spielzeilen[i] for i in zustaende
              if not any(t.startswith("Lösung") for t in spielzeilen[max(0, i - 2):i])]
    assert not allein, f"the state was said on its own: {allein}"
    # Each block's task is said once, when it appears: never once per fall step, and never a
    # second time for the same block.
    gehoert = {}
    for i, text in enumerate(spielzeilen):
        if i not in zustaende:
            for aufgabe in AUFGABE.findall(text):
                gehoert[aufgabe] = gehoert.get(aufgabe, 0) + 1
    for aufgabe in ("10 + 10, Spalte 4", "16 + 18, Spalte 3"):
        assert aufgabe in gehoert, f"{aufgabe} was never said"
    doppelt = {aufgabe: oft for aufgabe, oft in gehoert.items() if oft > 1}
    assert not doppelt, f"said more than once: {doppelt}"
    assert sum("gelandet" in t for t in spielzeilen) == int(zaehler.group(1))


if __name__ == "__main__":
    main()
