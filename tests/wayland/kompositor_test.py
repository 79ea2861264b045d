#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The real program on a real Wayland compositor, nested in an Xvfb of its own so that xdotool
can type and click as a player would, with QT_QPA_PLATFORM=wayland:

    kompositor_test.py weston|mutter|kwin PROGRAM QT_VERSION

weston is the reference compositor, mutter GNOME's and KWin KDE Plasma's. Checks what the
player sees: the main window keeps 567 x 511 inside with all 22 rows of the play field; its
title bar is the program's own (weston, mutter: which draw none) or the compositor's (KWin),
shows no maximise button and shows the focused window's title as active; a game starts with
Alt+A and typing 20 solves the first task (under weston, the digit keys and Enter of the
on-screen keyboard that a tap into the answer field brings up); Ctrl+I opens Info mid-game as
a dialog of the main window: where the compositor places dialogs by their parent, clear of the
main window's menu bar, and on every compositor above the main window when the player clicks
into that; its OK closes it, and the shortcuts work again each time that is done; where the
title bar is the program's own, it follows the activation while the window stays on screen:
grey while another client's window has the focus, black again once that has closed; Ctrl+E
ends the program with exit code 0.
"""

import os
import re
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "werkzeuge"))
from bildschirm import (Arbeitsordner, Prozesse, beendet_mit_null, bildschirmfoto,  # noqa: E402
                        braucht, spiel_starten_und_loesen, spielfeld_auf, warte, xdotool, xvfb)

BREITE, HOEHE = 1024, 768
GRAU = (180, 180, 180)  # the main window's background
SILBER = (192, 192, 192)  # the info dialog's background
MENUEHOEHE = 19  # the main window's menu bar, at the top of its inside
UNTEN = 40  # X screen below the compositor's window

# What each compositor does with the program's windows: who draws the title bar, how many
# buttons it shows on the main window and on a dialog, and whether a dialog is placed by its
# parent. weston places every new window where its random numbers say; mutter places a dialog
# over its parent once the window says it is one (xdg-dialog, mutter 46 and Qt 6.8 on), and
# before that by its free-space rule like any window, at the top left of a 1024 x 768 screen.
KOMPOSITOREN = {
    "weston": dict(eigene_leiste=True, knoepfe=(1, 2), ueber_eltern=lambda qt: False),
    "mutter": dict(eigene_leiste=True, knoepfe=(1, 2),
                   ueber_eltern=lambda qt: qt >= (6, 8) and version("mutter") >= (46,)),
    "kwin": dict(eigene_leiste=False, knoepfe=(2, 2), ueber_eltern=lambda qt: True),
}


def version(programm):
    """The first dotted number in what PROGRAM --version says, as a tuple."""
    ausgabe = subprocess.run([programm, "--version"], capture_output=True, text=True).stdout
    zahl = re.search(r"\d+(\.\d+)*", ausgabe)
    return tuple(int(t) for t in zahl.group(0).split(".")) if zahl else ()


def weston_starten(prozesse, ordner, umgebung, socket):
    with open(os.path.join(ordner, "weston.ini"), "w") as f:
        # A black desktop without panel, lock or animations, so that windows stand out at once.
        f.write("[core]\nidle-time=0\n[shell]\nbackground-color=0xff000000\npanel-position=none\n"
                "locking=false\nanimation=none\nclose-animation=none\nstartup-animation=none\n"
                "focus-animation=none\n")
    log = os.path.join(ordner, "weston.log")
    prozesse.starte(["weston", "--backend=x11-backend.so", "--use-pixman",
                     f"--width={BREITE}", f"--height={HOEHE}", f"--socket={socket}",
                     f"--config={ordner}/weston.ini", f"--log={log}"], env=umgebung)

    def bereit():
        if not os.path.exists(log):
            return False
        with open(log, errors="replace") as f:
            return "weston-desktop-shell" in f.read()
    return bereit


def mutter_starten(prozesse, ordner, umgebung, socket):
    # GNOME's compositor in a window of the Xvfb, with a session bus of its own and without
    # Xwayland; the dummy mode gives its output the screen's size.
    prozesse.starte(["dbus-run-session", "--", "mutter", "--nested", "--wayland", "--no-x11",
                     "--wayland-display", socket],
                    env={**umgebung, "MUTTER_DEBUG_DUMMY_MODE_SPECS": f"{BREITE}x{HOEHE}"},
                    stdout=open(os.path.join(ordner, "mutter.log"), "w"), stderr=subprocess.STDOUT)
    return lambda: True


def kwin_starten(prozesse, ordner, umgebung, socket):
    # KWin's binary carries a file capability (to raise its limits) that a sandbox may refuse
    # to grant, and then it does not start at all; a copy of it has none.
    kwin = os.path.join(ordner, "kwin_wayland")
    shutil.copy(shutil.which("kwin_wayland"), kwin)
    prozesse.starte([kwin, "--x11-display", umgebung["DISPLAY"], "--socket", socket,
                     "--width", str(BREITE), "--height", str(HOEHE), "--no-lockscreen",
                     "--no-global-shortcuts"],
                    env=umgebung, stdout=open(os.path.join(ordner, "kwin.log"), "w"),
                    stderr=subprocess.STDOUT)
    return lambda: True


STARTER = {"weston": weston_starten, "mutter": mutter_starten, "kwin": kwin_starten}
PROGRAMME = {"weston": "weston", "mutter": "mutter", "kwin": "kwin_wayland"}


def flaeche(bild, farbe):
    """The box of a solid area of the colour: the rows and columns with more than 100 pixels of
    it, which leaves out stray pixels of the same colour elsewhere on screen."""
    zeilen = [y for y in range(bild.hoehe)
              if sum(bild.farbe(x, y) == farbe for x in range(0, bild.breite)) > 100]
    spalten = [x for x in range(bild.breite)
               if sum(bild.farbe(x, y) == farbe for y in zeilen) > 100]
    if not zeilen or not spalten:
        return None
    return spalten[0], zeilen[0], spalten[-1], zeilen[-1]


def hell(farbe):
    return min(farbe) >= 200


def rahmen_um(bild, innen):
    """The window's frame around its inside: the light title bar above it (its height counted
    down the left edge, away from the title's text) and the light border beside it, if any."""
    x0, y0, x1, y1 = innen
    titel = 0
    while y0 - titel - 1 >= 0 and hell(bild.farbe(x0 + 4, y0 - titel - 1)):
        titel += 1
    rand = 0
    while rand < 10 and x0 - rand - 1 >= 0 and hell(bild.farbe(x0 - rand - 1, y1 - 20)):
        rand += 1
    return (x0 - rand, y0 - titel, x1 + rand, y1 + rand), titel, rand


