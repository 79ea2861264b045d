#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""Where the page starts, and what it says where it cannot, in one real browser:

  - zifferfall.html opened from disk (file://), in a browser with a user's settings (Firefox
    without the settings automation would give it): a game played, the error box after a
    pasted non-number, nothing stored;
  - the site's index.html opened from disk: the German message that names zifferfall.html;
  - in Chromium and Firefox, through a server that fails the page as real ones do: the module's
    script or its WebAssembly missing (404), sent as application/octet-stream with no module in it, a
    Content-Security-Policy header without 'wasm-unsafe-eval': each the German message naming
    the file; and the module sent as application/octet-stream, whole: the page plays;
  - in Chromium and Firefox, a browser without WebAssembly and one without JavaScript: the
    German message.

    start_test.py BROWSER BUILD_DIR ORDNER

Screenshots of each message (BROWSER-start-what.png) and the browsers' logs go to ORDNER.
"""

import functools
import http.server
import io
import os
import pathlib
import re
import sys
import tempfile
import threading
import time
import traceback
import urllib.parse

hier = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, hier)
sys.path.insert(0, os.path.join(hier, "..", "..", "cross", "web"))

import browser as browsers  # noqa: E402
import dienen  # noqa: E402
import spiel_test  # noqa: E402

warten_bis = browsers.warten_bis
# A user's Firefox: none of the settings its automation would change.
NORMAL = {"remote.prefs.recommended": False}
MELDUNG = "document.getElementById('startfehler')"
# What a portal or a proxy sends where the file should be: a page of its own.
FREMD = b"<!DOCTYPE html><title>Anmeldung</title><p>Bitte melden Sie sich an.</p>\n"


class Gestoert(dienen.Seite):
    """The site served below /FALL/, failing as the case says: ohne-skript (the module's
    script answered with 404), fehlt (its WebAssembly answered with 404), fremd (the module's place answered with a page, as application/octet-stream), csp (a
    header that allows no WebAssembly), rueckfall (the module whole, as
    application/octet-stream)."""
    fall = ""

    def send_head(self):
        self.fall, _, rest = self.path.lstrip("/").partition("/")
        self.path = "/" + rest
        if self.fall == "ohne-skript" and re.search(r"/zifferfall\.[0-9a-f]{8}\.js$", self.path):
            self.send_error(404, "Nicht gefunden")
            return None
        if self.path.endswith(".wasm"):
            if self.fall == "fehlt":
                self.send_error(404, "Nicht gefunden")
                return None
            if self.fall in ("fremd", "rueckfall"):
                inhalt = FREMD if self.fall == "fremd" else \
                    pathlib.Path(self.translate_path(self.path)).read_bytes()
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(len(inhalt)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                return io.BytesIO(inhalt)
        return super().send_head()

    def end_headers(self):
        if self.fall == "csp":
            self.send_header("Content-Security-Policy", "default-src 'self'")
        super().end_headers()


def server(site):
    s = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                        functools.partial(Gestoert, directory=site))
    threading.Thread(target=s.serve_forever, daemon=True).start()
    return s, f"http://127.0.0.1:{s.server_address[1]}"


class Lauf:
    """The steps of one browser, each reported with the time since the start."""

    def __init__(self, name, ordner):
        self.name, self.ordner = name, ordner
        self.beginn = time.monotonic()
        self.gescheitert = []

    def schritt(self, was, tun):
        try:
            tun()
        except (AssertionError, RuntimeError) as fehler:
            self.gescheitert.append(was)
            print(f"{self.name}: {was} FAILED after {time.monotonic() - self.beginn:.1f} s:")
            traceback.print_exception(fehler, limit=-3, file=sys.stdout)
        else:
            print(f"{self.name}: {was} ok ({time.monotonic() - self.beginn:.1f} s)", flush=True)


def meldung(t, name, *worte):
    """The German message in place of the window, with each of worte in it; its screenshot."""
    def da():
        try:
            return t.js(f"!{MELDUNG}.hidden && {MELDUNG}.textContent")
        except RuntimeError:
            return None
    text = " ".join(warten_bis(da, 30, "the message that the page cannot start").split())
    assert text.startswith("Zifferfall kann nicht starten"), f"the message: {text!r}"
    assert t.js("document.getElementById('rahmen').hidden"), "the window beside the message"
    fehlen = [w for w in worte if w not in text]
    assert not fehlen, f"not in the message {text!r}: {fehlen}"
    t.foto_als(f"{t.b.name}-start-{name}")
    print(f"{t.b.name}: {name}: {text}")


class Test(spiel_test.Test):
    def foto_als(self, name):
        with open(os.path.join(self.ordner, f"{name}.png"), "wb") as f:
            f.write(self.b.foto())


def von_der_platte(t, bau):
    """zifferfall.html from disk: a game, the error box after a paste, nothing stored; its
    links to the licences and the source lead to the files beside it."""
    t.b.oeffnen(pathlib.Path(bau, "zifferfall.html").as_uri())
    t.laden()
    assert t.js("location.protocol") == "file:"
    verweise = t.js("[...document.querySelectorAll('a[href]')].map(a => a.href)")
    fehlen = [v for v in verweise if not urllib.parse.urlparse(v).scheme == "file"
              or not os.path.isfile(urllib.parse.unquote(urllib.parse.urlparse(v).path))]
    assert verweise and not fehlen, f"links to nothing beside zifferfall.html: {fehlen}"
    spiel_test.spiel(t)
    spiel_test.einfuegen(t)
    spiel_test.nichts_gespeichert(t)


def main():
    name, bau, ordner = sys.argv[1:4]
    bau = os.path.abspath(bau)
    site = os.path.join(bau, "site")
    os.makedirs(ordner, exist_ok=True)
    lauf = Lauf(name, ordner)
    mit_server = name in ("chromium", "firefox")
    s, adresse = server(site) if mit_server else (None, None)
    klasse = browsers.BROWSER[name]
    optionen = {"einstellungen": NORMAL} if name == "firefox" else {}

    def browser(arbeit, log, **mehr):
        return klasse(arbeit, log, **{**optionen, **mehr})

    with open(os.path.join(ordner, f"{name}-start.log"), "wb") as log, \
            tempfile.TemporaryDirectory(prefix=f"zifferfall-start-{name}-",
                                        ignore_cleanup_errors=True) as arbeit:
        b = browser(os.path.join(arbeit, "1"), log)
        try:
            t = Test(b, ordner, f"{name}-eine-datei")
            lauf.schritt("zifferfall.html from disk", lambda: von_der_platte(t, bau))
            lauf.schritt("index.html from disk", lambda: (
                b.oeffnen(pathlib.Path(site, "index.html").as_uri()),
                meldung(t, "platte", "Festplatte", "zifferfall.html", "Webserver")))
            if mit_server:
                for fall, worte in (("ohne-skript", ("zifferfall.", ".js", "nicht zu laden")),
                                    ("fehlt", ("404", ".wasm")),
                                    ("fremd", ("kein WebAssembly-Modul", "application/octet-stream",
                                               "application/wasm")),
                                    ("csp", ("Content-Security-Policy", "'wasm-unsafe-eval'"))):
                    lauf.schritt(f"the server's fault: {fall}", lambda fall=fall, worte=worte: (
                        b.oeffnen(f"{adresse}/{fall}/"), meldung(t, fall, *worte)))
                lauf.schritt("the module as application/octet-stream, whole: it plays",
                             lambda: (b.oeffnen(f"{adresse}/rueckfall/"), t.laden()))
        finally:
            b.beenden()
        if mit_server:
            # A browser without WebAssembly, and one without JavaScript.
            # (Firefox switches WebAssembly off with a setting; Chromium has none, and goes
            # without it as Safari's Lockdown Mode does: the page finds no WebAssembly.)
            ohne = {"chromium": {},
                    "firefox": {"einstellungen": {**NORMAL, "javascript.options.wasm": False}}}
            b = browser(os.path.join(arbeit, "2"), log, **ohne[name])
            try:
                t = Test(b, ordner)
                if name == "chromium":
                    b.senden("Page.addScriptToEvaluateOnNewDocument",
                             source="delete globalThis.WebAssembly")
                lauf.schritt("no WebAssembly", lambda: (
                    b.oeffnen(f"{adresse}/gut/"), meldung(t, "ohne-webassembly", "WebAssembly")))
            finally:
                b.beenden()
            ohne = {"chromium": {}, "firefox": {"einstellungen": {**NORMAL,
                                                                   "javascript.enabled": False}}}
            b = browser(os.path.join(arbeit, "3"), log, **ohne[name])
            try:
                t = Test(b, ordner)
                lauf.schritt("no JavaScript", lambda: ohne_javascript(t, f"{adresse}/gut/"))
            finally:
                b.beenden()
    if s:
        s.shutdown()
    print(f"{name}: failed in {', '.join(lauf.gescheitert)}" if lauf.gescheitert
          else f"{name}: passed")
    sys.exit(1 if lauf.gescheitert else 0)


def ohne_javascript(t, adresse):
    """With JavaScript off, the page's <noscript> message alone, without the window: the
    message's paragraph is an element only where the browser runs no script (Firefox, whose
    WebDriver then runs none of the test's either, is asked for it by a CSS selector)."""
    if t.b.name == "chromium":
        t.b.senden("Emulation.setScriptExecutionDisabled", value=True)
        t.b.oeffnen(adresse)
        text, rahmen = t.js("[document.querySelector('noscript > p')?.textContent ?? '', "
                            "getComputedStyle(document.getElementById('rahmen')).display]")
        assert "Zifferfall braucht JavaScript" in text, f"the page without JavaScript: {text!r}"
        assert rahmen == "none", "the window shown without JavaScript"
    else:
        t.b.senden("browsingContext.navigate", context=t.b.kontext, url=adresse,
                   wait="interactive")
        knoten = t.b.senden("browsingContext.locateNodes", context=t.b.kontext,
                            locator={"type": "css", "value": "noscript > p"})["nodes"]
        assert len(knoten) == 1, "no message without JavaScript"
    t.foto_als(f"{t.b.name}-start-ohne-javascript")


if __name__ == "__main__":
    main()
