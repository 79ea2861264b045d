#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The web page's figures, each against a floor that this bench makes from the site's own files
and serves beside it from the same server, every visit in a fresh headless Chromium:

- the first frame after navigation (Chromium's first contentful paint), against the floor of a
  first frame: the page's HTML, CSS and fonts without its scripts (BUILD_WEB/boden/);
- ready to play: navigation until a task shows in the play field after one real click on
  "Addition", made as soon as the page has shown its first frame; against the same floor's
  first frame, and against the floor of a click (BUILD_WEB/boden-tipp/: the same floor with
  three lines of script that answer the click with a task, clicked alike), which shows what
  the browser itself takes from a first frame through the click to a task shown;
- the bytes the server sent for everything the first visit loads (brotli, as Chromium
  accepts it), fonts included;
- the whole browser's CPU in a game at speed 10, played (each task answered as it nears the
  bottom, so that the speed stays at 10), against the floor of play: the same HTML and CSS
  with a few lines of script that move one task down the field a row every 50 ms
  (BUILD_WEB/boden-spiel/), played alike; and against the desktop program's (program and X
  server) in the same game under Xvfb;
- idle, after load with no game running: the callbacks of timers, animation frames and posted
  messages that run, and the browser's CPU (the whole browser's, and its renderers' apart),
  against the floor of a first frame.

Reports only; it never fails on a figure. It fails where the page cannot be played: no task
after the click, the settings dialog never took speed 10, the program not waiting for input.

With --finger, the same in the touch layout, on a tablet on its side (1180 x 820 at two device
pixels to each, touch events, the click a tap), against floors laid out as the touch layout:
the page's own state after its script has run (the classes and sizes it sets, the footer in the
Info window) written into their HTML. The game is still typed on a keyboard, which the touch
layout takes as it is; the desktop program is left out.

    seite_messen.py BUILD_WEB DESKTOP_PROGRAMM [--finger]
