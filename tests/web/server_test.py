#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 Zifferfall-Team
# SPDX-License-Identifier: GPL-3.0-or-later

"""The site on a real server from Debian's packages, as a school's IT teacher sets it up: nginx
(with Debian's module for precompressed brotli) or Apache 2.4, each with Debian's own
configuration plus the shipped file (build-web/server/), the site in a sub-folder
(/mathe/zifferfall/), over HTTP and HTTPS (a certificate made here) on 127.0.0.1, under the host
name schule.test:

  - every file of the site, asked for as a browser asks (brotli and gzip, gzip alone, neither):
    its type; the encoding it comes in, which decoded once gives the file's bytes exactly
    (nothing compressed twice); Vary: Accept-Encoding; no Content-Language; the page's
    Content-Security-Policy as a header; the cache lifetime (the page revalidated, the files
    with a hash in their names a year);
  - in Chromium and in Firefox, over HTTP and over HTTPS, a first visit with an empty cache: a
    game played; what each file came as, and the bytes of the whole visit, from the server's
    own log.

    server_test.py nginx|apache BUILD_DIR ORDNER
"""

import brotli
import contextlib
import gzip
import http.client
import os
import re
import shutil
import ssl
import subprocess
import sys
import tempfile
import time
import traceback

hier = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, hier)

import browser as browsers  # noqa: E402
import spiel_test  # noqa: E402

warten_bis = browsers.warten_bis
HOST = "schule.test"
ORDNER = "/mathe/zifferfall/"
ARTEN = {".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8",
         ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
         ".woff2": "font/woff2", ".png": "image/png", ".txt": "text/plain; charset=utf-8",
         ".xz": "application/x-xz", ".webmanifest": "application/manifest+json; charset=utf-8"}
GEHASHT = re.compile(r"\.[0-9a-f]{8}\.(css|js|wasm|woff2)$")
# What the server's log says of each answer, in the order of both servers' log formats.
FELDER = ("pfad", "status", "bytes", "art", "kodierung", "vary", "cache", "annahme")
# The bytes of a first visit with brotli (over HTTPS) may be at most these.
HOECHSTENS_BR = 64 * 1024


def ausfuehren(*befehl, **optionen):
    subprocess.run(befehl, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                   **optionen)


def zertifikat(arbeit):
    """A self-made certificate for schule.test, and its key's SPKI hash (for Chromium)."""
    schluessel, zert = os.path.join(arbeit, "schluessel.pem"), os.path.join(arbeit, "zert.pem")
    ausfuehren("openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256",
               "-nodes", "-keyout", schluessel, "-out", zert, "-days", "2", "-subj",
               f"/CN={HOST}", "-addext", f"subjectAltName=DNS:{HOST}")
    spki = subprocess.run(
        f"openssl x509 -in {zert} -pubkey -noout | openssl pkey -pubin -outform der | "
        "openssl dgst -sha256 -binary | base64", shell=True, check=True, capture_output=True,
        text=True).stdout.strip()
    return schluessel, zert, spki


def nginx(arbeit, site_server, ports, zert):
    """nginx with Debian's nginx.conf, its server list replaced by one server for the test."""
    conf = open("/etc/nginx/nginx.conf", encoding="utf-8").read()
    schnipsel = os.path.join(arbeit, "zifferfall.conf")
    shutil.copy(os.path.join(site_server, "nginx.conf"), schnipsel)
    server = f"""
    log_format zifferfall '$request_uri $status $body_bytes_sent "$sent_http_content_type" '
        '"$sent_http_content_encoding" "$sent_http_vary" "$sent_http_cache_control" '
        '"$http_accept_encoding"';
    server {{
        listen 127.0.0.1:{ports[0]};
        listen 127.0.0.1:{ports[1]} ssl;
        server_name {HOST};
        ssl_certificate {zert[1]};
        ssl_certificate_key {zert[0]};
        root {arbeit}/www;
        access_log {arbeit}/zugriffe.log zifferfall;
        location {ORDNER} {{
            include {schnipsel};
        }}
    }}
"""
    ersetzt = [("pid /run/nginx.pid;", f"pid {arbeit}/nginx.pid;"),
               ("error_log /var/log/nginx/error.log;", f"error_log {arbeit}/fehler.log;"),
               ("access_log /var/log/nginx/access.log;", f"access_log {arbeit}/sonst.log;"),
               ("include /etc/nginx/sites-enabled/*;", server)]
    for alt, neu in ersetzt:
        assert alt in conf, f"Debian's nginx.conf without {alt!r}"
        conf = conf.replace(alt, neu)
    pfad = os.path.join(arbeit, "nginx.conf")
    open(pfad, "w", encoding="utf-8").write(conf)
    ausfuehren("nginx", "-t", "-c", pfad)
    return subprocess.Popen(["nginx", "-c", pfad, "-g", "daemon off;"],
                            stderr=open(os.path.join(arbeit, "start.log"), "wb"))


