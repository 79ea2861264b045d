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
  $("box").addEventListener("close", () => zifferfall.melden(zifferfall.BOX_ZU));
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
    // Its whole text selected whenever it gets the focus other than by a click or a tap.
    let zeiger = false;
    feld.addEventListener("pointerdown", () => { zeiger = true; });
    feld.addEventListener("focus", () => {
      if (!zeiger)
        feld.select();
      zeiger = false;
    });
  });
  // A key pressed in the answer field silences a screen reader (the program's voice estimate).
  $("loesung").addEventListener("keydown", () => zifferfall.melden(zifferfall.TASTE));

  // Tab and Shift+Tab go round inside a dialog while the focus is in it, as in a window of its
  // own: from its last control to its first and back. (It is not modal: a click outside it
  // leaves it, and closed, it leaves the focus to the main window.)
  document.addEventListener("keydown", ereignis => {
    const fenster = ereignis.target.closest && ereignis.target.closest(".dialog");
    // (The key, not its name: WebKitGTK names Shift+Tab "Unidentified".)
    if (ereignis.code !== "Tab" || !fenster || ereignis.ctrlKey || ereignis.altKey)
      return;
    const ring = Array.from(fenster.querySelectorAll("button, input, a[href], [tabindex]"))
      .filter(e => e.tabIndex >= 0 && !e.disabled && e.getClientRects().length > 0);
    const ende = ereignis.shiftKey ? ring[0] : ring[ring.length - 1];
    if (ereignis.target === ende) {
      ereignis.preventDefault();
      (ereignis.shiftKey ? ring[ring.length - 1] : ring[0]).focus();
    }
  });

  // A dialog or a box just shown: the focus goes to the dialog itself, then, two frames later,
  // to its control. On the dialog, the screen reader presents it, its caption and its text (on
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
      // Kept whole inside the main window: beyond its edge the dialog would be cut off, and a
      // tap meant for its OK could land on what lies outside.
      const x = Math.min(Math.max(p.x - start.x, 0),
                         fenster.offsetParent.offsetWidth - fenster.offsetWidth);
      const y = Math.min(Math.max(p.y - start.y, 0),
                         fenster.offsetParent.offsetHeight - fenster.offsetHeight);
      fenster.style.left = `${Math.round(x)}px`;
      fenster.style.top = `${Math.round(y)}px`;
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

  // The whole window in view: scaled down on a screen narrower or shorter than it (a phone, an
  // upright tablet), never up; text stays sharp at any scale.
  const buehne = $("buehne");
  const anpassen = () => {
    const rand = 8;
    const breite = document.documentElement.clientWidth - 2 * rand;
    const fuss = $("fuss");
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
  window.addEventListener("resize", anpassen);
  anpassen();

  $("neu").addEventListener("click", () => location.reload());

  // The program itself, where the browser can run it.
  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    $("rahmen").hidden = true;
    $("ohne-wasm").hidden = false;
    return;
  }
  const programm = document.createElement("script");
  programm.src = "zifferfall.js";
  document.body.append(programm);
})();