"""

import contextlib
import os
import pathlib
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import browser as browsers  # noqa: E402

RUNS = int(os.environ.get("RUNS", "3"))
LEERLAUF = float(os.environ.get("LEERLAUF", "20"))
SPIEL = float(os.environ.get("SPIELZEIT", "10"))
# First visits of the page and of the floor of a first frame in each run: each is short, and
# its first frame varies by several ms from visit to visit.
BESUCHE = 5
# From navigation to the floor of play's game: the page has loaded and started by then.
NACH_DEM_BILD = 3.0
# From navigation to the idle measurement. Until about ten seconds after a first visit,
# Chromium's own browser and network processes still work (a few ms in each second, as much
# for the floor as for the page, and varying from visit to visit), which would hide the page's.
VOR_DEM_LEERLAUF = 12.0
TAKT = os.sysconf("SC_CLK_TCK")
FINGER = "--finger" in sys.argv[1:]
TABLET = (1180, 820, 2)
# The bytes target of a first visit.
BYTES_ZIEL = 65536

# In every document, before the page's own scripts:
# - every callback of a timer, an animation frame or a posted message is counted as it runs
#   (zfRueckrufe), so that a timer set before an idle window still shows in it;
# - the moment a task first shows in the play field (zfAufgabe, ms since navigation, and the
#   promise zfAufgabeGezeigt of it): the animation frame that follows the cell's change, the
#   frame that shows it.
BEOBACHTER = r"""
(() => {
  const zaehler = window.zfRueckrufe = { zeitgeber: 0, bilder: 0, nachrichten: 0 };
  const gezaehlt = (art, f) => typeof f !== "function" ? f : function (...a) {
    zaehler[art]++;
    return f.apply(this, a);
  };
  const bild = window.requestAnimationFrame.bind(window);
  for (const name of ["setTimeout", "setInterval"]) {
    const original = window[name];
    window[name] = function (f, ...rest) {
      return original.call(this, gezaehlt("zeitgeber", f), ...rest);
    };
  }
  window.requestAnimationFrame = f => bild(gezaehlt("bilder", f));
  // Messages through a channel (a turn of the event loop without a timer's delay), counted as
  // they are posted.
  const senden = MessagePort.prototype.postMessage;
  MessagePort.prototype.postMessage = function (...a) {
    zaehler.nachrichten++;
    return senden.apply(this, a);
  };

  const aufgabe = /\d+ [-+x:] \d+/;
  let gezeigt;
  window.zfAufgabeGezeigt = new Promise(r => { gezeigt = r; });
  const beobachter = new MutationObserver(eintraege => {
    for (const e of eintraege) {
      const zelle = e.target.nodeType === Node.ELEMENT_NODE ? e.target : e.target.parentElement;
      if (zelle && /^z\d-\d+$/.test(zelle.id) && aufgabe.test(zelle.textContent)) {
        beobachter.disconnect();
        bild(() => {
          window.zfAufgabe = performance.now();
          gezeigt(window.zfAufgabe);
        });
        return;
      }
    }
  });
  beobachter.observe(document, { childList: true, characterData: true, subtree: true });
  // The moment of the first click, for where a start's time went.
  addEventListener("click", e => { window.zfKlick ??= e.timeStamp; }, { capture: true });
})();
"""

# The floor of play's script: one task moving down the fourth column a row every 50 ms, as a
# block falls at speed 10, from the top again after the last row; the field yellow as in a game.
TAKT_SKRIPT = """\
"use strict";
// The floor of play: one task moving down the play field a row every 50 ms.
document.getElementById("feld").style.color = "rgb(255, 255, 0)";
let zeile = 0;
setInterval(() => {
  document.getElementById(`z3-${zeile}`).textContent = "    ";
  zeile = (zeile + 1) % 22;
  document.getElementById(`z3-${zeile}`).textContent = " 27 + 14";
}, 50);
"""

# The floor of a click's script: a click on "Addition" shows a task in the play field.
TIPP_SKRIPT = """\
"use strict";
// The floor of a click: a click on "Addition" shows a task.
document.getElementById("ra0").addEventListener("click", () => {
  document.getElementById("z3-0").textContent = " 27 + 14";
});
"""


def boeden_anlegen(ausgabe, finger=None):
    """The floors beside the site, from its index.html, CSS, fonts and icon: boden/ without the
    scripts, boden-spiel/ and boden-tipp/ with the floor of play's or of a click's script in
    their place. Each file with
    the site's brotli and gzip copies, so that the floor is served as the page is. With finger
    (what fingerzustand read), laid out as the touch layout."""
    site = os.path.join(ausgabe, "site")
    with open(os.path.join(site, "index.html"), encoding="utf-8") as f:
        seite = f.read()
    if finger:
        seite = als_fingerlayout(seite, finger)
    skripte = re.compile(r"[ \t]*<script\b[^>]*>.*?</script>[ \t]*\n?", re.S)
    if not skripte.search(seite):
        raise SystemExit("bench-web: the site's index.html has no script")
    ohne = skripte.sub("", seite)
    if "<script" in ohne:
        raise SystemExit("bench-web: a script of the site's index.html was left in the floor")
    def mit(datei):
        return ohne.replace("</body>", f'<script src="{datei}"></script>\n</body>')
    for name, html, skript in (("boden", ohne, None), ("boden-spiel", mit("takt.js"), TAKT_SKRIPT),
                               ("boden-tipp", mit("tipp.js"), TIPP_SKRIPT)):
        ordner = os.path.join(ausgabe, name)
        shutil.rmtree(ordner, ignore_errors=True)
        os.makedirs(ordner)
        for datei in os.listdir(site):
            if re.search(r"\.(css|woff2|png)(\.br|\.gz)?$", datei):
                shutil.copy2(os.path.join(site, datei), ordner)
        dateien = {"index.html": html}
        if skript:
            dateien[{"boden-spiel": "takt.js", "boden-tipp": "tipp.js"}[name]] = skript
        for datei, text in dateien.items():
            pfad = os.path.join(ordner, datei)
            with open(pfad, "w", encoding="utf-8") as f:
                f.write(text)
            subprocess.run(["brotli", "-f", "-q", "11", "-o", pfad + ".br", pfad], check=True)
            subprocess.run(["gzip", "-f", "-n", "-9", "-k", pfad], check=True)


def als_fingerlayout(seite, finger):
    """The page's HTML with what its script does for the touch layout written in: the root's
    classes and unit, the frame's and the play field's sizes, the footer in the Info window."""
    # (Style attributes, which the page's policy would refuse: its script sets the same through
    # the style sheets' object model, which the policy allows.)
    seite = seite.replace("style-src 'self'", "style-src 'self' 'unsafe-inline'", 1)
    seite = seite.replace('<html lang="de">',
                          f'<html lang="de" class="{finger["klasse"]}" style="{finger["stil"]}">')
    for kennung in ("rahmen", "feld"):
        seite = seite.replace(f'id="{kennung}"', f'id="{kennung}" style="{finger[kennung]}"', 1)
    fuss = re.search(r"<footer\b.*?</footer>\n", seite, re.S)
    seite = seite.replace(fuss.group(0), "")
    info = seite.index('<button type="button" id="ok2">')
    seite = seite[:info] + fuss.group(0) + seite[info:]
    if seite.count("--e") != 1 or "--schrift" not in seite or "<footer" not in seite or \
            "'unsafe-inline'" not in seite:
        raise SystemExit("bench-web: the touch layout's state not written into the floor")
    return seite


def fingerzustand(adresse):
    """What the page's script sets for the touch layout on the tablet."""
    with chromium() as b:
        navigieren(b, adresse)
        warten(lambda: b.auswerten("document.documentElement.classList.contains('finger') && "
                                   "!!document.getElementById('feld').style"
                                   ".getPropertyValue('--schrift')"), 30, "the touch layout")
        return b.auswerten("({klasse: document.documentElement.className, "
                           "stil: document.documentElement.getAttribute('style'), "
                           "rahmen: document.getElementById('rahmen').getAttribute('style'), "
                           "feld: document.getElementById('feld').getAttribute('style')})")