def apache(arbeit, site_server, ports, zert):
    """Apache with a copy of Debian's /etc/apache2, the modules enabled as the shipped file
    asks (a2enmod rewrite headers, and ssl for HTTPS), one virtual host for each port."""
    conf = os.path.join(arbeit, "apache2")
    shutil.copytree("/etc/apache2", conf, symlinks=True)
    umgebung = {**os.environ, "APACHE_CONFDIR": conf}
    ausfuehren("a2enmod", "-q", "rewrite", "headers", "ssl", env=umgebung)
    for datei in os.listdir(os.path.join(conf, "sites-enabled")):
        os.remove(os.path.join(conf, "sites-enabled", datei))
    shutil.copy(os.path.join(site_server, "apache.conf"), os.path.join(conf, "zifferfall.conf"))
    open(os.path.join(conf, "ports.conf"), "w").write(
        f"Listen 127.0.0.1:{ports[0]}\nListen 127.0.0.1:{ports[1]}\n")
    www = f"{arbeit}/www"
    hosts = f"""LogFormat "%U %>s %B \\"%{{Content-Type}}o\\" \\"%{{Content-Encoding}}o\\" \\"%{{Vary}}o\\" \\"%{{Cache-Control}}o\\" \\"%{{Accept-Encoding}}i\\"" zifferfall
<Directory {www}>
    Options Indexes FollowSymLinks
    AllowOverride None
    Require all granted
</Directory>
"""
    for port, tls in ((ports[0], ""), (ports[1], f"""
    SSLEngine on
    SSLCertificateFile {zert[1]}
    SSLCertificateKeyFile {zert[0]}""")):
        hosts += f"""<VirtualHost 127.0.0.1:{port}>
    ServerName {HOST}
    DocumentRoot {www}
    CustomLog {arbeit}/zugriffe.log zifferfall{tls}
    <Directory {www}{ORDNER.rstrip('/')}>
        Include zifferfall.conf
    </Directory>
</VirtualHost>
"""
    open(os.path.join(conf, "sites-enabled", "zifferfall.conf"), "w").write(hosts)
    for ordner in ("run", "lock", "log"):
        os.makedirs(os.path.join(arbeit, ordner), exist_ok=True)
    umgebung.update(APACHE_RUN_USER="www-data", APACHE_RUN_GROUP="www-data",
                    APACHE_PID_FILE=f"{arbeit}/run/apache2.pid", APACHE_RUN_DIR=f"{arbeit}/run",
                    APACHE_LOCK_DIR=f"{arbeit}/lock", APACHE_LOG_DIR=f"{arbeit}/log")
    befehl = ["apache2", "-d", conf, "-f", os.path.join(conf, "apache2.conf")]
    ausfuehren(*befehl, "-t", env=umgebung)
    return subprocess.Popen(befehl + ["-DFOREGROUND"], env=umgebung,
                            stderr=open(os.path.join(arbeit, "start.log"), "wb"))


def fragen(port, tls, pfad, annahme):
    """One GET to the server as schule.test: status, headers (lower-case names), body."""
    if tls:
        kontext = ssl.create_default_context()
        kontext.check_hostname = False
        kontext.verify_mode = ssl.CERT_NONE
        v = http.client.HTTPSConnection("127.0.0.1", port, timeout=30, context=kontext)
    else:
        v = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
    kopf = {"Host": f"{HOST}:{port}"}
    if annahme:
        kopf["Accept-Encoding"] = annahme
    v.request("GET", pfad, headers=kopf)
    a = v.getresponse()
    inhalt = a.read()
    v.close()
    return a.status, {k.lower(): w for k, w in a.getheaders()}, inhalt


