// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's input, handed to the program (zifferfall.wasm, seite.cpp) as it asks for it: every
// click, command and key the program acts on goes into a queue, which the program works through
// whenever it handles events (between two fall steps, or as soon as something comes while no
// game runs). Nothing here decides what happens: the program does. What stays here is what only
// the browser can do at the moment of the event: a typed character kept out of a number field
// (asking the program's key filter), a dialog dragged by its title bar, and the end of the page.
"use strict";

// What the program reads (seite.cpp); the numbers are its event kinds.
const zifferfall = {
  RECHENART: 1, STOP: 2, BEFEHL: 3, VOREINSTELLUNG_OK: 4, INFO_OK: 5, TASTE: 6, FOKUS: 7,
  BOX_ZU: 8,
  ereignisse: [],
  wecker: null, // set while the program waits for the next event
  melden(art, wert = 0) {
    this.ereignisse.push(art * 16 + wert);
    if (this.wecker) {
      const wecken = this.wecker;
      this.wecker = null;
      wecken();
    }
  },
  // The program's key filter, once the module runs; until then digits and editing keys pass.
  durchlassen: zeichen => /^[0-9]$/.test(zeichen),
};

(() => {
  const $ = id => document.getElementById(id);
  const wurzel = document.documentElement;
  const befehle = { v: 0, i: 1, e: 2 };
  const rechenarten = { a: 0, s: 1, m: 2, d: 3, g: 4 };
  // The controls that report the focus, with the numbers the program gives them.
  const fokusnummern = { von: 3, bis: 4, tempo: 5, ok3: 6, ok2: 7 };

  document.querySelectorAll("#menue [data-befehl]").forEach(knopf =>
    knopf.addEventListener("click", () => zifferfall.melden(zifferfall.BEFEHL,
                                                             befehle[knopf.dataset.befehl])));
  document.querySelectorAll("#rechenart input").forEach((knopf, index) =>
    knopf.addEventListener("click", () => zifferfall.melden(zifferfall.RECHENART, index)));
  $("stop").addEventListener("click", () => zifferfall.melden(zifferfall.STOP));
  $("ok3").addEventListener("click", () => zifferfall.melden(zifferfall.VOREINSTELLUNG_OK));
  $("ok2").addEventListener("click", () => zifferfall.melden(zifferfall.INFO_OK));
  // The box: shown over the window, which takes no click or tap while it is open. It holds the
  // focus itself, and keeps it, so that a screen reader presents it, caption and text, as the
  // desktop's does; Enter and Space on it are its OK, which shows the focus as its own, Esc
  // closes it, Tab goes to the OK.
  // It is not shown modal, as the page's own script keeps it so: a modal dialog changes what a
  // screen reader is told of the page. Firefox then takes the rest of the page from it, and
  // Orca, which had its focus there, puts it silently on the box's caption and ignores the
  // box's own focus; WebKitGTK shows the box's controls beside the box, and Orca, which takes
  // some 100 ms over each focus there, drops the box's focus for its OK's when both wait.
  // It is shown two frames after the program asks for it: the program has often just given
  // the focus to a field ("von", before the box of wrong values), which the screen reader
  // then says first, as it was; in the same frame, Firefox told of the field's caret only
  // after the box's focus.
  const box = $("box");
  let vorDerBox = null;
  let schliessend = false;
  zifferfall.boxOeffnen = () => {
    vorDerBox = document.activeElement;
    schliessend = false;
    requestAnimationFrame(() => requestAnimationFrame(() => {
      box.show();
      box.focus({ preventScroll: true });
    }));
  };
  // Closed, the program is told at once, and the box closes a frame later, when the program
  // has done what follows it (the fields of the settings back at their defaults): the focus
  // then goes back where it was, to a field that shows its new value; in a dialog, by way of
  // the dialog itself. Orca may still have its own focus on that field: with the box's focus
  // and the field's caret both waiting, it takes the focus first and the caret after it, and
  // puts its focus back on the field in silence. Given the focus again, the field would then
  // not be said.
  const boxSchliessen = () => {
    if (!box.open || schliessend)
      return;
    schliessend = true;
    zifferfall.melden(zifferfall.BOX_ZU);
    const zurueck = vorDerBox;
    requestAnimationFrame(() => {
      // (Unless the program has given the focus elsewhere meanwhile.)
      const inDerBox = box.contains(document.activeElement);
      box.close();
      if (!inDerBox || !zurueck || !zurueck.isConnected || zurueck.getClientRects().length === 0)
        return;
      const fenster = zurueck.closest(".dialog");
      if (fenster)
        zifferfall.inDialogFokussieren(fenster, zurueck);
      else if (document.activeElement !== zurueck)
        zurueck.focus({ preventScroll: true });
    });
  };
  box.querySelector("form").addEventListener("submit", ereignis => {
    ereignis.preventDefault();
    boxSchliessen();
  });
  // A click or tap beside it lands on the cover behind it, and leaves the focus where it is.
  $("sperre").addEventListener("mousedown", ereignis => ereignis.preventDefault());
  box.addEventListener("keydown", ereignis => {
    if (ereignis.ctrlKey || ereignis.altKey)
      return;
    if (ereignis.target === box && ["Enter", "NumpadEnter", "Space"].includes(ereignis.code) ||
        ereignis.code === "Escape") {
      ereignis.preventDefault();
      boxSchliessen();
    }
  });
  for (const [id, nummer] of Object.entries(fokusnummern))
    $(id).addEventListener("focus", () => zifferfall.melden(zifferfall.FOKUS, nummer));

  // The menu's shortcuts and the operations' access keys, before any control takes the key:
  // Ctrl+V opens the settings rather than pasting. A modal box takes no command (the program
  // ignores it); the box's own keys (Enter, Esc) stay its own.
  document.addEventListener("keydown", ereignis => {
    const taste = ereignis.key.length === 1 ? ereignis.key.toLowerCase() : "";
    if (ereignis.shiftKey || ereignis.metaKey || ereignis.repeat)
      return;
    if (ereignis.ctrlKey && !ereignis.altKey && taste in befehle) {
      ereignis.preventDefault();
      zifferfall.melden(zifferfall.BEFEHL, befehle[taste]);
    } else if (ereignis.altKey && !ereignis.ctrlKey && taste in rechenarten) {
      ereignis.preventDefault();
      const knopf = document.querySelectorAll("#rechenart input")[rechenarten[taste]];
      if (!knopf.disabled && !$("box").open)
        knopf.click();
    } else if (ereignis.altKey && !ereignis.ctrlKey && taste in befehle) {
      // The menu's access letters.
      ereignis.preventDefault();
      zifferfall.melden(zifferfall.BEFEHL, befehle[taste]);
    }
  }, true);

  // The number fields' key filter. Typed text passes where the program's filter lets each of
  // its characters pass; of text an input method or a virtual keyboard inserts at once, only
  // the characters that pass go in. Pasted text is not filtered, as on the desktop.
  document.querySelectorAll("input.zahl").forEach(feld => {
    feld.addEventListener("beforeinput", ereignis => {
      if (ereignis.inputType !== "insertText" || ereignis.data === null)
        return;
      const zeichen = Array.from(ereignis.data);
      const durch = zeichen.filter(z => zifferfall.durchlassen(z));
      if (durch.length === zeichen.length)
        return;
      ereignis.preventDefault();
      if (durch.length > 0)
        feld.setRangeText(durch.join(""), feld.selectionStart, feld.selectionEnd, "end");
    });
    // Its whole text selected whenever it gets the focus other than by a click; in the touch
    // layout at every tap, so that the first digit replaces it: once the tap is over, as
    // WebKit places the caret of a field that had the focus already after the click.
    let zeiger = false;
    feld.addEventListener("pointerdown", () => { zeiger = true; });
    feld.addEventListener("focus", () => {
      if (!zeiger)
        feld.select();
      zeiger = false;
    });
    feld.addEventListener("click", () => {
      if (wurzel.classList.contains("finger"))
        setTimeout(() => { if (document.activeElement === feld) feld.select(); });
    });
  });
  // A key pressed in the answer field silences a screen reader (the program's voice estimate).
  $("loesung").addEventListener("keydown", () => zifferfall.melden(zifferfall.TASTE));

  // Tab and Shift+Tab go round inside a dialog or the box while the focus is in it, as in a
  // window of its own: from its last control to its first and back, and from the window itself
  // to its first or last. (A dialog is not modal: a click outside it leaves it, and closed, it
  // leaves the focus to the main window.)
  document.addEventListener("keydown", ereignis => {
    const fenster = ereignis.target.closest && ereignis.target.closest(".dialog, #box");
    // (The key, not its name: WebKitGTK names Shift+Tab "Unidentified".)
    if (ereignis.code !== "Tab" || !fenster || ereignis.ctrlKey || ereignis.altKey)
      return;
    const ring = Array.from(fenster.querySelectorAll("button, input, a[href], [tabindex]"))
      .filter(e => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0);
    const ende = ereignis.shiftKey ? ring[0] : ring[ring.length - 1];
    if (ereignis.target === ende || ereignis.target === fenster) {
      ereignis.preventDefault();
      (ereignis.shiftKey ? ring[ring.length - 1] : ring[0]).focus();
    }
  });

  // A dialog just shown: the focus goes to the dialog itself, then, two frames later, to its
  // control. On the dialog, the screen reader presents it, its caption and its text (on
  // the control alone, Orca 43 and WebKitGTK said only the control). And Firefox tells of the
  // focus entering a dialog as of a window just activated, after the focus event; Orca 43
  // leaves focus mode at that, and a digit typed in "von" would be taken as its command. A
  // focus that comes after it puts Orca back in focus mode at the field.
  zifferfall.inDialogFokussieren = (fenster, feld) => {
    fenster.focus({ preventScroll: true });
    requestAnimationFrame(() => requestAnimationFrame(() => {
      if (fenster.hidden || document.activeElement !== fenster)
        return; // closed meanwhile, or the player has moved on
      feld.focus({ preventScroll: true });
      if (feld.select)
        feld.select();
    }));
  };

  // A dialog closed with the focus in it, hidden two frames after the focus has gone back to the
  // main window: hidden at once, Firefox told of the dialog gone before the focus moved, and
  // Orca 43 took its own focus to the answer field in silence, never presenting it. (Shown
  // again meanwhile, it stays: seite.cpp clears the order.)
  zifferfall.verbergen = fenster => {
    const auftrag = fenster.verbergen = {};
    requestAnimationFrame(() => requestAnimationFrame(() => {
      if (fenster.verbergen === auftrag) {
        fenster.hidden = true;
        fenster.verbergen = null;
      }
    }));
  };

  // Where the focus was in the main window, for when a dialog that had it closes.
  let fokusImFenster = $("loesung");
  $("flaeche").addEventListener("focusin", ereignis => { fokusImFenster = ereignis.target; });
  zifferfall.fokusZurueck = () => fokusImFenster.focus({ preventScroll: true });

  // A dialog at x, y (by default where it is), kept whole inside the main window: beyond its
  // edge it would be cut off, and a tap meant for its OK could land on what lies outside.
  zifferfall.einpassen = (fenster, x = fenster.offsetLeft, y = fenster.offsetTop) => {
    const huelle = fenster.offsetParent;
    if (!huelle)
      return;
    x = Math.min(Math.max(x, 0), huelle.clientWidth - fenster.offsetWidth);
    y = Math.min(Math.max(y, 0), huelle.clientHeight - fenster.offsetHeight);
    fenster.style.left = `${Math.round(Math.max(x, 0))}px`;
    fenster.style.top = `${Math.round(Math.max(y, 0))}px`;
  };
  // A dialog shown for the first time: centred on the main window; in the touch layout on the
  // play field, so that the pad beside it stays free for the dialog's fields.
  zifferfall.mittig = fenster => {
    const huelle = fenster.offsetParent;
    const mitte = wurzel.classList.contains("finger") ? $("feld") : huelle;
    const x = (mitte === huelle ? 0 : mitte.offsetLeft) +
              (mitte.offsetWidth - fenster.offsetWidth) / 2;
    const y = (mitte === huelle ? 0 : mitte.offsetTop) +
              (mitte.offsetHeight - fenster.offsetHeight) / 2;
    zifferfall.einpassen(fenster, Math.trunc(x), Math.trunc(y));
  };
  // The dialogs: dragged by the title bar, with a mouse, a pen or a finger; closed by the close
  // box, which applies nothing.
  for (const fenster of document.querySelectorAll(".dialog")) {
    const leiste = fenster.querySelector(".titelleiste");
    let start = null;
    // The pointer in the window's own pixels, however the window is placed and scaled.
    const imFenster = ereignis => {
      const huelle = fenster.offsetParent.getBoundingClientRect();
      const skala = huelle.width / fenster.offsetParent.offsetWidth || 1;
      return { x: (ereignis.clientX - huelle.left) / skala, y: (ereignis.clientY - huelle.top) / skala };
    };
    leiste.addEventListener("pointerdown", ereignis => {
      if (ereignis.target.closest("button"))
        return;
      const p = imFenster(ereignis);
      start = { x: p.x - fenster.offsetLeft, y: p.y - fenster.offsetTop };
      leiste.setPointerCapture(ereignis.pointerId);
      ereignis.preventDefault();
    });
    leiste.addEventListener("pointermove", ereignis => {
      if (!start)
        return;
      const p = imFenster(ereignis);
      zifferfall.einpassen(fenster, p.x - start.x, p.y - start.y);
    });
    const ende = () => { start = null; };
    leiste.addEventListener("pointerup", ende);
    leiste.addEventListener("pointercancel", ende);
    fenster.querySelector(".schliessen").addEventListener("click", () => {
      if (fenster.contains(document.activeElement)) {
        zifferfall.fokusZurueck();
        zifferfall.verbergen(fenster);
      } else {
        fenster.hidden = true;
      }
    });
  }

  // What the program says, for a screen reader: the live region holds the latest utterance, in
  // a new element in place of the last (a screen reader speaks what is added to the region, so
  // the same text twice is still said twice, and an earlier line left beside it would be read
  // again with it); an empty text empties it.
  // WebKitGTK tells Orca of an element added to a live region only as a child added, which
  // Orca's web script ignores for live regions. What Orca does present is an alert dialog added
  // elsewhere, saying its role description in place of the role's name ("Alarm"); and its
  // container must be selected, or Orca drops the addition as one of several within 0.1 s (the
  // counters' text comes just before). So there each utterance goes to that container too, and
  // only there (WebKit on Linux): elsewhere screen readers hear the live region, and an alert
  // beside it might be said as well (WebKit counts an alert dialog an assertive live region of
  // its own, so Safari's VoiceOver could hear both).
  const kennung = navigator.userAgent;
  const melder = /AppleWebKit/.test(kennung) && /Linux/.test(kennung) &&
                 !/Chrome|Android/.test(kennung) ? $("melder") : null;
  if (melder) {
    melder.setAttribute("role", "treeitem");
    melder.setAttribute("aria-selected", "true");
    // There the box is an alert dialog too: as a dialog, Orca said its text twice (as the
    // dialog's text and as its description); as an alert, "Alarm Information. Falsche Werte", as
    // on the desktop. (Chromium would have it said twice, Firefox takes it for a dialog.)
    $("box").setAttribute("role", "alertdialog");
  }
  zifferfall.sagen = text => {
    const zeile = document.createElement("p");
    zeile.textContent = text;
    $("ansagen").replaceChildren(...text ? [zeile] : []);
    if (melder) {
      const alarm = document.createElement("div");
      alarm.setAttribute("role", "alertdialog");
      alarm.setAttribute("aria-roledescription", text);
      melder.replaceChildren(...text ? [alarm] : []);
    }
  };
  // The state on demand, the answer field's details: a new element in place of the old at each
  // change, since WebKitGTK reports no change of a name it has told a screen reader once, which
  // then keeps the first. Its box holds nothing else, so that the exchange touches nothing the
  // focus is in.
  zifferfall.stand = text => {
    const alt = $("stand"), neu = alt.cloneNode(false);
    neu.textContent = text;
    neu.setAttribute("aria-label", text);
    alt.replaceWith(neu);
  };

  // The whole window in view: scaled down on a screen narrower or shorter than it (a phone, an
  // upright tablet), never up; text stays sharp at any scale. In the touch layout, laid out anew
  // to fill the view instead.
  const buehne = $("buehne");
  const fuss = $("fuss");
  const anpassen = () => {
    if (wurzel.classList.contains("finger"))
      fuellen();
    else
      skalieren();
    // An open dialog stays whole inside the window, also after a turn.
    for (const fenster of document.querySelectorAll(".dialog:not([hidden])"))
      zifferfall.einpassen(fenster);
  };
  const skalieren = () => {
    const rand = 8;
    const breite = document.documentElement.clientWidth - 2 * rand;
    const hoehe = window.innerHeight - 2 * rand - fuss.offsetHeight -
                  parseFloat(getComputedStyle(fuss).marginTop);
    const skala = Math.min(1, breite / 567, hoehe / 511);
    buehne.style.transform = skala < 1 ? `scale(${skala})` : "";
    const b = Math.floor(567 * skala);
    buehne.parentElement.style.width = `${b}px`;
    buehne.parentElement.style.height = `${Math.floor(511 * skala)}px`;
    // On whole pixels, where centring would leave half a one: text drawn between two pixels
    // is blurred.
    buehne.parentElement.style.marginLeft = (breite - b) % 2 ? "1px" : "";
  };

  // The touch layout fills the view, as the browser lays the page out: a pinch zoom leaves that
  // as it is, a keyboard or a browser's bar that comes takes from it. The layout is 360 x 614
  // pixels upright and 640 x 352 on its side at the least; --e says how many CSS pixels one of
  // them is, and what is left over in the other direction goes to the play field.
  let ausgelegt = false;
  const fuellen = () => {
    const sicht = window.visualViewport;
    // A touch screen's browser lays the page out to tell the view's size. At the start, before
    // the page has ever been laid out, it is read with the page out of the layout: else the
    // whole page would be laid out once for nothing, at a size it is about to leave, before
    // its first frame. (Later the page stays in: the field with the focus would lose it.)
    const zuerst = !ausgelegt;
    ausgelegt = true;
    if (zuerst)
      document.body.style.display = "none";
    // (Rounded: a zoomed view's size times its scale comes a hair below the whole pixel. The
    // window's, not the root element's: a touch screen has no scroll bar to take from it.)
    const breite = Math.min(window.innerWidth,
                            sicht ? Math.round(sicht.width * sicht.scale) : Infinity);
    const hoehe = Math.min(window.innerHeight,
                           sicht ? Math.round(sicht.height * sicht.scale) : Infinity);
    if (zuerst)
      document.body.style.display = "";
    const quer = breite > hoehe;
    wurzel.classList.toggle("quer", quer);
    wurzel.classList.toggle("hoch", !quer);
    const e = Math.floor(1000 * (quer ? Math.min(breite / 640, hoehe / 352)
                                      : Math.min(breite / 360, hoehe / 614))) / 1000;
    wurzel.style.setProperty("--e", `${e}px`);
    buehne.style.transform = "";
    Object.assign(buehne.parentElement.style, { width: `${breite}px`, height: `${hoehe}px`,
                                                marginLeft: "" });
    // The falling task as large as its tile lets it be: the widest task (" 198 - 99") is 3.7
    // times the font's size, a digit three quarters of it high. Measured once the frame is laid
    // out anyway, not by a layout of its own before it (at rest the tiles show no text).
    requestAnimationFrame(() => {
      const zelle = $("z0-0").getBoundingClientRect();
      const schrift = Math.max(16, Math.min((zelle.height - 2) / 0.8, (zelle.width - 3) / 3.7));
      $("feld").style.setProperty("--schrift", `${Math.floor(schrift * 10) / 10}px`);
    });
  };
  window.addEventListener("resize", anpassen);
  window.visualViewport?.addEventListener("resize", anpassen);

  // Where the primary pointer is a finger: the touch layout, with the digit pad in place of the
  // system's keyboard (a hardware keyboard still types), and the footer in the Info window,
  // for which the view has no room.
  const finger = matchMedia("(pointer: coarse)");
  const fussPlatz = [fuss.parentElement, fuss.nextSibling];
  zifferfall.fingerlayout = an => {
    wurzel.classList.toggle("finger", an);
    wurzel.classList.remove("hoch", "quer");
    for (const feld of document.querySelectorAll("input.zahl"))
      feld.inputMode = an ? "none" : "numeric";
    if (an)
      $("info").querySelector(".inhalt").append(fuss);
    else
      fussPlatz[0].insertBefore(fuss, fussPlatz[1]);
    anpassen();
  };
  finger.addEventListener("change", () => zifferfall.fingerlayout(finger.matches));
  zifferfall.fingerlayout(finger.matches);

  // The digit pad types into the focused number field as a key does: a digit as the key filter
  // lets it pass, "Löschen" as Backspace. A tap on it leaves the focus where it is; a screen
  // reader's press of a key (which moves the focus to it) types into the field the focus came
  // from, and the focus goes back there.
  let tippziel = null;
  const tasten = $("tasten");
  const ziel = () => document.activeElement?.matches("input.zahl") ? document.activeElement : null;
  tasten.addEventListener("pointerdown", ereignis => {
    tippziel = ziel();
    ereignis.preventDefault();
  });
  tasten.addEventListener("mousedown", ereignis => ereignis.preventDefault());
  tasten.addEventListener("focusin", ereignis => {
    if (ereignis.relatedTarget?.matches?.("input.zahl"))
      tippziel = ereignis.relatedTarget;
  });
  tasten.addEventListener("click", ereignis => {
    const knopf = ereignis.target.closest("button");
    const feld = ziel() ?? tippziel;
    tippziel = null;
    if (!knopf || !feld)
      return;
    if (document.activeElement !== feld)
      feld.focus({ preventScroll: true });
    if (feld.id === "loesung")
      zifferfall.melden(zifferfall.TASTE);
    let von = feld.selectionStart, bis = feld.selectionEnd;
    if (knopf.id === "loeschen") {
      if (von === bis && von > 0)
        --von;
      feld.setRangeText("", von, bis, "end");
    } else if (zifferfall.durchlassen(knopf.textContent)) {
      feld.setRangeText(knopf.textContent, von, bis, "end");
    }
  });

  $("neu").addEventListener("click", () => location.reload());

  // Where the program cannot start, the window, which would never come to life, gives way to
  // a message: what failed, in which file, and what to do.
  const startfehler = (grund, rat) => {
    if (!$("startfehler").hidden)
      return;
    $("rahmen").hidden = true;
    $("startfehler-grund").textContent = grund;
    $("startfehler-rat").textContent = rat;
    $("startfehler").hidden = false;
  };
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    startfehler("Diesem Browser fehlt WebAssembly, mit dem Zifferfall läuft.",
                "Bitte öffnen Sie die Seite in einem aktuellen Browser (Chrome, Edge, Firefox " +
                "oder Safari), oder bitten Sie die Person, die den Computer betreut, " +
                "WebAssembly zu erlauben.");
    return;
  }
  const modul = "zifferfall.wasm";
  // zifferfall.html carries the program inside it, this script inline; the site's page loads
  // it from the server.
  const eingebettet = !document.currentScript.src;
  if (!eingebettet && location.protocol === "file:") {
    startfehler(`Diese Seite ist direkt von der Festplatte geöffnet. Von dort lädt der Browser ` +
                `das Spiel (${modul}) und die Schriften nicht.`,
                "Öffnen Sie stattdessen die Datei zifferfall.html: Sie enthält alles und läuft " +
                "auch von der Festplatte oder einem USB-Stick. Oder legen Sie den ganzen Ordner " +
                "auf einen Webserver und öffnen Sie die Seite über dessen Adresse.");
    return;
  }
  // The runtime reports a module it could not load or compile as a rejected promise; the
  // browser reports a refusal of its Content-Security-Policy as an event of its own.
  let verweigert = false;
  document.addEventListener("securitypolicyviolation", ereignis => {
    if (/eval/.test(ereignis.blockedURI))
      verweigert = true;
  });
  window.addEventListener("unhandledrejection", async ereignis => {
    const meldung = String(ereignis.reason?.message ?? ereignis.reason);
    if (!meldung.startsWith("Aborted("))
      return;
    if (verweigert || /Content.Security.Policy|CSP/i.test(meldung)) {
      startfehler(`Der Browser hat das Spiel (${modul}) nicht übersetzt: Die ` +
                  "Content-Security-Policy des Servers erlaubt kein WebAssembly.",
                  "Der Server muss in der Content-Security-Policy bei script-src " +
                  "'wasm-unsafe-eval' erlauben (so wie die Dateien für nginx und Apache, " +
                  "die Zifferfall beiliegen).");
      return;
    }
    const antwort = eingebettet ? undefined
                                : await fetch(modul, { cache: "no-store" }).catch(() => null);
    const inhalt = antwort?.ok ? new Uint8Array(await antwort.arrayBuffer()) : null;
    const typ = antwort?.headers.get("Content-Type") ?? "keiner";
    if (antwort === null || antwort?.ok === false) {
      startfehler(`Die Datei ${modul} war nicht zu laden` +
                  (antwort ? ` (der Server antwortet ${antwort.status}).` : "."),
                  "Bitte kopieren Sie alle Dateien des Ordners auf den Server, ohne sie " +
                  "umzubenennen, und laden Sie die Seite neu.");
    } else if (inhalt && String(inhalt.slice(0, 4)) !== "0,97,115,109") {
      startfehler(`Die Datei ${modul} ist kein WebAssembly-Modul (der Server sendet sie als ` +
                  `„${typ}“).`,
                  "Bitte laden Sie die Datei unverändert (binär) auf den Server, und lassen Sie " +
                  ".wasm-Dateien mit dem Typ application/wasm senden.");
    } else if (inhalt && !typ.startsWith("application/wasm")) {
      startfehler(`Das Spiel (${modul}) ließ sich nicht starten: Der Server sendet die Datei ` +
                  `als „${typ}“.`, "Bitte lassen Sie .wasm-Dateien mit dem Typ " +
                  "application/wasm senden.");
    } else {
      startfehler(`Das Spiel ließ sich nicht starten: ${meldung}`,
                  "Bitte laden Sie die Seite neu, oder öffnen Sie sie in einem aktuellen Browser.");
    }
  });
  const programm = document.createElement("script");
  if (eingebettet) {
    // (After this script, so that the window is drawn while the rest of the page is read.)
    document.addEventListener("DOMContentLoaded", () => {
      programm.text = $("programm").text;
      document.body.append(programm);
    });
  } else {
    programm.src = "zifferfall.js";
    programm.addEventListener("error", () =>
      startfehler(`Die Datei ${programm.getAttribute("src")} war nicht zu laden.`,
                  "Bitte kopieren Sie alle Dateien des Ordners auf den Server, ohne sie " +
                  "umzubenennen, und laden Sie die Seite neu."));
    document.body.append(programm);
  }
})();