def prozessbaum(wurzel):
    """The process and all its descendants, by pid."""
    eltern = {}
    for eintrag in os.listdir("/proc"):
        if not eintrag.isdigit():
            continue
        try:
            with open(f"/proc/{eintrag}/stat") as f:
                eltern[int(eintrag)] = int(f.read().rsplit(")", 1)[1].split()[1])
        except OSError:
            continue
    baum = set()
    for pid in eltern:
        p = pid
        while p > 1 and p != wurzel:
            p = eltern.get(p, 0)
        if p == wurzel:
            baum.add(pid)
    return baum


def laufzeit(pid):
    """A process's CPU time in ms: (the sum of its live threads' run time, as the scheduler
    keeps it to the microsecond, or None where the kernel does not give it; its whole time in
    clock ticks, with the threads that have ended)."""
    try:
        with open(f"/proc/{pid}/stat") as f:
            felder = f.read().rsplit(")", 1)[1].split()
    except OSError:
        return None, 0.0
    ticks = (int(felder[11]) + int(felder[12])) * 1000.0 / TAKT
    fein = 0.0
    try:
        for tid in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{tid}/sched") as f:
                zeile = next(z for z in f if z.startswith("se.sum_exec_runtime"))
            fein += float(zeile.split(":")[1])
    except (OSError, StopIteration, ValueError):
        fein = None
    return fein, ticks


def cpu_schnappschuss(wurzel):
    """The CPU times of the process and its descendants now: {pid: laufzeit(pid)}."""
    return {pid: laufzeit(pid) for pid in prozessbaum(wurzel)}


def cpu_seit(vorher, wurzel, welche=lambda pid: True):
    """CPU time in ms of the process and its descendants (those of them welche(pid) takes) since
    the snapshot vorher. Each process counts by its threads' microseconds; by its clock ticks
    where the kernel gives no microseconds, or where threads that ended since took more than two
    ticks."""
    summe = 0.0
    for pid, (fein, ticks) in cpu_schnappschuss(wurzel).items():
        if not welche(pid):
            continue
        fein0, ticks0 = vorher.get(pid, (0.0, 0.0))
        grob = ticks - ticks0
        if fein is None or fein0 is None or grob - (fein - fein0) > 2000.0 / TAKT:
            summe += grob
        else:
            summe += fein - fein0
    return summe


def renderer(pid):
    """Whether the process is one of Chromium's renderers, where a page's own scripts, style
    and layout run (only a renderer's command line names its renderer client)."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            return b"--renderer-client-id=" in f.read()
    except OSError:
        return False


def warten(pruefe, sekunden, was, abstand=0.005):
    """pruefe()'s first true value, asked every few ms; fails after the given time."""
    ende = time.monotonic() + sekunden
    while True:
        if ergebnis := pruefe():
            return ergebnis
        if time.monotonic() > ende:
            raise RuntimeError(f"timed out after {sekunden} s: {was}")
        time.sleep(abstand)


