# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The three browser engines the web page is tested in, each driven through the protocol it
speaks itself, with the same few operations: open a page, run a script in it, press keys, click
and drag as a user does (real input events, through the browser's input pipeline), and take a
screenshot. Chromium also stands in for a tablet or a phone: it touches as a finger does,
inserts text as a virtual keyboard does, and gives its accessibility tree.

    Chromium   the DevTools protocol (CDP), headless
    Firefox    WebDriver BiDi, headless
    WebKitGTK  WebDriver (WebKitWebDriver and MiniBrowser), on an X display
"""

import base64
import json
import os
import socket
import subprocess
import sys
import time
import urllib.error
import urllib.request

import websocket  # python3-websocket

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "werkzeuge"))
from bildschirm import warte  # noqa: E402

# WebDriver's codes of the keys that are not text.
TASTEN = {"Alt": "\ue00a", "Control": "\ue009", "Shift": "\ue008", "Enter": "\ue006",
          "Escape": "\ue00c", "Tab": "\ue004", "Backspace": "\ue003", "Insert": "\ue016"}
# Their Windows virtual key codes, which Chromium's key events carry.
VK = {"Alt": 18, "Control": 17, "Meta": 91, "Shift": 16, "Enter": 13, "Escape": 27, "Tab": 9,
      "Backspace": 8, "Insert": 45}
MODIFIKATOREN = {"Alt": 1, "Control": 2, "Meta": 4, "Shift": 8}


def freier_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def warten_bis(pruefe, sekunden, was):
    return warte(pruefe, sekunden, f"timed out after {sekunden} s: {was}")


def tastenfolge(kombination):
    """'Alt+a' -> (['Alt'], 'a')."""
    teile = kombination.split("+")
    return teile[:-1], teile[-1]


class Browser:
    name = "?"

    def auswerten(self, ausdruck):
        """The value of a JavaScript expression (a promise is awaited), through JSON."""
        return json.loads(self._auswerten(
            f"Promise.resolve({ausdruck}).then(w => JSON.stringify(w ?? null))"))

    def tippen(self, text):
        for zeichen in text:
            self.taste(zeichen)

    def einfuegen(self):
        """The browser's own paste of the clipboard into the focused field, as plain text: with
        Ctrl+Shift+V, which pastes so in all three (Ctrl+V is the page's shortcut for the
        settings, and WebKitGTK has no Shift+Insert)."""
        self.taste("Control+Shift+v")

    def beenden(self):
        pass

    def _befehl(self, methode, fehler, parameter):
        """One command over the browser's WebSocket (DevTools protocol or WebDriver BiDi): its
        result, or what fehler finds in a failed answer, raised."""
        self.naechste += 1
        kennung = self.naechste
        self.ws.send(json.dumps({"id": kennung, "method": methode, "params": parameter}))
        while True:
            antwort = json.loads(self.ws.recv())
            if antwort.get("id") == kennung:
                if (meldung := fehler(antwort)) is not None:
                    raise RuntimeError(f"{methode}: {meldung}")
                return antwort["result"]


class Chromium(Browser):
    name = "chromium"

    def __init__(self, arbeit, log, breite=1024, hoehe=768, schalter=(), app=None):
        """schalter: more of Chromium's command-line switches. With app, the page at that
        address in a window of its own on the X display, as a web app installed on a home screen
        opens: without the browser's bars."""
        port = freier_port()
        befehl = ["chromium", "--headless=new", f"--remote-debugging-port={port}", *schalter,
                  "--remote-allow-origins=*", f"--user-data-dir={arbeit}/chromium",
                  "--no-first-run", "--no-default-browser-check", "--disable-gpu",
                  "--disable-background-networking", "--disable-component-update",
                  "--disable-sync", "--force-device-scale-factor=1",
                  f"--window-size={breite},{hoehe}", "about:blank"]
        if app:
            befehl[1] = "--class=zifferfall-app"
            befehl[-1] = f"--app={app}"
        # Chromium's sandbox refuses to start as root; a user's Chromium keeps it. (In a window,
        # --test-type keeps the bar that would warn of it away.)
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            befehl[1:1] = ["--no-sandbox"] + ["--test-type"] * bool(app)
        self.prozess = subprocess.Popen(befehl, stdout=log, stderr=log)

        def seite():
            try:
                with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list", timeout=2) as a:
                    for ziel in json.load(a):
                        if ziel["type"] == "page":
                            return ziel["webSocketDebuggerUrl"]
            except OSError:
                return None
        adresse = warten_bis(seite, 60, "Chromium's DevTools endpoint")
        self.ws = websocket.create_connection(adresse, timeout=60, suppress_origin=True)
        self.naechste = 0
        self.senden("Page.enable")
        if not app:
            self.geraet(breite, hoehe)

    def geraet(self, breite, hoehe, skala=1, beruehrung=False):
        """The view of a screen breite x hoehe CSS pixels with skala device pixels to each;
        with beruehrung, a mobile device's touch screen (and no mouse), as on a tablet or a
        phone."""
        self.senden("Emulation.setDeviceMetricsOverride", width=breite, height=hoehe,
                    deviceScaleFactor=skala, mobile=beruehrung)
        self.senden("Emulation.setTouchEmulationEnabled", enabled=beruehrung, maxTouchPoints=5)

    def senden(self, methode, **parameter):
        return self._befehl(methode, lambda antwort: antwort.get("error"), parameter)

    def oeffnen(self, adresse):
        kennung = self.senden("Page.navigate", url=adresse)["loaderId"]
        # (Page.navigate answers once the document is on its way, not when it has loaded.)
        warten_bis(lambda: self._auswerten(
            f"document.readyState === 'complete' && {json.dumps(kennung)}") == kennung
            if self._ladevorgang() == kennung else False, 60, f"{adresse} loaded")

    def _ladevorgang(self):
        return self.senden("Page.getFrameTree")["frameTree"]["frame"]["loaderId"]

    def _auswerten(self, ausdruck):
        ergebnis = self.senden("Runtime.evaluate", expression=ausdruck, awaitPromise=True,
                               returnByValue=True)
        if "exceptionDetails" in ergebnis:
            raise RuntimeError(f"script failed: {ergebnis['exceptionDetails']}")
        return ergebnis["result"]["value"]

    def taste(self, kombination):
        mods, taste = tastenfolge(kombination)
        bits = sum(MODIFIKATOREN[m] for m in mods)
        if len(taste) == 1:
            code = ("Digit" + taste) if taste.isdigit() else "Key" + taste.upper()
            vk = ord(taste.upper())
            text = taste if bits in (0, 8) else ""
        else:
            code, vk, text = taste, VK[taste], ("\r" if taste == "Enter" else "")
        for m in mods:
            self.senden("Input.dispatchKeyEvent", type="rawKeyDown", key=m, code=m + "Left",
                        windowsVirtualKeyCode=VK[m], modifiers=bits)
        self.senden("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown",
                    key=taste, code=code, windowsVirtualKeyCode=vk, text=text,
                    unmodifiedText=text, modifiers=bits)
        self.senden("Input.dispatchKeyEvent", type="keyUp", key=taste, code=code,
                    windowsVirtualKeyCode=vk, modifiers=bits)
        for m in reversed(mods):
            self.senden("Input.dispatchKeyEvent", type="keyUp", key=m, code=m + "Left",
                        windowsVirtualKeyCode=VK[m], modifiers=0)

    def klicken(self, x, y):
        self.ziehen([(x, y)])

    def ziehen(self, punkte):
        """The left mouse button pressed at the first point, moved through the others with it
        held, and released at the last."""
        x, y = punkte[0]
        self.senden("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.senden("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
                    buttons=1, clickCount=1)
        for x, y in punkte[1:]:
            self.senden("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y,
                        button="left", buttons=1)
        self.senden("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left",
                    buttons=0, clickCount=1)

    def beruehren(self, x, y):
        """A tap of one finger."""
        self.wischen([(x, y)])

    def wischen(self, punkte):
        """One finger put down at the first point, moved through the others a frame apart, and
        lifted where it came to rest: a finger lifted in motion flings, and Chromium takes
        the next tap to stop the fling, not as a tap."""
        x, y = punkte[0]
        self.senden("Input.dispatchTouchEvent", type="touchStart",
                    touchPoints=[{"x": x, "y": y, "id": 1}])
        if len(punkte) > 1:
            for x, y in punkte[1:] + punkte[-1:]:
                time.sleep(0.016)
                self.senden("Input.dispatchTouchEvent", type="touchMove",
                            touchPoints=[{"x": x, "y": y, "id": 1}])
            time.sleep(0.1)
        self.senden("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])

    def text_eingeben(self, text):
        """Text inserted into the focused field at once, as a virtual keyboard or an input
        method commits it: no key events."""
        self.senden("Input.insertText", text=text)

    def foto(self):
        return base64.b64decode(self.senden("Page.captureScreenshot", format="png")["data"])

    def zugangsbaum(self, tiefe=False):
        """Chromium's accessibility tree of the page, as a screen reader walks it: (role, name)
        of every node that is not ignored, in the tree's order (an ignored node's children take
        its place); with tiefe, (role, name, depth), the depth counted in nodes not ignored."""
        knoten = self.senden("Accessibility.getFullAXTree")["nodes"]
        nach_id = {k["nodeId"]: k for k in knoten}
        liste = []

        def gehen(k, ebene):
            if not k.get("ignored"):
                eintrag = (k.get("role", {}).get("value"), k.get("name", {}).get("value"))
                liste.append(eintrag + (ebene,) if tiefe else eintrag)
                ebene += 1
            for kind in k.get("childIds", []):
                if kind in nach_id:
                    gehen(nach_id[kind], ebene)
        for k in knoten:
            if k.get("parentId") not in nach_id:
                gehen(k, 0)
        return liste

    def beenden(self):
        try:
            self.ws.close()
        finally:
            self.prozess.terminate()
            self.prozess.wait(timeout=20)


class WebDriverBrowser(Browser):
    """Keys and the mouse as WebDriver's input actions (the classic protocol's and BiDi's are
    the same); the subclass sends them with _aktionen."""

    def taste(self, kombination):
        self._aktionen([{"type": "key", "id": "tastatur",
                         "actions": webdriver_tasten(kombination)}])

    def klicken(self, x, y):
        self.ziehen([(x, y)])

    def ziehen(self, punkte):
        self._aktionen([{"type": "pointer", "id": "maus", "parameters": {"pointerType": "mouse"},
                         "actions": webdriver_ziehen(punkte)}])


def webdriver_tasten(kombination):
    mods, taste = tastenfolge(kombination)
    wert = TASTEN.get(taste, taste)
    folge = [{"type": "keyDown", "value": TASTEN[m]} for m in mods]
    folge += [{"type": "keyDown", "value": wert}, {"type": "keyUp", "value": wert}]
    folge += [{"type": "keyUp", "value": TASTEN[m]} for m in reversed(mods)]
    return folge


def webdriver_ziehen(punkte):
    """The left button pressed at the first point, moved through the others, released."""
    def hin(x, y, dauer=0):
        return {"type": "pointerMove", "x": round(x), "y": round(y), "origin": "viewport",
                "duration": dauer}
    folge = [hin(*punkte[0]), {"type": "pointerDown", "button": 0}]
    folge += [hin(x, y, 20) for x, y in punkte[1:]]
    return folge + [{"type": "pointerUp", "button": 0}]


def webdriver_klick(x, y):
    return webdriver_ziehen([(x, y)])


class Firefox(WebDriverBrowser):
    name = "firefox"

    def __init__(self, arbeit, log, breite=1024, hoehe=768, einstellungen=None,
                 faehigkeiten=None):
        """einstellungen: preferences of the profile (user.js); with
        {"remote.prefs.recommended": False}, Firefox keeps a user's settings where automation
        would change them (it would allow a page from file:// to fetch files beside it).
        faehigkeiten: the session's capabilities (acceptInsecureCerts)."""
        port = freier_port()
        profil = os.path.join(arbeit, "firefox")
        os.makedirs(profil, exist_ok=True)
        if einstellungen:
            with open(os.path.join(profil, "user.js"), "w", encoding="utf-8") as f:
                for name, wert in einstellungen.items():
                    f.write(f"user_pref({json.dumps(name)}, {json.dumps(wert)});\n")
        self.prozess = subprocess.Popen(
            ["firefox-esr", "--headless", f"--remote-debugging-port={port}", "--profile",
             profil, "--no-remote", "about:blank"], stdout=log, stderr=log)

        def verbinden():
            try:
                return websocket.create_connection(f"ws://127.0.0.1:{port}/session",
                                                   timeout=60, suppress_origin=True)
            except (OSError, websocket.WebSocketException):
                return None
        self.ws = warten_bis(verbinden, 60, "Firefox's WebDriver BiDi endpoint")
        self.naechste = 0
        self.senden("session.new", capabilities={"alwaysMatch": faehigkeiten or {}})
        # The page in a window of its own: the one Firefox starts with never gets the focus
        # (document.hasFocus() stays false, and no focus event is fired in it).
        erstes = self.senden("browsingContext.getTree")["contexts"][0]["context"]
        self.kontext = self.senden("browsingContext.create", type="window")["context"]
        self.senden("browsingContext.close", context=erstes)
        self.senden("browsingContext.setViewport", context=self.kontext,
                    viewport={"width": breite, "height": hoehe}, devicePixelRatio=1)

    def senden(self, methode, **parameter):
        return self._befehl(
            methode, lambda antwort: f"{antwort.get('error')}: {antwort.get('message')}"
            if antwort.get("type") == "error" else None, parameter)

    def oeffnen(self, adresse):
        self.senden("browsingContext.navigate", context=self.kontext, url=adresse,
                    wait="complete")

    def _auswerten(self, ausdruck):
        ergebnis = self.senden("script.evaluate", expression=ausdruck,
                               target={"context": self.kontext}, awaitPromise=True)
        if ergebnis["type"] == "exception":
            raise RuntimeError(f"script failed: {ergebnis['exceptionDetails']['text']}")
        return ergebnis["result"]["value"]

    def _aktionen(self, aktionen):
        self.senden("input.performActions", context=self.kontext, actions=aktionen)
        self.senden("input.releaseActions", context=self.kontext)

    def foto(self):
        return base64.b64decode(
            self.senden("browsingContext.captureScreenshot", context=self.kontext)["data"])

    def beenden(self):
        try:
            self.senden("session.end")
            self.ws.close()
        except Exception:  # noqa: BLE001 - the browser may be gone already
            pass
        self.prozess.terminate()
        self.prozess.wait(timeout=20)


class WebKit(WebDriverBrowser):
    """WebKitGTK's MiniBrowser through WebKitWebDriver; needs DISPLAY."""
    name = "webkit"
    MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

    def __init__(self, arbeit, log, breite=1024, hoehe=768, vollbild=False):
        port = freier_port()
        self.basis = f"http://127.0.0.1:{port}"
        self.vollbild = vollbild
        self.prozess = subprocess.Popen(["WebKitWebDriver", f"--port={port}"],
                                        stdout=log, stderr=log)
        # (MiniBrowser takes automation only when started with --automation.)
        faehigkeiten = {"capabilities": {"alwaysMatch": {
            "webkitgtk:browserOptions": {"binary": self.MINIBROWSER,
                                         "args": ["--automation"] + ["--full-screen"] * vollbild}}}}

        def sitzung():
            try:
                return self._http("POST", "/session", faehigkeiten)
            except OSError:
                return None
        self.sitzung = warten_bis(sitzung, 60, "a WebKitWebDriver session")["sessionId"]
        # (In full screen, the page has the whole display, without MiniBrowser's bars.)
        if not vollbild:
            self._http("POST", f"/session/{self.sitzung}/window/rect",
                       {"x": 0, "y": 0, "width": breite, "height": hoehe})

    def geraet(self, breite, hoehe, skala=1, beruehrung=False):
        """A view of breite x hoehe CSS pixels: in full screen, the display's size, which must
        be that (MiniBrowser's bars are wider than a phone); else the window sized so that the
        page gets that much. WebKitGTK has no device emulation: the scale stays the display's,
        and a touch screen is what the display has."""
        if self.vollbild:
            self._http("POST", f"/session/{self.sitzung}/window/fullscreen", {})
            warten_bis(lambda: self.auswerten("[innerWidth, innerHeight]") == [breite, hoehe], 10,
                       f"WebKitGTK in full screen at {breite} x {hoehe}")
            return
        rahmen = (0, 0)
        for _ in range(3):
            self._http("POST", f"/session/{self.sitzung}/window/rect",
                       {"x": 0, "y": 0, "width": breite + rahmen[0],
                        "height": hoehe + rahmen[1]})
            innen = self.auswerten("[innerWidth, innerHeight]")
            if innen == [breite, hoehe]:
                return
            rahmen = (rahmen[0] + breite - innen[0], rahmen[1] + hoehe - innen[1])
        raise RuntimeError(f"WebKitGTK gives a view of {innen}, not {breite} x {hoehe}")

    def beruehren(self, x, y):
        """A tap of one finger, as WebDriver's touch pointer."""
        self.wischen([(x, y)])

    def wischen(self, punkte):
        self._aktionen([{"type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
                         "actions": webdriver_ziehen(punkte)}])

    def _http(self, art, pfad, daten=None):
        anfrage = urllib.request.Request(
            self.basis + pfad, method=art,
            data=None if daten is None else json.dumps(daten).encode(),
            headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(anfrage, timeout=120) as antwort:
                return json.load(antwort)["value"]
        except urllib.error.HTTPError as fehler:
            raise RuntimeError(f"{art} {pfad}: {fehler.read().decode(errors='replace')}") \
                from None

    def oeffnen(self, adresse):
        self._http("POST", f"/session/{self.sitzung}/url", {"url": adresse})

    def _auswerten(self, ausdruck):
        return self._http("POST", f"/session/{self.sitzung}/execute/async",
                          {"script": f"const fertig = arguments[0]; ({ausdruck}).then(fertig);",
                           "args": []})

    def _aktionen(self, aktionen):
        self._http("POST", f"/session/{self.sitzung}/actions", {"actions": aktionen})
        self._http("DELETE", f"/session/{self.sitzung}/actions")

    def foto(self):
        return base64.b64decode(self._http("GET", f"/session/{self.sitzung}/screenshot"))

    def beenden(self):
        try:
            self._http("DELETE", f"/session/{self.sitzung}")
        except Exception:  # noqa: BLE001 - the browser may be gone already
            pass
        self.prozess.terminate()
        self.prozess.wait(timeout=20)


BROWSER = {"chromium": Chromium, "firefox": Firefox, "webkit": WebKit}