def titelknoepfe(bild, rahmen, titel):
    """The glyphs in the right end of the title bar, counted as groups of columns."""
    x0, y0, x1, _ = rahmen
    grund = bild.farbe(x1 - 3, y0 + 3)
    spalten = []
    for x in range(x1 - 90, x1 - 2):
        spalten.append(any(max(abs(a - b) for a, b in zip(bild.farbe(x, y), grund)) > 24
                           for y in range(y0 + 4, y0 + titel - 4)))
    gruppen, vorher = 0, False
    for belegt in spalten:
        gruppen += belegt and not vorher
        vorher = belegt
    return gruppen


def titelschrift(bild, rahmen, titel):
    """The darkest grey of the title's text, left of the buttons: black while the window is
    active, a lighter grey while it is not."""
    x0, y0, x1, _ = rahmen
    return min(max(bild.farbe(x, y)) for y in range(y0 + 4, y0 + titel - 4)
               for x in range(x0 + 40, x1 - 90))


def titelschrift_bis(display, foto, rahmen, titel, passt):
    """The title's darkest grey once it fits passt, or after 5 s as it is then: a compositor
    may tell the window that it is active only after its first frame is on screen."""
    ende = time.monotonic() + 5
    while True:
        wert = titelschrift(bildschirmfoto(display, foto), rahmen, titel)
        if passt(wert) or time.monotonic() > ende:
            return wert
        time.sleep(0.1)


def klicken(display, x, y):
    """A click as a hand makes it: the pointer moves in on the place and comes to rest there
    before the button goes down. (weston, nested in X, now and then misses a pointer that jumps
    there in one step, and then takes the click for one at its old place.)"""
    xdotool(display, "mousemove", str(x - 5), str(y - 5))
    time.sleep(0.1)
    xdotool(display, "mousemove", str(x), str(y))
    time.sleep(0.3)
    xdotool(display, "click", "1")
    time.sleep(0.3)


