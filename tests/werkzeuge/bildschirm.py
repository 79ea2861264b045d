# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""What a player sees, read off screenshots: the play field, the falling blocks, the title bar.

Used by the tests that run the real program under a real display server (Xvfb, weston, Wine),
where nothing but the pixels tells what the program shows. Screenshots are read with
ImageMagick's convert; the program's colours are exact there (24-bit displays, no scaling).
"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

NAVY = (0, 0, 128)  # the play field's tiles
GELB = (255, 255, 0)  # the falling task's text
SPALTEN, ZEILEN = 4, 22
ZELLE_B, ZELLE_H = 64, 18


def braucht(*programme):
    """Ends the test as skipped (exit code 77, which CTest reports as such) with the reason,
    when a program the test runs is not installed."""
    fehlt = [p for p in programme if shutil.which(p) is None]
    if fehlt:
        print(f"skipped: {', '.join(fehlt)} not installed")
        sys.exit(77)


class Bild:
    """An RGB screenshot."""

    def __init__(self, pfad):
        ppm = subprocess.run(["convert", pfad, "-depth", "8", "ppm:-"], check=True,
                             capture_output=True).stdout
        # "P6 <width> <height> 255", one whitespace byte, then the pixels
        kopf = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", ppm)
        self.breite, self.hoehe = int(kopf.group(1)), int(kopf.group(2))
        self.daten = ppm[kopf.end():kopf.end() + self.breite * self.hoehe * 3]

    def farbe(self, x, y):
        i = (y * self.breite + x) * 3
        return tuple(self.daten[i:i + 3])

    def rahmen_von(self, pruefe, bereich=None):
        """The bounding box (x0, y0, x1, y1), inclusive, of the pixels for which pruefe holds."""
        x0, y0, x1, y1 = bereich or (0, 0, self.breite - 1, self.hoehe - 1)
        gefunden = None
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                if pruefe(self.farbe(x, y)):
                    if gefunden is None:
                        gefunden = [x, y, x, y]
                    else:
                        gefunden[0] = min(gefunden[0], x)
                        gefunden[2] = max(gefunden[2], x)
                        gefunden[3] = y
        return tuple(gefunden) if gefunden else None

    def anzahl(self, farbe, bereich):
        x0, y0, x1, y1 = bereich
        return sum(self.farbe(x, y) == farbe for y in range(y0, y1 + 1) for x in range(x0, x1 + 1))


class Spielfeld:
    """The play field in a screenshot: the box of its navy tiles."""

    def __init__(self, bild):
        self.bild = bild
        # Look in steps first, then exactly. A tile is the first navy whose run across and down
        # is a tile's inside; a navy icon in a title bar, smaller than that, is passed over.
        grob = None
        for y in range(0, bild.hoehe, 6):
            for x in range(0, bild.breite, 6):
                if bild.farbe(x, y) == NAVY and self._kachel(x, y):
                    grob = (x, y)
                    break
            if grob:
                break
        if grob is None:
            raise AssertionError("no play field on screen")
        gx, gy = grob
        bereich = (max(0, gx - 4 * ZELLE_B), max(0, gy - ZELLE_H),
                   min(bild.breite - 1, gx + 5 * ZELLE_B), min(bild.hoehe - 1, gy + 24 * ZELLE_H))
        self.x0, self.y0, self.x1, self.y1 = bild.rahmen_von(lambda f: f == NAVY, bereich)

    def _kachel(self, x, y):
        """Whether the navy at (x, y) lies in a tile: navy for 40 pixels across, 12 down."""
        def lauf(dx, dy):
            n, px, py = 0, x, y
            while 0 <= px < self.bild.breite and 0 <= py < self.bild.hoehe and \
                    self.bild.farbe(px, py) == NAVY:
                n, px, py = n + 1, px + dx, py + dy
            return n
        return lauf(1, 0) + lauf(-1, 0) - 1 >= 40 and lauf(0, 1) + lauf(0, -1) - 1 >= 12

    def zeilen(self):
        """The number of tile rows: runs of navy down a line through the first column."""
        x = self.x0 + ZELLE_B // 2
        laeufe, vorher = 0, False
        for y in range(self.y0, self.y1 + 1):
            jetzt = self.bild.farbe(x, y) == NAVY
            laeufe += jetzt and not vorher
            vorher = jetzt
        return laeufe

    def spalte(self, i):
        """The box of column i (0 to 3)."""
        links = self.x0 - 1 + i * ZELLE_B
        return (links, self.y0, min(links + ZELLE_B - 1, self.x1), self.y1)

    def gelb(self, i):
        """How many pixels of column i show a falling task's yellow."""
        return self.bild.anzahl(GELB, self.spalte(i))


