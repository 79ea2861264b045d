#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page's figures against a bare Qt window for WebAssembly built with the same Qt and
options, both loaded from one server and measured in turn in a fresh headless Chromium each:

- the time from navigation to Qt's first frame (the first painted pixel of its canvas);
- the bytes the server sent for the page and everything it loaded (compressed);
- the CPU of the whole browser while the page is idle: 3 s after its first frame, and once
  more RUHE s (default 15) after it, when a focused field's cursor has stopped blinking;
- the CPU of the whole browser during a game at speed 10 (the game page only), against the
  desktop program's (program and X server) during the same game under Xvfb, and against the
  bare Qt window moving one block a row every 50 ms, as fast as the game's fastest step (what
  the browser and Qt for WebAssembly cost for such a picture, with no game behind it).

Reports only; it never fails on a figure.

    seite_messen.py BUILD_WEB DESKTOP_PROGRAMM
"""

import contextlib
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser as browsers  # noqa: E402

RUNS = int(os.environ.get("RUNS", "5"))
LEERLAUF = float(os.environ.get("LEERLAUF", "10"))
SPIEL = float(os.environ.get("SPIELZEIT", "10"))
RUHE = float(os.environ.get("RUHE", "15"))
TAKT = os.sysconf("SC_CLK_TCK")

# In every document, before the page's own scripts: the moment Qt's canvas first holds a
# painted pixel, in ms since navigation (performance.now()'s origin). Qt draws its windows into
# the canvas with putImageData, and the picture is on screen with the frame that follows; taken
# at the call, the moment does not wait for whatever the page runs after it.
ERSTES_BILD = r"""
(() => {
  const zeichnen = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...argumente) {
    zeichnen.apply(this, argumente);
    const c = this.canvas;
    // (Qt's canvases are the only ones, inside its screen's shadow root.)
    if (window.zfErstesBild === undefined && c.width > 0 && c.getRootNode() instanceof ShadowRoot) {
      const p = this.getImageData(c.width >> 1, c.height >> 1, 1, 1).data;
      if (p[3] !== 0) window.zfErstesBild = performance.now();
    }
  };
})();
"""


def cpu_ms(wurzel):
    """CPU time in ms of a process and all its descendants."""
    eltern = {}
    zeiten = {}
    for eintrag in os.listdir("/proc"):
        if not eintrag.isdigit():
            continue
        try:
            with open(f"/proc/{eintrag}/stat") as f:
                felder = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        eltern[int(eintrag)] = int(felder[1])
        zeiten[int(eintrag)] = int(felder[11]) + int(felder[12])
    summe = 0
    for pid, zeit in zeiten.items():
        p = pid
        while p > 1 and p != wurzel:
            p = eltern.get(p, 0)
        if p == wurzel:
            summe += zeit
    return summe * 1000.0 / TAKT


# The name of the widget that has Qt's focus, as the page gives it to Qt's input element.
FOKUS = """(() => {
  let e = document.activeElement;
  while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;
  return e ? e.getAttribute('aria-label') : null;
})()"""


def tasten_speed_10(b):
    """The settings dialog: Tab to its speed field, 10, Tab to OK (Enter in a field does not
    press it), Enter; then addition. Fails where no game began."""
    b.taste("Control+v")
    time.sleep(0.5)
    for _ in range(4):
        if b.auswerten(FOKUS) == "Fallgeschwindigkeit":
            break
        b.taste("Tab")
        time.sleep(0.1)
    else:
        raise RuntimeError("the settings dialog's speed field never had the focus")
    b.tippen("10")
    b.taste("Tab")
    b.taste("Enter")
    time.sleep(0.5)
    b.taste("Alt+a")
    browsers.warten_bis(lambda: "plus" in (b.auswerten(
        "document.getElementById('zifferfall-ansagen')?.textContent") or ""), 10,
        "the first task of the game")


@contextlib.contextmanager
def chromium():
    """A fresh headless Chromium that notes the moment of Qt's first frame (ERSTES_BILD)."""
    with tempfile.TemporaryDirectory(prefix="zifferfall-bench-",
                                     ignore_cleanup_errors=True) as arbeit, \
            open(os.devnull, "wb") as log:
        b = browsers.Chromium(arbeit, log)
        try:
            b.senden("Page.addScriptToEvaluateOnNewDocument", source=ERSTES_BILD)
            yield b
        finally:
            b.beenden()