def bildschirmtastatur(display, foto, innen):
    """How a player with a touch screen answers under weston: a tap into the answer field brings
    up weston's on-screen keyboard, whose first row holds the digits in its layout for digits
    (in the one for text, the same keys are q to p); what is tapped there is handed over with
    its Enter. Returns what enters a text that way."""
    klicken(display, innen[0] + 191, innen[1] + 452)

    def tastatur():
        bild = bildschirmfoto(display, foto)
        zeile = [x for x in range(BREITE) if bild.farbe(x, HOEHE - 2) != (0, 0, 0)]
        return zeile and (zeile[0], zeile[-1])
    links, rechts = warte(tastatur, 5,
                          "a tap into the answer field brought up no on-screen keyboard")
    # weston's keyboard: 12 key widths across, 4 rows of 50 high, at the screen's foot; the
    # digits 1 to 9 and 0 in the first row, Enter two keys wide after four empty ones in the
    # second.
    taste = (rechts - links + 1) // 12
    oben = HOEHE - 4 * 50

    def eingeben(text):
        for zeichen in text:
            spalte = "1234567890".index(zeichen)
            klicken(display, links + spalte * taste + taste // 2, oben + 25)
        klicken(display, links + 5 * taste, oben + 75)
    return eingeben


def fremdes_fenster(display, foto, prozesse, umgebung, ordner, referenz, rahmen, titel):
    """Opens another client's window, a terminal of weston's, which takes the focus as a new
    window does, where it leaves the program's title bar in sight: the compositor places it
    where it likes (weston at random), and one that covers part of the title bar is closed and
    another opened. referenz is a screenshot with the title bar in sight."""
    x0, y0, x1, _ = rahmen
    # The bar's own colour: where it is in the reference, nothing but the bar can be.
    grund = referenz.farbe(x0 + 10, y0 + 2)
    leiste = [(x, y) for y in range(y0 + 1, y0 + titel - 1) for x in range(x0 + 1, x1 - 1, 2)
              if referenz.farbe(x, y) == grund]
    for _ in range(20):
        vorher = bildschirmfoto(display, foto)
        # A small one, which finds room beside the program's window where the compositor
        # places by free space (mutter 43).
        terminal = prozesse.starte(["weston-terminal", "--font-size=3", "--shell=/bin/cat"],
                                   env=umgebung, stdout=open(f"{ordner}/terminal.log", "w"),
                                   stderr=subprocess.STDOUT)

        def gezeigt():
            bild = bildschirmfoto(display, foto)
            anders = sum(bild.farbe(x, y) != vorher.farbe(x, y)
                         for y in range(0, HOEHE, 8) for x in range(0, BREITE, 8))
            return anders > 200
        # (A few hundred samples: more than a fall step changes, less than the window's frame.)
        warte(gezeigt, 15, "another client's window did not appear")
        time.sleep(0.5)
        bild = bildschirmfoto(display, foto)
        if all(bild.farbe(x, y) == grund for x, y in leiste):
            return terminal
        terminal.terminate()
        terminal.wait()
        time.sleep(1)
    raise AssertionError("another client's window covered the program's title bar 20 times")


def schneiden(a, b):
    return not (a[2] < b[0] or b[2] < a[0] or a[3] < b[1] or b[3] < a[1])


def main():
    kompositor, programm = sys.argv[1], os.path.abspath(sys.argv[2])
    qt = tuple(int(t) for t in sys.argv[3].split("."))
    erwartet = KOMPOSITOREN[kompositor]
    braucht(PROGRAMME[kompositor], "Xvfb", "xdotool", "convert", "dbus-run-session")
    ueber_eltern = erwartet["ueber_eltern"](qt)
    with Arbeitsordner(f"wayland-{kompositor}") as ordner, Prozesse() as prozesse:
        # A strip of X screen below the compositor's window, for the pointer to enter it from
        # (a pointer that is in its window from the start weston may never see).
        display = xvfb(prozesse, BREITE, HOEHE + UNTEN)
        laufzeit = os.path.join(ordner, "laufzeit")
        os.makedirs(laufzeit, mode=0o700)
        socket = f"zifferfall-{os.getpid()}"
        # Configuration and caches in the test's folder, not the user's; software rendering,
        # since the Xvfb has no GPU.
        umgebung = {**os.environ, "DISPLAY": display, "XDG_RUNTIME_DIR": laufzeit,
                    "HOME": ordner, "XDG_CONFIG_HOME": os.path.join(ordner, "konfiguration"),
                    "XDG_CACHE_HOME": os.path.join(ordner, "cache"), "LIBGL_ALWAYS_SOFTWARE": "1"}
        for name in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_WAYLAND_DECORATION",
                     "DBUS_SESSION_BUS_ADDRESS"):
            umgebung.pop(name, None)
        bereit = STARTER[kompositor](prozesse, ordner, umgebung, socket)
        warte(lambda: os.path.exists(os.path.join(laufzeit, socket)) and bereit(), 30,
              f"{kompositor} did not start")
        # The pointer comes from below into the far corner of the compositor's window, which
        # then has the X focus, away from the program's.
        xdotool(display, "mousemove", str(BREITE - 5), str(HOEHE + UNTEN // 2))
        time.sleep(0.2)
        xdotool(display, "mousemove", str(BREITE - 5), str(HOEHE - 5))

        programmumgebung = {k: v for k, v in umgebung.items() if k != "DISPLAY"}
        programmumgebung.update(WAYLAND_DISPLAY=socket, QT_QPA_PLATFORM="wayland",
                                LANG="de_DE.UTF-8")
        spiel = prozesse.starte([programm], env=programmumgebung,
                                stdout=open(f"{ordner}/programm.log", "w"),
                                stderr=subprocess.STDOUT)
        foto = os.path.join(ordner, "bild.png")
        warte(lambda: spielfeld_auf(display, foto), 30, "the main window did not appear")
        # A screenshot can catch the compositor halfway through putting the first picture on
        # screen: the play field counts once it is whole, or as it is after 10 s.
        ende = time.monotonic() + 10
        while ((feld := spielfeld_auf(display, foto)) is None or feld.zeilen() != 22) and \
                time.monotonic() < ende:
            time.sleep(0.1)
        assert feld is not None, "the main window's play field went from the screen"
        bild = feld.bild
        assert feld.zeilen() == 22, f"play field shows {feld.zeilen()} rows, not 22"
        innen = flaeche(bild, GRAU)
        breite, hoehe = innen[2] - innen[0] + 1, innen[3] - innen[1] + 1
        assert (breite, hoehe) == (567, 511), f"the main window is {breite} x {hoehe} inside"

        rahmen, titel, rand = rahmen_um(bild, innen)
        if erwartet["eigene_leiste"]:
            # The program's own: a title bar of 30 and a border of 3 around the inside.
            assert (titel, rand) == (30, 3), \
                f"a title bar of {titel} and a border of {rand}, not the program's own"
        else:
            assert titel >= 20 and (titel, rand) != (30, 3), \
                f"a title bar of {titel} and a border of {rand}: the program's own, not " \
                f"{kompositor}'s"
        knoepfe = titelknoepfe(bild, rahmen, titel)
        assert knoepfe == erwartet["knoepfe"][0], \
            f"the main window's title bar shows {knoepfe} buttons, not {erwartet['knoepfe'][0]}"
        # The program has the focus: its title bar shows it at once, not one change late.
        schrift = titelschrift_bis(display, foto, rahmen, titel, lambda w: w < 60)
        assert schrift < 60, f"the focused main window's title is grey ({schrift}), not black"
        zeichner = "the program" if erwartet["eigene_leiste"] else kompositor
        print(f"main window 567 x 511 inside, 22 rows; title bar by {zeichner} ({titel} high),"
              f" {knoepfe} button(s), title active")

        if kompositor == "weston":
            spiel_starten_und_loesen(display, foto,
                                     lambda: bildschirmtastatur(display, foto, innen))
            print("Alt+A started a game; a tap into the answer field brought up an on-screen"
                  " keyboard, whose 2, 0 and Enter solved 10 + 10; 16 + 18 falls in column 3")
        else:
            spiel_starten_und_loesen(display, foto)
            print("Alt+A started a game; 20 solved 10 + 10; 16 + 18 falls in column 3")

        def silber():
            return bildschirmfoto(display, foto).anzahl(SILBER, (0, 0, BREITE - 1, HOEHE - 1))

        xdotool(display, "key", "ctrl+i")
        warte(lambda: silber() > 20000, 10, "Ctrl+I showed no info dialog")
        bild = bildschirmfoto(display, foto)
        dialog_innen = flaeche(bild, SILBER)
        dialog, dtitel, _ = rahmen_um(bild, dialog_innen)
        knoepfe = titelknoepfe(bild, dialog, dtitel)
        assert knoepfe == erwartet["knoepfe"][1], \
            f"the info dialog's title bar shows {knoepfe} buttons, not {erwartet['knoepfe'][1]}"
        schrift = titelschrift_bis(display, foto, dialog, dtitel, lambda w: w < 60)
        assert schrift < 60, f"the focused info dialog's title is grey ({schrift}), not black"
        titelzeile = (rahmen[0] + 40, rahmen[1] + 4, rahmen[2] - 90, rahmen[1] + titel - 4)
        # The program's own title bar shows the main window inactive now (Breeze's title looks
        # much the same either way).
        if erwartet["eigene_leiste"] and not schneiden(titelzeile, dialog):
            schrift = titelschrift_bis(display, foto, rahmen, titel, lambda w: w > 100)
            assert schrift > 100, f"the main window's title stays black ({schrift}) behind Info"
        menue = (innen[0], innen[1], innen[2], innen[1] + MENUEHOEHE - 1)
        frei = not schneiden(menue, dialog)
        if ueber_eltern:
            assert frei, f"the info dialog {dialog} covers the main window's menu bar {menue}"
        print(f"Ctrl+I opened the info dialog at {dialog[:2]}, {knoepfe} buttons, title active;"
              f" the menu bar {'free' if frei else 'partly covered'}")

        # A click into the main window where the dialog is not (right of the heading, else
        # bottom right or bottom left): the dialog stays above it. Where the two do not
        # overlap at all, there is nothing to cover.
        punkte = [(innen[2] - 10, innen[1] + 40), (innen[2] - 10, innen[3] - 10),
                  (innen[0] + 10, innen[3] - 10)]
        x, y = next(p for p in punkte if not schneiden((*p, *p), dialog))
        vorher = silber()
        klicken(display, x, y)
        schrift = titelschrift_bis(display, foto, rahmen, titel, lambda w: w < 60)
        assert schrift < 60, f"the clicked main window's title is grey ({schrift}), not black"
        nachher = silber()
        if schneiden(rahmen, dialog):
            assert nachher >= vorher * 0.99, \
                f"the main window came over the info dialog ({nachher} of {vorher} pixels left)"
            print("a click into the main window left the info dialog above it")
        else:
            print("a click into the main window; the info dialog lies beside it")

        # Its OK button, 141 and 104 pixels into its inside, closes it.
        klicken(display, dialog_innen[0] + 141, dialog_innen[1] + 104)
        warte(lambda: silber() < 1000, 10, "OK did not close the info dialog")
        # The keys go to the main window once it has the focus back, as its title shows (Breeze's
        # looks the same either way: then a moment's wait); a compositor under load hands it over
        # a moment after the dialog has gone.
        def fokus_zurueck():
            schrift = titelschrift_bis(display, foto, rahmen, titel, lambda w: w < 60)
            assert schrift < 60, \
                f"the main window's title stays grey ({schrift}) after Info closed"
            time.sleep(0.5)

        fokus_zurueck()
        print("OK closed the info dialog; the main window has the focus again")

        # A dialog that takes the focus with the click on its OK and closes at once can leave Qt
        # without any active window, while the compositor has given the focus back: then no
        # shortcut works. Two more rounds of the same, each opened by the shortcut once the
        # one before has closed.
        for runde in range(2):
            xdotool(display, "key", "ctrl+i")
            warte(lambda: silber() > 20000, 10,
                  f"Ctrl+I after the info dialog closed {runde + 1} time(s) showed no dialog")
            bild = bildschirmfoto(display, foto)
            innen_jetzt = flaeche(bild, SILBER)
            dialog_jetzt = rahmen_um(bild, innen_jetzt)[0]
            # (weston activates the main window on this click only now and then; the round then
            # checks the plain close.)
            klicken(display, *next(p for p in punkte if not schneiden((*p, *p), dialog_jetzt)))
            titelschrift_bis(display, foto, rahmen, titel, lambda w: w < 60)
            klicken(display, innen_jetzt[0] + 141, innen_jetzt[1] + 104)
            warte(lambda: silber() < 1000, 10, "OK did not close the info dialog")
            fokus_zurueck()
        print("twice more Ctrl+I opened the info dialog, a click went into the main window,"
              " and OK closed the dialog")

        if erwartet["eigene_leiste"]:
            # The activation changes while the program's window stays on screen and only its
            # play field is painted: another client, a terminal of weston's, opens and takes
            # the focus as a new window does, and closes again, which gives it back. The
            # program's title bar follows each change, three times over.
            referenz = bildschirmfoto(display, foto)
            for runde in range(1, 4):
                terminal = fremdes_fenster(display, foto, prozesse, programmumgebung, ordner,
                                           referenz, rahmen, titel)
                schrift = titelschrift_bis(display, foto, rahmen, titel, lambda w: w > 100)
                assert schrift > 100, \
                    f"the main window's title stays black ({schrift}) while another window " \
                    f"has the focus (round {runde})"
                terminal.terminate()
                terminal.wait()
                schrift = titelschrift_bis(display, foto, rahmen, titel, lambda w: w < 60)
                assert schrift < 60, \
                    f"the main window's title stays grey ({schrift}) once the other window " \
                    f"has closed (round {runde})"
            print("another window took the focus and gave it back on closing, three times: the"
                  " title bar followed each change")

        xdotool(display, "key", "ctrl+e")
        beendet_mit_null(spiel, "Ctrl+E", f"{ordner}/programm.log")
        print("Ctrl+E ended the program with exit code 0")


if __name__ == "__main__":
    main()