class Prozesse:
    """Processes of a test, ended in reverse order when it leaves."""

    def __init__(self):
        self.liste = []

    def starte(self, befehl, **kwargs):
        kwargs.setdefault("stdout", subprocess.DEVNULL)
        kwargs.setdefault("stderr", subprocess.DEVNULL)
        p = subprocess.Popen(befehl, start_new_session=True, **kwargs)
        self.liste.append(p)
        return p

    def __enter__(self):
        return self

    def __exit__(self, *_):
        for p in reversed(self.liste):
            if p.poll() is None:
                try:
                    os.killpg(p.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
                try:
                    p.wait(5)
                except subprocess.TimeoutExpired:
                    os.killpg(p.pid, signal.SIGKILL)
                    p.wait()


def xvfb(prozesse, breite=1280, hoehe=1024):
    """Starts an Xvfb of its own, on a display number it picks itself, and returns its DISPLAY."""
    lesen, schreiben = os.pipe()
    prozesse.starte(["Xvfb", "-displayfd", str(schreiben), "-screen", "0",
                     f"{breite}x{hoehe}x24", "-nolisten", "tcp"], pass_fds=(schreiben,))
    os.close(schreiben)
    with os.fdopen(lesen) as f:
        nummer = f.readline().strip()
    if not nummer:
        raise AssertionError("Xvfb did not start")
    return f":{nummer}"


def programmzustand(prozess, log=None):
    """What became of a started program that did not do what a test waited for: its exit code,
    or, while it runs, what each of its threads waits in (and their stacks, where gdb may attach),
    then the end of its output. For the message of the failure, which is all a CI run keeps."""
    teile = []
    if prozess.poll() is not None:
        teile.append(f"the program ended with code {prozess.returncode}")
    else:
        teile.append("the program still runs; its threads:")
        aufgaben = f"/proc/{prozess.pid}/task"
        for tid in sorted(os.listdir(aufgaben), key=int) if os.path.isdir(aufgaben) else []:
            try:
                with open(f"{aufgaben}/{tid}/comm") as f:
                    name = f.read().strip()
                with open(f"{aufgaben}/{tid}/stat") as f:
                    stand = f.read().rsplit(")", 1)[1].split()[0]
                with open(f"{aufgaben}/{tid}/wchan") as f:
                    wartet = f.read().strip() or "-"
            except OSError:
                continue
            teile.append(f"  {tid} {name}: state {stand}, waits in {wartet}")
        if shutil.which("gdb"):
            try:
                stapel = subprocess.run(
                    ["gdb", "-p", str(prozess.pid), "-batch", "-nx", "-iex",
                     "set debuginfod enabled off", "-ex", "thread apply all bt 30"],
                    capture_output=True, text=True, timeout=30)
                teile.append(stapel.stdout.strip() or stapel.stderr.strip())
            except subprocess.TimeoutExpired:
                teile.append("(gdb took longer than 30 s)")
        if prozess.poll() is not None:
            teile.append(f"(meanwhile it ended with code {prozess.returncode})")
    if log and os.path.exists(log):
        with open(log, errors="replace") as f:
            zeilen = f.read().splitlines()[-40:]
        teile.append("its output ends:" if zeilen else "it wrote nothing")
        teile.extend(zeilen)
    return "\n".join(teile)


def warte(bedingung, sekunden, meldung):
    """Waits until bedingung() is true; fails with meldung after the given time."""
    ende = time.monotonic() + sekunden
    while True:
        ergebnis = bedingung()
        if ergebnis:
            return ergebnis
        if time.monotonic() > ende:
            raise AssertionError(meldung)
        time.sleep(0.1)


def bildschirmfoto(display, pfad):
    subprocess.run(["import", "-display", display, "-window", "root", pfad], check=True,
                   capture_output=True)
    return Bild(pfad)


def xdotool(display, *argumente):
    return subprocess.run(["xdotool", *argumente], env={**os.environ, "DISPLAY": display},
                          check=True, capture_output=True, text=True).stdout


def spielfeld_auf(display, pfad):
    """The play field on screen now, or None while none is shown."""
    try:
        return Spielfeld(bildschirmfoto(display, pfad))
    except AssertionError:
        return None


def spiel_starten_und_loesen(display, pfad, eingabe=None):
    """Alt+A starts an addition game, whose first task, 10 + 10, falls in column 4; typing 20
    solves it, and the next block falls in column 3. eingabe, if given, is called once the game
    runs and may return another way to enter a text, which then enters the 20."""
    xdotool(display, "key", "alt+a")
    warte(lambda: (f := spielfeld_auf(display, pfad)) and f.gelb(3) > 0, 10,
          "Alt+A started no game (no block in column 4)")
    eingeben = eingabe() if eingabe else None
    if eingeben is None:
        xdotool(display, "type", "--delay", "80", "20")
    else:
        eingeben("20")
    warte(lambda: (f := spielfeld_auf(display, pfad)) and f.gelb(3) == 0 and f.gelb(2) > 0, 10,
          "entering 20 did not solve 10 + 10 (the next block falls in column 3)")


def beendet_mit_null(prozess, was, log=None):
    """Asserts that what was done ended the program, with exit code 0."""
    try:
        code = prozess.wait(15)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"{was} did not end the program; {programmzustand(prozess, log)}") \
            from None
    assert code == 0, f"{was}: exit code {code}"


class Arbeitsordner:
    """A temporary folder that stays when the test fails, for its screenshots and logs."""

    def __init__(self, name):
        self.pfad = tempfile.mkdtemp(prefix=f"{name}-")

    def __enter__(self):
        return self.pfad

    def __exit__(self, art, *_):
        if art is None:
            shutil.rmtree(self.pfad, ignore_errors=True)
        else:
            print(f"kept for inspection: {self.pfad}")