def dateien_pruefen(port, site, richtlinie):
    """Every file of the site, as each kind of browser asks for it; the headers of each, as a
    table for the report."""
    fehler, tabelle = [], []
    namen = ["index.html"] + sorted(
        os.path.relpath(os.path.join(o, d), site) for o, _, ds in os.walk(site) for d in ds
        if not d.endswith((".br", ".gz")) and d != "index.html")
    for name in namen:
        roh = open(os.path.join(site, name), "rb").read()
        endung = os.path.splitext(name)[1]
        kopiert = os.path.exists(os.path.join(site, name + ".br"))
        for annahme, erwartet in (("br, gzip", "br"), ("gzip", "gzip"), ("", None)):
            pfad = ORDNER + ("" if name == "index.html" else name)
            status, kopf, inhalt = fragen(port, False, pfad, annahme)
            kodierung = kopf.get("content-encoding")
            art = kopf.get("content-type", "").replace(" ", "").lower()
            was = f"{name} (Accept-Encoding: {annahme or '-'})"
            if status != 200:
                fehler.append(f"{was}: status {status}")
                continue
            if art != ARTEN.get(endung, "?").replace(" ", "").lower():
                fehler.append(f"{was}: type {kopf.get('content-type')}")
            entpackt = inhalt
            if kodierung == "br":
                entpackt = brotli.decompress(inhalt)
            elif kodierung == "gzip":
                entpackt = gzip.decompress(inhalt)
            if entpackt != roh:
                fehler.append(f"{was}: decoded once ({kodierung}), not the file's bytes")
            if kopiert and kodierung != erwartet:
                fehler.append(f"{was}: encoding {kodierung}, not {erwartet}")
            if (kopiert or kodierung) and "accept-encoding" not in kopf.get("vary", "").lower():
                fehler.append(f"{was}: no Vary: Accept-Encoding")
            if "content-language" in kopf:
                fehler.append(f"{was}: Content-Language: {kopf['content-language']}")
            if kopf.get("content-security-policy") != richtlinie:
                fehler.append(f"{was}: Content-Security-Policy {kopf.get('content-security-policy')}")
            cache = kopf.get("cache-control", "")
            if GEHASHT.search(name):
                if "max-age=31536000" not in cache or "immutable" not in cache:
                    fehler.append(f"{was}: Cache-Control {cache!r} for a hashed name")
            elif "no-cache" not in cache:
                fehler.append(f"{was}: Cache-Control {cache!r}, not revalidated")
            if annahme == "br, gzip":
                tabelle.append(f"  {name}: {kopf.get('content-type')} | "
                               f"{kodierung or '-'} | Vary: {kopf.get('vary', '-')} | "
                               f"{cache} | {len(inhalt)} bytes")
    return fehler, tabelle


def zugriffe(arbeit):
    """The server's log since it was last emptied: one dict per answer."""
    pfad = os.path.join(arbeit, "zugriffe.log")
    if not os.path.exists(pfad):
        return []
    zeilen = []
    for zeile in open(pfad, encoding="utf-8"):
        teile = re.findall(r'"([^"]*)"|(\S+)', zeile)
        zeilen.append(dict(zip(FELDER, (a or b for a, b in teile))))
    return zeilen


def starten_als(name, profil, log, spki):
    """A browser that finds schule.test at 127.0.0.1 and takes the test's certificate."""
    if name == "chromium":
        return browsers.Chromium(profil, log, schalter=[
            f"--host-resolver-rules=MAP {HOST} 127.0.0.1",
            f"--ignore-certificate-errors-spki-list={spki}"])
    return browsers.Firefox(profil, log, einstellungen={
        "remote.prefs.recommended": False, "network.dns.forceResolve": "127.0.0.1"},
        faehigkeiten={"acceptInsecureCerts": True})


@contextlib.contextmanager
def sitzung(name, arbeit, spki, ordner, servername, schritt, adresse):
    """The browser name, fresh, with the page at adresse loaded; ended when the block ends.
    Its log goes to ORDNER/SERVER-BROWSER.log, its screenshots under the step's name."""
    profil = tempfile.mkdtemp(prefix=f"profil-{name}-", dir=arbeit)
    with open(os.path.join(ordner, f"{servername}-{name}.log"), "ab") as log:
        b = starten_als(name, profil, log, spki)
        try:
            t = spiel_test.Test(b, ordner, f"{servername}-{name}-{schritt}")
            b.oeffnen(adresse)
            t.laden()
            yield b, t
        finally:
            b.beenden()