@contextlib.contextmanager
def chromium():
    """A fresh headless Chromium with BEOBACHTER in every document."""
    with tempfile.TemporaryDirectory(prefix="zifferfall-bench-",
                                     ignore_cleanup_errors=True) as arbeit, \
            open(os.devnull, "wb") as log:
        b = browsers.Chromium(arbeit, log)
        try:
            if FINGER:
                b.geraet(*TABLET, beruehrung=True)
            b.senden("Page.addScriptToEvaluateOnNewDocument", source=BEOBACHTER)
            yield b
        finally:
            b.beenden()


# Once the first contentful paint has come: its moment, in ms since navigation, and the middle
# of an element on screen (AUSWAHL), so that a click can follow at once.
BILD_ABWARTEN = """new Promise(fertig => {
  const melden = e => {
    const r = document.querySelector(AUSWAHL).getBoundingClientRect();
    fertig([e.startTime, r.x + r.width / 2, r.y + r.height / 2]);
  };
  const bild = () => performance.getEntriesByName('first-contentful-paint')[0];
  if (bild())
    return melden(bild());
  new PerformanceObserver(() => { if (bild()) melden(bild()); }).observe({ type: 'paint' });
})"""


def navigieren(b, adresse):
    """Navigation to the page, without waiting for it to load (erstes_bild waits for what is
    measured)."""
    b.senden("Page.navigate", url=adresse)


def erstes_bild(b, adresse, auswahl="#ra0"):
    """The first contentful paint of the page at adresse, in ms since navigation, and the
    middle of the element auswahl (by default "Addition") at that moment."""
    warten(lambda: b.auswerten(f"location.href === {adresse!r} && 'zfRueckrufe' in window"), 30,
           "the new page")
    return b.auswerten(BILD_ABWARTEN.replace("AUSWAHL", repr(auswahl)))


def mitte(b, auswahl):
    """The middle of an element on screen, for a click."""
    x, y = b.auswerten(f"(() => {{ const r = document.querySelector({auswahl!r})"
                       ".getBoundingClientRect();"
                       " return [r.x + r.width / 2, r.y + r.height / 2]; })()")
    return x, y