def erstes_bild(b):
    """The first frame's moment, in ms since navigation, once it has come."""
    return browsers.warten_bis(lambda: b.auswerten("window.zfErstesBild ?? null"), 120,
                               "the first frame")


def cpu_in(pid, sekunden):
    """CPU time in ms of the process and its descendants over the next seconds."""
    c0 = cpu_ms(pid)
    time.sleep(sekunden)
    return cpu_ms(pid) - c0


def messen_seite(adresse, protokoll, spielen):
    with chromium() as b:
        groesse = os.path.getsize(protokoll)
        b.oeffnen(adresse)
        bild = erstes_bild(b)
        time.sleep(3)
        with open(protokoll) as f:
            f.seek(groesse)
            gesendet = sum(int(z.split()[1]) for z in f if z.strip())
        leerlauf = cpu_in(b.prozess.pid, LEERLAUF)
        # Once more at rest: bild is in ms since navigation, as performance.now() is.
        seit_bild = b.auswerten("performance.now()") - bild
        time.sleep(max(0.0, RUHE - seit_bild / 1000))
        ruhe = cpu_in(b.prozess.pid, LEERLAUF)
        ergebnis = {"bild_ms": bild, "bytes": gesendet, "leerlauf_ms": leerlauf,
                    "ruhe_ms": ruhe}
        if spielen:
            tasten_speed_10(b)
            time.sleep(1)
            ergebnis["spiel_ms"] = cpu_in(b.prozess.pid, SPIEL)
        return ergebnis


def messen_takt(adresse):
    """The whole browser's CPU while the bare Qt window moves its block (leer/#takt)."""
    with chromium() as b:
        b.oeffnen(adresse + "#takt")
        erstes_bild(b)
        time.sleep(4)
        return cpu_in(b.prozess.pid, SPIEL)