def besuch(name, arbeit, ports, spki, tls, ordner, servername):
    """A first visit in a fresh browser: the page loaded, a game played; what the server sent."""
    open(os.path.join(arbeit, "zugriffe.log"), "w").close()
    art = "https" if tls else "http"
    with sitzung(name, arbeit, spki, ordner, servername, art,
                 f"{art}://{HOST}:{ports[tls]}{ORDNER}") as (_, t):
        spiel_test.spiel(t)
    return zugriffe(arbeit)


def main():
    servername, bau, ordner = sys.argv[1:4]
    bau = os.path.abspath(bau)
    site = os.path.join(bau, "site")
    os.makedirs(ordner, exist_ok=True)
    richtlinie = re.search(r'http-equiv="Content-Security-Policy" content="([^"]+)"',
                           open(os.path.join(site, "index.html"), encoding="utf-8").read())[1]
    beginn = time.monotonic()
    gescheitert = []

    def schritt(was, tun):
        try:
            tun()
        except (AssertionError, RuntimeError, OSError, subprocess.CalledProcessError) as f:
            gescheitert.append(was)
            print(f"{servername}: {was} FAILED after {time.monotonic() - beginn:.1f} s:")
            traceback.print_exception(f, limit=-3, file=sys.stdout)
            if isinstance(f, subprocess.CalledProcessError):
                print(f.stderr.decode(errors="replace"))
        else:
            print(f"{servername}: {was} ok ({time.monotonic() - beginn:.1f} s)", flush=True)

    with tempfile.TemporaryDirectory(prefix=f"zifferfall-{servername}-",
                                     ignore_cleanup_errors=True) as arbeit:
        os.chmod(arbeit, 0o755)  # the servers' workers run as www-data
        shutil.copytree(site, os.path.join(arbeit, "www") + ORDNER.rstrip("/"))
        zert = zertifikat(arbeit)
        ports = [browsers.freier_port(), browsers.freier_port()]
        prozess = None

        def starten():
            nonlocal prozess
            prozess = {"nginx": nginx, "apache": apache}[servername](
                arbeit, os.path.join(bau, "server"), ports, zert)
            warten_bis(lambda: all(verbunden(p) for p in ports), 30, f"{servername} listening")
        try:
            schritt("started with Debian's configuration and the shipped file", starten)
            if gescheitert:
                print(open(os.path.join(arbeit, "start.log"), errors="replace").read())
                sys.exit(1)

            def dateien():
                fehler, tabelle = dateien_pruefen(ports[0], site, richtlinie)
                print(f"{servername}: each file, asked for with brotli and gzip (type | "
                      "encoding | Vary | Cache-Control | bytes):")
                print("\n".join(tabelle))
                assert not fehler, "\n".join(fehler)
            schritt("every file's type, encoding, Vary, CSP and lifetime", dateien)
            for name in ("chromium", "firefox"):
                for tls in (False, True):
                    protokoll = "HTTPS" if tls else "HTTP"
                    schritt(f"{name} over {protokoll}: a first visit and a game",
                            lambda name=name, tls=tls, protokoll=protokoll: visite(
                                servername, name, arbeit, ports, zert[2], tls, ordner, protokoll))
            for name in ("chromium", "firefox"):
                schritt(f"{name}: an update reaching a browser that comes back", lambda name=name:
                        erneuern(servername, name, arbeit, ports, zert[2], ordner))
        finally:
            if prozess:
                prozess.terminate()
                prozess.wait(timeout=20)
    print(f"{servername}: failed in {', '.join(gescheitert)}" if gescheitert
          else f"{servername}: passed")
    sys.exit(1 if gescheitert else 0)