def klicken(b, x, y):
    """A real click of the left button: pressed and released there, without the move before it
    (which Chromium hands on only with the next frame); in the touch layout a tap."""
    if FINGER:
        b.senden("Input.dispatchTouchEvent", type="touchStart",
                 touchPoints=[{"x": x, "y": y, "id": 1}])
        b.senden("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
        return
    for art, knoepfe in (("mousePressed", 1), ("mouseReleased", 0)):
        b.senden("Input.dispatchMouseEvent", type=art, x=x, y=y, button="left",
                 buttons=knoepfe, clickCount=1)


def cpu_in(pid, sekunden, nebenher=None):
    """CPU time in ms of the process and its descendants over the next seconds; nebenher(ende),
    if given, runs meanwhile until the monotonic moment ende."""
    c0 = cpu_schnappschuss(pid)
    ende = time.monotonic() + sekunden
    if nebenher:
        nebenher(ende)
    time.sleep(max(0.0, ende - time.monotonic()))
    return cpu_seit(c0, pid)


def gesendet_seit(protokoll, stelle):
    """The server's answers since that place in its log: {path: bytes}."""
    with open(protokoll) as f:
        f.seek(stelle)
        dateien = {}
        for z in f:
            if z.strip():
                pfad, groesse = z.split()
                dateien[pfad] = dateien.get(pfad, 0) + int(groesse)
    return dateien


# The task falling in the play field, as a player reads it: its cell's id and its text.
FALLEND = r"""(() => {
  for (const z of document.querySelectorAll('[id^="z"][role="gridcell"]')) {
    const m = /(\d+) ([-+x:]) (\d+)/.exec(z.textContent);
    if (m) return [z.id, +m[1], m[2], +m[3]];
  }
  return null;
})()"""


def spielen(b, ende, ab_zeile=12):
    """Plays until the monotonic moment ende: every 100 ms reads the falling task, and once it
    has reached ab_zeile types its result into the answer field (after selecting what is
    there), once for each block. On the floor of play, which ignores answers, the same."""
    beantwortet = None
    while time.monotonic() < ende:
        fallend = b.auswerten(FALLEND)
        if fallend:
            kennung, a, zeichen, z = fallend
            spalte, zeile = (int(t) for t in kennung[1:].split("-"))
            block = (spalte, a, zeichen, z)
            if beantwortet and beantwortet[0] == block and zeile < beantwortet[1]:
                beantwortet = None  # the same task again, in a new block from the top
            if zeile >= ab_zeile and (not beantwortet or beantwortet[0] != block):
                ergebnis = {"+": a + z, "-": a - z, "x": a * z, ":": a // z if z else 0}[zeichen]
                b.taste("Control+a")
                b.tippen(str(ergebnis))
                beantwortet = (block, zeile)
        time.sleep(max(0.0, min(0.1, ende - time.monotonic())))


def aktiv(b):
    return b.auswerten("document.activeElement?.id ?? null")


def geschwindigkeit_10(b):
    """Speed 10 as a player sets it: Ctrl+V, Tab to the speed field, 10, a click on OK; then
    Alt+A starts an addition game. Fails where the dialog did not take 10 or no task came."""
    b.taste("Control+v")
    warten(lambda: b.auswerten("!document.getElementById('voreinstellung').hidden"), 10,
           "the settings dialog", 0.05)
    for _ in range(4):
        if aktiv(b) == "tempo":
            break
        b.taste("Tab")
    else:
        raise RuntimeError("the settings dialog's speed field never had the focus")
    b.tippen("10")
    klicken(b, *mitte(b, "#ok3"))
    warten(lambda: b.auswerten("document.getElementById('voreinstellung').hidden"), 10,
           "the settings dialog closed", 0.05)
    b.taste("Alt+a")
    warten(lambda: b.auswerten("window.zfAufgabe ?? null"), 10, "the first task of the game",
           0.05)
    tempo = b.auswerten("document.getElementById('l9').textContent.trim()")
    if tempo != "10":
        raise RuntimeError(f"the game runs at speed {tempo!r}, not 10")
    if aktiv(b) != "loesung":
        raise RuntimeError("the answer field does not have the focus in the game")


def rueckrufe(b):
    """Callbacks run so far (timers, animation frames, messages) and animations running now."""
    return b.auswerten("[zfRueckrufe.zeitgeber + zfRueckrufe.bilder + zfRueckrufe.nachrichten,"
                       " document.getAnimations().length]")


def leerlauf(b):
    """Callbacks, the whole browser's CPU and its renderers' in LEERLAUF s without a game, from
    VOR_DEM_LEERLAUF s after navigation."""
    time.sleep(max(0.0, VOR_DEM_LEERLAUF - b.auswerten("performance.now()") / 1000))
    r0, _ = rueckrufe(b)
    c0 = cpu_schnappschuss(b.prozess.pid)
    time.sleep(LEERLAUF)
    cpu = cpu_seit(c0, b.prozess.pid), cpu_seit(c0, b.prozess.pid, renderer)
    r1, animationen = rueckrufe(b)
    return cpu, r1 - r0 + animationen


def messen_boden(adresse, protokoll, mit_leerlauf):
    """The floor of a first frame: its first frame, its bytes, and where asked its idle."""
    with chromium() as b:
        stelle = os.path.getsize(protokoll)
        navigieren(b, adresse)
        ergebnis = {"bild_ms": erstes_bild(b, adresse)[0]}
        warten(lambda: b.auswerten("document.readyState === 'complete'"), 30, "the page loaded")
        if mit_leerlauf:
            (ergebnis["leerlauf_ms"], ergebnis["leerlauf_seite_ms"]), ergebnis["rueckrufe"] = \
                leerlauf(b)
        else:
            time.sleep(1)
        ergebnis["bytes"] = sum(gesendet_seit(protokoll, stelle).values())
        return ergebnis


def messen_erster_besuch(adresse, protokoll):
    """The page's first visit: its first frame, one click on "Addition" as soon as that has
    come, the moment a task shows; the bytes of everything it loaded."""
    with chromium() as b:
        stelle = os.path.getsize(protokoll)
        navigieren(b, adresse)
        bild, x, y = erstes_bild(b, adresse)
        klicken(b, x, y)
        # (Awaited in the page: asking again and again would take the page's time.)
        bereit = b.auswerten("zfAufgabeGezeigt")
        warten(lambda: b.auswerten("document.readyState === 'complete'"), 30, "the page loaded")
        time.sleep(1)
        dateien = gesendet_seit(protokoll, stelle)
        # When the click came and each file had arrived, ms since navigation.
        verlauf = b.auswerten("[['click', zfKlick], ...performance.getEntriesByType('resource')"
                              ".map(e => [new URL(e.name).pathname, e.responseEnd])]")
        return {"bild_ms": bild, "bereit_ms": bereit, "bytes": sum(dateien.values()),
                "dateien": dateien, "verlauf": verlauf}


def messen_spiel(adresse):
    """The page after load: its idle (the program waiting for input, no game), then a game at
    speed 10, played."""
    with chromium() as b:
        navigieren(b, adresse)
        erstes_bild(b, adresse)
        warten(lambda: b.auswerten("zifferfall.wecker !== null"), 30,
               "the program waiting for input", 0.05)
        cpu, rufe = leerlauf(b)
        if b.auswerten(FALLEND) or not b.auswerten("zifferfall.wecker !== null"):
            raise RuntimeError("the page did not wait for input while it was idle")
        geschwindigkeit_10(b)
        spielen(b, time.monotonic() + 1)
        spiel = cpu_in(b.prozess.pid, SPIEL, lambda ende: spielen(b, ende))
        tempo = b.auswerten("document.getElementById('l9').textContent.trim()")
        if tempo != "10":
            raise RuntimeError(f"the game's speed fell to {tempo}")
        return {"leerlauf_ms": cpu[0], "leerlauf_seite_ms": cpu[1], "rueckrufe": rufe,
                "spiel_ms": spiel}


def messen_takt(adresse):
    """The floor of play: its task moving, the answer field focused by a click, played as the
    game is."""
    with chromium() as b:
        navigieren(b, adresse)
        erstes_bild(b, adresse)
        time.sleep(max(0.0, NACH_DEM_BILD - b.auswerten("performance.now()") / 1000))
        klicken(b, *mitte(b, "#loesung"))
        if aktiv(b) != "loesung":
            raise RuntimeError("the floor of play's answer field did not take the focus")
        spielen(b, time.monotonic() + 1)
        return cpu_in(b.prozess.pid, SPIEL, lambda ende: spielen(b, ende))


def messen_desktop(programm):
    """The desktop program under an Xvfb of its own with a window manager (which gives the
    settings dialog the focus as it opens), the same game typed through xdotool; its tasks
    are not answered (the bench cannot read them), so its speed falls as blocks land."""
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
            c0 = cpu_schnappschuss(spiel.pid), cpu_schnappschuss(xvfb.pid)
            time.sleep(SPIEL)
            return cpu_seit(c0[0], spiel.pid) + cpu_seit(c0[1], xvfb.pid)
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
    seite, boden, takt = basis + "site/", basis + "boden/", basis + "boden-spiel/"
    tipp = basis + "boden-tipp/"
    # The page in one file, opened from disk as a double click opens it.
    eine = pathlib.Path(os.path.abspath(ausgabe), "zifferfall.html").as_uri()
    beginn = time.monotonic()
    try:
        boeden_anlegen(ausgabe, fingerzustand(seite) if FINGER else None)
        # A warm-up of the machine and the server, not counted.
        messen_boden(boden, protokoll, False)
        messen_erster_besuch(seite, protokoll)
        b, e, s, t, d, f, k = [], [], [], [], [], [], []
        for i in range(RUNS):
            print(f"run {i + 1} of {RUNS} ...", file=sys.stderr)
            # First visits, the floor's and the page's in turn; the first of the floor's
            # measures its idle too.
            for j in range(BESUCHE):
                b.append(messen_boden(boden, protokoll, j == 0))
                e.append(messen_erster_besuch(seite, protokoll))
                k.append(messen_erster_besuch(tipp, protokoll))
                f.append(messen_erster_besuch(eine, protokoll))
            s.append(messen_spiel(seite))
            t.append({"spiel_ms": messen_takt(takt)})
            if not FINGER:
                d.append({"spiel_ms": messen_desktop(desktop)})
    finally:
        server.terminate()
        shutil.rmtree(os.path.dirname(protokoll), ignore_errors=True)

    def m(liste, schluessel):
        werte = [x[schluessel] for x in liste if schluessel in x]
        return statistics.median(werte), min(werte), max(werte)

    def zahl(w):
        # (Tenths where a figure is small, as the idle CPU is.)
        return (f"{w:,.1f}" if abs(w) < 100 and w != round(w) else f"{w:,.0f}").replace(",", " ")

    def wert(w):
        return f"{zahl(w[0])} ({zahl(w[1])}–{zahl(w[2])})"

    def zeile(name, ziel, a, basis, grenze=None, erreicht=None):
        """One figure: the page's median and spread, its baseline's, the ratio, and whether
        the target is met (the ratio of the medians at most grenze, or as erreicht says)."""
        verh = a[0] / basis[0] if basis and basis[0] else None
        if grenze is not None and verh is not None:
            erreicht = verh <= grenze
        print(f"| {name} | {ziel} | {wert(a)} | {wert(basis) if basis else '–'} | "
              f"{f'{verh:.2f}×' if verh is not None else '–'} | "
              f"{'–' if erreicht is None else 'yes' if erreicht else 'no'} |")

    lage = (f"the touch layout, a tablet of {TABLET[0]} x {TABLET[1]} by touch" if FINGER
            else "the mouse layout")
    print(f"\n{lage}: {time.strftime('%Y-%m-%d')}, {os.cpu_count()} cores, headless Chromium, "
          "median "
          f"(lowest–highest) of {RUNS} runs ({RUNS * BESUCHE} first visits each), the page and "
          f"its baseline alternating; {time.monotonic() - beginn:.0f} s\n")
    print("| figure | target | page | baseline | ratio | met |")
    print("| --- | --- | --- | --- | --- | --- |")
    zeile("first frame after navigation, ms (static floor's)", "≤ 1.25×", m(e, "bild_ms"),
          m(b, "bild_ms"), grenze=1.25)
    zeile("ready to play: a task after a click on Addition, ms from navigation "
          "(static floor's first frame)", "≤ 2.00×", m(e, "bereit_ms"), m(b, "bild_ms"),
          grenze=2.0)
    zeile("the same on the floor of a click, ms (static floor's first frame)", "–",
          m(k, "bereit_ms"), m(b, "bild_ms"))
    zeile("ready to play, ms (the floor of a click's)", "–", m(e, "bereit_ms"), m(k, "bereit_ms"))
    zeile("bytes of the first visit, brotli (static floor's)", f"≤ {zahl(BYTES_ZIEL)}",
          m(e, "bytes"), m(b, "bytes"), erreicht=m(e, "bytes")[0] <= BYTES_ZIEL)
    zeile("zifferfall.html from file://: first frame, ms (the site's over HTTP)", "–",
          m(f, "bild_ms"), m(e, "bild_ms"))
    zeile("zifferfall.html from file://: ready to play, ms (the site's over HTTP)", "–",
          m(f, "bereit_ms"), m(e, "bereit_ms"))
    zeile(f"browser CPU in {SPIEL:.0f} s of a game at speed 10, ms (floor of play's)", "≤ 1.25×",
          m(s, "spiel_ms"), m(t, "spiel_ms"), grenze=1.25)
    if d:
        zeile(f"the same, ms (desktop program and X server, {SPIEL:.0f} s at speed 10)", "–",
              m(s, "spiel_ms"), m(d, "spiel_ms"))
    zeile(f"timer, frame and message callbacks in {LEERLAUF:.0f} s idle (static floor's)", "0",
          m(s, "rueckrufe"), m(b, "rueckrufe"), erreicht=m(s, "rueckrufe")[2] == 0)
    zeile(f"browser CPU in {LEERLAUF:.0f} s idle, ms (static floor's)", "≤ 1.10×",
          m(s, "leerlauf_ms"), m(b, "leerlauf_ms"), grenze=1.10)
    zeile("the same, the renderers only (where the page's own work runs), ms", "–",
          m(s, "leerlauf_seite_ms"), m(b, "leerlauf_seite_ms"))
    print("\nready to play, ms since navigation (last run): first frame "
          f"{e[-1]['bild_ms']:.0f}, " + ", ".join(
              f"{name} {zeit:.0f}" for name, zeit in sorted(e[-1]["verlauf"], key=lambda x: x[1]))
          + f", a task shown {e[-1]['bereit_ms']:.0f}")
    dateien = e[-1]["dateien"]
    print("\nbytes of the first visit by file, as sent (last run): " + ", ".join(
        f"{p} {zahl(n)}" for p, n in sorted(dateien.items(), key=lambda x: -x[1])))


if __name__ == "__main__":
    main()