def messen_desktop(programm):
    """The desktop program under an Xvfb of its own with a window manager (which gives the
    settings dialog the focus as it opens), the same game typed through xdotool."""
    with tempfile.TemporaryDirectory(prefix="zifferfall-bench-") as arbeit:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", "1", "-screen", "0", "1280x1024x24",
                                 "-nolisten", "tcp"], stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL)
        anzeige = ":" + xvfb.stdout.readline().decode().strip()
        umgebung = dict(os.environ, DISPLAY=anzeige, QT_QPA_PLATFORM="xcb",
                        XDG_RUNTIME_DIR=arbeit, QT_ACCESSIBILITY="0")
        fensterverwalter = subprocess.Popen(["openbox"], env=umgebung,
                                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The program once the window manager runs: a window mapped while it starts up may
        # stay unmanaged and unseen.
        browsers.warten_bis(lambda: "window id" in subprocess.run(
            ["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=umgebung, capture_output=True,
            text=True).stdout, 30, "the window manager")
        spiel = subprocess.Popen([programm], env=umgebung, stderr=subprocess.DEVNULL)
        try:
            def fenster(name, *art):
                r = subprocess.run(["xdotool", "search", *art, "--name", name],
                                   env=umgebung, capture_output=True, text=True)
                return r.stdout.split()[:1]
            # (xdotool matches names regardless of case, and Qt's hidden leader window is
            # called "zifferfall".)
            kennung = browsers.warten_bis(lambda: fenster("^Zifferfall$", "--onlyvisible"), 30,
                                          "the desktop window")[0]
            time.sleep(1)

            def taste(*t):
                subprocess.run(["xdotool", "key", "--delay", "50", *t], env=umgebung,
                               check=True)
            # (The window may not be managed yet when it is first activated: once more then.)
            for versuch in range(3):
                subprocess.run(["xdotool", "windowactivate", "--sync", kennung], env=umgebung,
                               stderr=subprocess.DEVNULL)
                taste("ctrl+v")
                try:
                    browsers.warten_bis(lambda: fenster("^Voreinstellung$", "--onlyvisible"), 5,
                                        "the settings dialog")
                    break
                except AssertionError:
                    if versuch == 2:
                        raise
            time.sleep(0.5)
            taste("Tab", "Tab", "1", "0", "Tab", "Return")
            browsers.warten_bis(lambda: not fenster("^Voreinstellung$", "--onlyvisible"), 10,
                                "the settings dialog closed with speed 10")
            time.sleep(0.5)
            taste("alt+a")
            time.sleep(1)
            c0 = cpu_ms(spiel.pid) + cpu_ms(xvfb.pid)
            time.sleep(SPIEL)
            return cpu_ms(spiel.pid) + cpu_ms(xvfb.pid) - c0
        finally:
            spiel.terminate()
            spiel.wait(timeout=10)
            fensterverwalter.terminate()
            fensterverwalter.wait(timeout=10)
            xvfb.terminate()
            xvfb.wait(timeout=10)


def main():
    ausgabe, desktop = sys.argv[1:3]
    protokoll = os.path.join(tempfile.mkdtemp(prefix="zifferfall-bench-"), "protokoll")
    open(protokoll, "w").close()
    server = subprocess.Popen([os.path.join(os.path.dirname(__file__), "..", "cross", "web",
                                            "dienen.py"), ausgabe, "--port", "0",
                               "--protokoll", protokoll], stdout=subprocess.PIPE)
    basis = server.stdout.readline().decode().strip()
    try:
        messen_seite(basis + "leer/", protokoll, False)  # warm-up of the machine
        leer, seite, desktop_ms, takt_ms = [], [], [], []
        for i in range(RUNS):
            print(f"run {i + 1} of {RUNS} ...", file=sys.stderr)
            leer.append(messen_seite(basis + "leer/", protokoll, False))
            seite.append(messen_seite(basis + "site/", protokoll, True))
            desktop_ms.append(messen_desktop(desktop))
            takt_ms.append(messen_takt(basis + "leer/"))
    finally:
        server.terminate()
        shutil.rmtree(os.path.dirname(protokoll), ignore_errors=True)

    def m(liste, schluessel):
        werte = [e[schluessel] for e in liste]
        return statistics.median(werte), min(werte), max(werte)

    def zeile(name, ziel, a, b):
        verh = f"{a[0] / b[0]:.2f}×" if b and b[0] else "–"
        bs = f"{b[0]:.0f} ({b[1]:.0f}–{b[2]:.0f})" if b else "–"
        print(f"| {name:<42} | {ziel:<12} | {a[0]:.0f} ({a[1]:.0f}–{a[2]:.0f}) | {bs} | {verh} |")

    print(f"\n{time.strftime('%Y-%m-%d')}, {os.cpu_count()} cores, headless Chromium, "
          f"median of {RUNS} runs (spread)\n")
    print("| figure | target | Zifferfall page | baseline | ratio |")
    print("| --- | --- | --- | --- | --- |")
    zeile("first frame after navigation, ms (bare Qt)", "≤ 1.10×", m(seite, "bild_ms"),
          m(leer, "bild_ms"))
    zeile("bytes transferred, compressed (bare Qt)", "≤ 1.10×", m(seite, "bytes"),
          m(leer, "bytes"))
    zeile(f"browser CPU in {LEERLAUF:.0f} s idle, ms (bare Qt)", "0", m(seite, "leerlauf_ms"),
          m(leer, "leerlauf_ms"))
    zeile(f"the same, {RUHE:.0f} s after the first frame", "0", m(seite, "ruhe_ms"),
          m(leer, "ruhe_ms"))
    d = [{"d": x} for x in desktop_ms]
    zeile(f"CPU in {SPIEL:.0f} s of speed 10, ms (desktop)", "≤ 2.00×", m(seite, "spiel_ms"),
          m(d, "d"))
    t = [{"t": x} for x in takt_ms]
    zeile("the same (bare Qt moving a block every 50 ms)", "–", m(seite, "spiel_ms"),
          m(t, "t"))


if __name__ == "__main__":
    main()