def visite(servername, name, arbeit, ports, spki, tls, ordner, protokoll):
    """A first visit: the game played, every file of it sent whole in the encoding the browser
    takes (brotli over HTTPS, gzip over HTTP with a host name), its bytes."""
    log = besuch(name, arbeit, ports, spki, tls, ordner, servername)
    erwartet = "br" if tls else "gzip"
    summe = sum(int(z["bytes"]) for z in log if z["bytes"].isdigit())
    falsch = [f"{z['pfad']}: {z['status']} {z['kodierung'] or '-'}" for z in log
              if z["status"] != "200" or (re.search(r"\.(html|css|js|wasm)$|/$", z["pfad"])
                                           and z["kodierung"] != erwartet)]
    print(f"{servername}: {name} over {protokoll}: {len(log)} files, {summe} bytes; "
          + ", ".join(f"{os.path.basename(z['pfad'].rstrip('/')) or '/'} {z['kodierung'] or '-'}"
                      f" {z['bytes']}" for z in log))
    assert log, "nothing in the server's log"
    assert not falsch, f"not sent as {erwartet} (Accept-Encoding: {log[0]['annahme']}): {falsch}"
    if tls:
        assert summe <= HOECHSTENS_BR, f"{summe} bytes with brotli, more than {HOECHSTENS_BR}"


MODUL = "performance.getEntriesByType('resource').map(e => e.name).filter(n => n.endsWith('.wasm'))"


def erneuern(servername, name, arbeit, ports, spki, ordner):
    """A visit; then the site replaced by a build whose module differs (one more custom section:
    the same program, other bytes, named anew by the build's own cross/web/namen.py, with a
    time a day later, as a teacher copies a new version); then a second visit with the same
    browser: the new module runs."""
    adresse = f"https://{HOST}:{ports[1]}{ORDNER}"
    www = os.path.join(arbeit, "www") + ORDNER.rstrip("/")
    with sitzung(name, arbeit, spki, ordner, servername, "erneuert", adresse) as (b, t):
        try:
            alt = t.js(MODUL)
            assert len(alt) == 1, f"modules loaded: {alt}"
            neu = os.path.join(arbeit, "neu")
            shutil.rmtree(neu, ignore_errors=True)
            shutil.copytree(www, neu)
            namen = {os.path.splitext(os.path.splitext(d)[0])[0] + os.path.splitext(d)[1]: d
                     for d in os.listdir(neu) if GEHASHT.search(d)}
            # A custom section: id 0, its size, its name's size, its name, its content.
            with open(os.path.join(neu, namen["zifferfall.wasm"]), "ab") as f:
                f.write(bytes([0, 22, 14]) + b"zifferfall.neu" + b"1234567")
            subprocess.run([sys.executable, os.path.join(hier, "..", "..", "cross", "web",
                                                         "namen.py"), neu,
                            namen["zifferfall.wasm"], namen["zifferfall.js"],
                            namen["seite.js"]], check=True)
            # The precompressed copies made anew, as the build makes them.
            for d in os.listdir(neu):
                pfad = os.path.join(neu, d)
                if d.endswith((".br", ".gz")):
                    os.remove(pfad)
                elif re.search(r"\.(html|css|js|wasm|woff2)$", d):
                    roh = open(pfad, "rb").read()
                    open(pfad + ".br", "wb").write(brotli.compress(roh, quality=11))
                    open(pfad + ".gz", "wb").write(gzip.compress(roh, 9, mtime=0))
            spaeter = os.stat(os.path.join(www, "index.html")).st_mtime + 86400
            for o, _, ds in os.walk(neu):
                for d in ds:
                    os.utime(os.path.join(o, d), (spaeter, spaeter))
            # The old folder goes aside and the new one takes its place, as an upload would.
            os.rename(www, www + ".alt")
            os.rename(neu, www)
            erwartet = [d for d in os.listdir(www) if d.endswith(".wasm")]
            assert erwartet != [os.path.basename(alt[0])], "the module kept its name"
            b.oeffnen("about:blank")
            b.oeffnen(adresse)
            t.laden()
            jetzt = [os.path.basename(n) for n in t.js(MODUL)]
            assert jetzt == erwartet, f"the second visit ran {jetzt}, the site has {erwartet}"
            b.taste("Alt+a")
            _, _, aufgabe = warten_bis(t.fallend, 10, "Alt+A starting a game")
            assert aufgabe == "10 + 10", f"the first task: {aufgabe}"
            print(f"{servername}: {name}: first visit {os.path.basename(alt[0])}, "
                  f"after the update {jetzt[0]}")
        finally:
            if os.path.exists(www + ".alt"):
                shutil.rmtree(www)
                os.rename(www + ".alt", www)


def verbunden(port):
    import socket
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=1):
            return True
    except OSError:
        return False


if __name__ == "__main__":
    main()
