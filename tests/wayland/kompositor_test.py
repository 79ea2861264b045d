#!/usr/bin/env python3
"""The real program on a real Wayland compositor: weston, nested in an Xvfb of its own so that
xdotool can type and click as a player would, with QT_QPA_PLATFORM=wayland.

    wayland_test.py PROGRAM

Checks what the player sees: the main window keeps its size with all 22 rows of the play
field, its title bar has a close button and nothing else (no maximise, no minimise), a game
starts with Alt+A, typing 20 solves the first task, Ctrl+I opens the info dialog and Enter
closes it, and Ctrl+E ends the program with exit code 0.
"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "werkzeuge"))
from bildschirm import (Arbeitsordner, Prozesse, beendet_mit_null, bildschirmfoto,  # noqa: E402
                        braucht, spiel_starten_und_loesen, spielfeld_auf, warte, xdotool, xvfb)

BREITE, HOEHE = 1024, 768
SILBER = (192, 192, 192)  # the info dialog's background


def weston_starten(prozesse, ordner, display):
    laufzeit = os.path.join(ordner, "laufzeit")
    os.makedirs(laufzeit, mode=0o700)
    with open(os.path.join(ordner, "weston.ini"), "w") as f:
        # A black desktop without panel, lock or animations, so that windows stand out at once.
        f.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff000000\npanel-position=none\n"
                "locking=false\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                "focus-animation=none\n")
    socket = f"zifferfall-{os.getpid()}"
    log = os.path.join(ordner, "weston.log")
    prozesse.starte(["weston", "--backend=x11-backend.so", "--use-pixman",
                     f"--width={BREITE}", f"--height={HOEHE}", f"--socket={socket}",
                     f"--config={ordner}/weston.ini", f"--log={log}"],
                    env={**os.environ, "DISPLAY": display, "XDG_RUNTIME_DIR": laufzeit})

    def bereit():
        if not os.path.exists(os.path.join(laufzeit, socket)) or not os.path.exists(log):
            return False
        with open(log, errors="replace") as f:
            return "weston-desktop-shell" in f.read()

    warte(bereit, 20, "weston did not start")
    return laufzeit, socket


def fensterrahmen(feld):
    """The box of everything that is not desktop (black) around the play field, which leaves
    out the pointer, wherever the compositor drew it."""
    bild = feld.bild
    bereich = (max(0, feld.x0 - 80), max(0, feld.y0 - 100),
               min(BREITE - 1, feld.x0 + 620), min(HOEHE - 1, feld.y0 + 520))
    return bild.rahmen_von(lambda f: f != (0, 0, 0), bereich)


def titelknoepfe(bild, rahmen):
    """The glyphs in the right end of the title bar, counted as groups of columns."""
    x0, y0, x1, _ = rahmen
    grund = bild.farbe(x1 - 3, y0 + 3)
    spalten = []
    for x in range(x1 - 90, x1 - 2):
        spalten.append(any(max(abs(a - b) for a, b in zip(bild.farbe(x, y), grund)) > 24
                           for y in range(y0 + 5, y0 + 25)))
    gruppen, vorher = 0, False
    for belegt in spalten:
        gruppen += belegt and not vorher
        vorher = belegt
    return gruppen


def flaeche(bild, farbe):
    """The box of a solid area of the colour: the rows and columns with more than 100 pixels of
    it, which leaves out stray pixels of the same colour elsewhere on screen."""
    zeilen = [y for y in range(bild.hoehe)
              if sum(bild.farbe(x, y) == farbe for x in range(0, bild.breite)) > 100]
    spalten = [x for x in range(bild.breite)
               if sum(bild.farbe(x, y) == farbe for y in zeilen) > 100]
    return spalten[0], zeilen[0], spalten[-1], zeilen[-1]


def titelschrift(bild, rahmen):
    """The darkest grey of the title's text, left of the buttons: black while the window is
    active, a light grey while it is not."""
    x0, y0, x1, _ = rahmen
    return min(max(bild.farbe(x, y)) for y in range(y0 + 5, y0 + 25)
               for x in range(x0 + 40, x1 - 90))


def titelschrift_bis(display, foto, rahmen, passt):
    """The title's darkest grey once it fits passt, or after 5 s as it is then: a compositor
    may tell the window that it is active only after its first frame is on screen."""
    ende = time.monotonic() + 5
    while True:
        wert = titelschrift(bildschirmfoto(display, foto), rahmen)
        if passt(wert) or time.monotonic() > ende:
            return wert
        time.sleep(0.1)


def main():
    programm = os.path.abspath(sys.argv[1])
    braucht("weston", "Xvfb", "xdotool", "convert")
    with Arbeitsordner("wayland") as ordner, Prozesse() as prozesse:
        display = xvfb(prozesse, BREITE, HOEHE)
        laufzeit, socket = weston_starten(prozesse, ordner, display)
        # The pointer in the far corner, over weston's window (which then has the X focus) and
        # away from the program's.
        xdotool(display, "mousemove", str(BREITE - 5), str(HOEHE - 5))

        umgebung = {k: v for k, v in os.environ.items()
                    if k not in ("DISPLAY", "QT_QPA_PLATFORM", "QT_WAYLAND_DECORATION")}
        umgebung.update(XDG_RUNTIME_DIR=laufzeit, WAYLAND_DISPLAY=socket,
                        QT_QPA_PLATFORM="wayland", LANG="de_DE.UTF-8")
        spiel = prozesse.starte([programm], env=umgebung, stdout=open(f"{ordner}/programm.log", "w"),
                                stderr=subprocess.STDOUT)
        foto = os.path.join(ordner, "bild.png")
        feld1 = warte(lambda: spielfeld_auf(display, foto), 20, "the main window did not appear")
        bild = feld1.bild
        assert feld1.zeilen() == 22, f"play field shows {feld1.zeilen()} rows, not 22"
        rahmen = fensterrahmen(feld1)
        breite, hoehe = rahmen[2] - rahmen[0] + 1, rahmen[3] - rahmen[1] + 1
        # The window keeps the design's 567 x 511 inside; the title bar (30) and the borders (3)
        # come around it.
        assert (breite, hoehe) == (567 + 6, 511 + 33), f"window with frame is {breite} x {hoehe}"
        knoepfe = titelknoepfe(bild, rahmen)
        assert knoepfe == 1, f"the title bar shows {knoepfe} buttons, not only the close button"
        # The program has the focus: its title bar shows it at once, not one change late.
        schrift = titelschrift_bis(display, foto, rahmen, lambda w: w < 60)
        assert schrift < 60, f"the focused main window's title is grey ({schrift}), not black"
        print(f"main window {breite} x {hoehe} with its title bar; 22 rows; one title-bar button;"
              " active title")

        spiel_starten_und_loesen(display, foto)
        print("Alt+A started a game; 20 solved 10 + 10; 16 + 18 falls in column 3")

        def silber():
            return bildschirmfoto(display, foto).anzahl(SILBER, (0, 0, BREITE - 1, HOEHE - 1))

        xdotool(display, "key", "ctrl+i")
        warte(lambda: silber() > 20000, 10, "Ctrl+I showed no info dialog")
        # The dialog's frame around its silver inside: minimise and close, no maximise for a
        # window of fixed size; it is the active one now, and the main window is not.
        bild = bildschirmfoto(display, foto)
        sx0, sy0, sx1, sy1 = flaeche(bild, SILBER)
        dialog = (sx0 - 3, sy0 - 33, sx1 + 3, sy1 + 3)
        knoepfe = titelknoepfe(bild, dialog)
        assert knoepfe == 2, f"the info dialog's title bar shows {knoepfe} buttons, not 2"
        schrift = titelschrift_bis(display, foto, dialog, lambda w: w < 60)
        assert schrift < 60, f"the focused info dialog's title is grey ({schrift}), not black"
        titel = (rahmen[0] + 40, rahmen[1] + 5, rahmen[2] - 90, rahmen[1] + 25)
        if titel[2] < dialog[0] or dialog[2] < titel[0] or titel[3] < dialog[1] or \
                dialog[3] < titel[1]:
            schrift = titelschrift_bis(display, foto, rahmen, lambda w: w > 100)
            assert schrift > 100, f"the main window's title stays black ({schrift}) behind Info"
        print("Ctrl+I opened the info dialog: minimise and close, its title active")
        xdotool(display, "key", "Return")
        warte(lambda: silber() < 1000, 10, "Enter did not close the info dialog")
        print("Enter closed the info dialog")

        xdotool(display, "key", "ctrl+e")
        beendet_mit_null(spiel, "Ctrl+E")
        print("Ctrl+E ended the program with exit code 0")


if __name__ == "__main__":
    main()
