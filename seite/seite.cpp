// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The web page's front end: the program's windows are the page's HTML elements (index.html),
// and this carries out Bedienung's operations on them. The page's input waits in a queue of
// its own (seite.js) until the program handles events: between the fall steps of a game, or as
// soon as it comes while no game runs. Both waits hand control to the browser (Asyncify) and
// never spin: while no game runs, the program waits on a promise that the next input keeps.

#include "bedienung.h"
#include "oberflaeche.h"
#include "sprechweise.h"
#include "tastenfilter.h"
#include "zustand.h"

#include <emscripten.h>
#include <emscripten/eventloop.h>
#include <emscripten/val.h>

#include <array>
#include <cstdint>
#include <string>

using emscripten::val;

namespace {

// ---- Waiting, in the browser ------------------------------------------------------------

// (JavaScript, which clang-format would take for C++.)
// clang-format off

// Until the queue holds an event.
EM_ASYNC_JS(void, aufEreignisWarten, (), {
    if (zifferfall.ereignisse.length > 0)
        return;
    await new Promise(wecken => { zifferfall.wecker = wecken; });
});

// Once through the browser's event loop: input that came meanwhile reaches the queue, and the
// page is drawn when a frame is due. (A message, unlike a timer, is not held back by the
// browser's minimum delay for timers set from timers.)
EM_ASYNC_JS(void, abgeben, (), {
    if (!zifferfall.kanal) {
        zifferfall.kanal = new MessageChannel();
        zifferfall.kanal.port1.onmessage = () => zifferfall.weiter();
    }
    await new Promise(weiter => {
        zifferfall.weiter = weiter;
        zifferfall.kanal.port2.postMessage(0);
    });
});

EM_ASYNC_JS(void, schlafen, (int millisekunden), {
    await new Promise(weiter => setTimeout(weiter, millisekunden));
});

// An utterance for a screen reader, or none to empty what was said (seite.js).
EM_JS(void, zifferfallSagen, (const char *text), { zifferfall.sagen(UTF8ToString(text)); });

// The state on demand, as the screen reader reads it (seite.js).
EM_JS(void, standZeigen, (const char *text), { zifferfall.stand(UTF8ToString(text)); });

// The focus back where it was in the main window.
EM_JS(void, fokusZurueck, (), { zifferfall.fokusZurueck(); });

// A dialog (0 the settings, 1 Info) shown for the first time, centred (seite.js).
EM_JS(void, mittigZeigen, (int dialog), {
    zifferfall.mittig(document.querySelectorAll(".dialog")[dialog]);
});

// A dialog just shown given the focus, and its control after it (seite.js).
EM_JS(void, inDialogFokussieren, (const char *fenster, const char *feld), {
    zifferfall.inDialogFokussieren(document.getElementById(UTF8ToString(fenster)),
                                   document.getElementById(UTF8ToString(feld)));
});

// The box shown, with the focus on it (seite.js).
EM_JS(void, boxOeffnen, (), { zifferfall.boxOeffnen(); });

// A dialog the focus has just left hidden (seite.js).
EM_JS(void, dialogVerbergen, (const char *fenster), {
    zifferfall.verbergen(document.getElementById(UTF8ToString(fenster)));
});

// The next event of the queue (kind * 16 + value), or -1.
EM_JS(int, naechstesEreignis, (), {
    return zifferfall.ereignisse.length > 0 ? zifferfall.ereignisse.shift() : -1;
});
// clang-format on

enum Art {
    rechenart = 1,
    stop = 2,
    befehl = 3,
    voreinstellungOk = 4,
    infoOk = 5,
    taste = 6,
    fokus = 7,
    boxZu = 8,
};

val dokument()
{
    return val::global("document");
}

val element(const char *id)
{
    return dokument().call<val>("getElementById", std::string(id));
}

// ---- The front end ----------------------------------------------------------------------

class Seite : public Oberflaeche
{
public:
    explicit Seite(Spielzustand &zustand)
        : m_bedienung(zustand, *this, "zifferfall")
    {
        for (int s = 0; s < 4; ++s) {
            for (int z = 0; z < 22; ++z) {
                const std::string id = "z" + std::to_string(s) + "-" + std::to_string(z);
                m_zellen[std::size_t(s)][std::size_t(z)] = element(id.c_str());
                // What the page shows already: a game start that writes the same blank again
                // touches nothing. Each cell rewritten costs a screen reader several events,
                // and Orca 43 drops what comes during such a flood (the first task with it).
                m_text[std::size_t(s)][std::size_t(z)] =
                    m_zellen[std::size_t(s)][std::size_t(z)]["textContent"].as<std::string>();
            }
        }
        const char *anzeigen[] = {"l6", "l7", "l9", "l11", "l13"};
        for (std::size_t i = 0; i < m_anzeigen.size(); ++i)
            m_anzeigen[i] = element(anzeigen[i]);
        const char *felder[] = {"loesung", "von", "bis", "tempo"};
        for (std::size_t i = 0; i < m_felder.size(); ++i)
            m_felder[i] = element(felder[i]);
        const char *elemente[] = {"loesung", "stop", "feld", "von", "bis", "tempo", "ok3", "ok2"};
        for (std::size_t i = 0; i < m_elemente.size(); ++i)
            m_elemente[i] = element(elemente[i]);
        m_dialoge = {element("voreinstellung"), element("info")};
        m_rechenart = element("rechenart");
        m_radios = dokument().call<val>("querySelectorAll", std::string("#rechenart input"));
        m_box = element("box");
        m_fallend = element("fallend");
        m_bedienung.start();
    }

    // Until the program ends: whatever comes is handled.
    void laufen()
    {
        while (!m_bedienung.programmBeendet()) {
            aufEreignisWarten();
            abarbeiten();
        }
    }

    // Oberflaeche.
    void zelleSchreiben(int spalte, int zeile, std::string_view text) override
    {
        std::string &alt = m_text[std::size_t(spalte)][std::size_t(zeile)];
        if (alt == text)
            return; // a game start rewrites all 88 cells: only the changed ones are touched
        alt = text;
        val &zelle = m_zellen[std::size_t(spalte)][std::size_t(zeile)];
        zelle.set("textContent", alt);
        // For a screen reader, a task in words.
        const std::string worte = gesprochen(alt);
        if (worte.empty())
            zelle.call<void>("removeAttribute", std::string("aria-label"));
        else
            zelle.call<void>("setAttribute", std::string("aria-label"), worte);
    }
    void feldfarbeSetzen(Farbe farbe) override
    {
        const std::string css = "rgb(" + std::to_string(farbe.rot) + "," +
            std::to_string(farbe.gruen) + "," + std::to_string(farbe.blau) + ")";
        if (css != m_farbe) {
            m_farbe = css;
            m_elemente[std::size_t(Bedienelement::spielfeld)]["style"].set("color", css);
        }
    }
    void anzeigeSetzen(Anzeige anzeige, std::string_view text) override
    {
        const auto i = std::size_t(anzeige);
        if (m_anzeigetext[i] == text)
            return;
        m_anzeigetext[i] = text;
        m_anzeigen[i].set("textContent", m_anzeigetext[i]);
    }
    std::string feldLesen(Feld feld) override
    {
        return m_felder[std::size_t(feld)]["value"].as<std::string>();
    }
    void feldSetzen(Feld feld, std::string_view text) override
    {
        m_felder[std::size_t(feld)].set("value", std::string(text));
    }
    void rechenartAbwaehlen() override
    {
        for (int i = 0; i < 5; ++i)
            m_radios[i].set("checked", false);
    }
    void rechenartFreigeben(bool frei) override { m_rechenart.set("disabled", !frei); }
    void fokussieren(Bedienelement element) override
    {
        const auto i = std::size_t(element);
        const int dialog = dialogVon(element);
        if (dialog >= 0) {
            // Within its dialog: given once the dialog is shown.
            m_dialogfokus[std::size_t(dialog)] = element;
            if (m_dialoge[std::size_t(dialog)]["hidden"].as<bool>())
                return;
        }
        val optionen = val::object();
        optionen.set("preventScroll", true);
        m_elemente[i].call<void>("focus", optionen);
        if (element == Bedienelement::loesung || dialog == 0)
            m_elemente[i].call<void>("select");
    }
    bool hatFokus(Bedienelement element) override
    {
        return dokument()["activeElement"].strictlyEquals(m_elemente[std::size_t(element)]);
    }
    void dialogZeigen(Dialog dialog) override
    {
        val &fenster = m_dialoge[std::size_t(dialog)];
        // (A dialog still to be hidden stays.)
        fenster.set("verbergen", val::null());
        const bool neu = fenster["hidden"].as<bool>();
        if (neu) {
            fenster.set("hidden", false);
            if (!m_gezeigt[std::size_t(dialog)]) {
                // Centred the first time, later where the player left it.
                m_gezeigt[std::size_t(dialog)] = true;
                mittigZeigen(int(dialog));
            }
        }
        // In front of the other one.
        fenster["style"].set("zIndex", std::to_string(++m_ebene));
        if (neu && !fenster.call<bool>("contains", dokument()["activeElement"])) {
            // Just shown, it takes the focus itself first, its control a little later (seite.js).
            const val &feld = m_elemente[std::size_t(m_dialogfokus[std::size_t(dialog)])];
            inDialogFokussieren(fenster["id"].as<std::string>().c_str(),
                                feld["id"].as<std::string>().c_str());
            return;
        }
        fokussieren(m_dialogfokus[std::size_t(dialog)]);
    }
    void dialogSchliessen(Dialog dialog) override
    {
        val &fenster = m_dialoge[std::size_t(dialog)];
        // Back to where it was in the main window, and the dialog hidden after that (seite.js).
        if (fenster.call<bool>("contains", dokument()["activeElement"])) {
            fokusZurueck();
            dialogVerbergen(fenster["id"].as<std::string>().c_str());
        } else {
            fenster.set("hidden", true);
        }
    }
    void boxZeigen(const Box &box) override
    {
        element("box-titel").set("textContent", box.titel);
        element("box-text").set("textContent", box.text);
        m_box.call<void>("setAttribute", std::string("data-art"),
                         std::string(box.art == Box::Art::fehler ? "fehler" : "information"));
        // The live region emptied first: as a box closed, Chromium took the region's last
        // utterance for new and had it said again.
        zifferfallSagen("");
        boxOeffnen();
        // The program waits here until the box is closed; a falling block stands still.
        while (true) {
            aufEreignisWarten();
            for (int e = naechstesEreignis(); e >= 0; e = naechstesEreignis()) {
                if (e / 16 == boxZu)
                    return;
                behandeln(e);
            }
        }
    }
    void ereignisseVerarbeiten() override
    {
        abgeben();
        abarbeiten();
    }
    void pausieren(int millisekunden) override { schlafen(millisekunden); }
    void programmBeenden() override
    {
        element("spiel").set("hidden", true);
        element("ende").set("hidden", false);
        element("neu").call<void>("focus");
    }
    void sagen(std::string_view text) override { zifferfallSagen(std::string(text).c_str()); }
    void standSetzen(std::string_view stand, std::string_view fallend) override
    {
        if (stand != m_standtext) {
            m_standtext = stand;
            standZeigen(m_standtext.c_str());
        }
        if (fallend != m_fallendtext) {
            m_fallendtext = fallend;
            m_fallend.set("textContent", m_fallendtext);
        }
    }

private:
    static int dialogVon(Bedienelement element)
    {
        switch (element) {
        case Bedienelement::von:
        case Bedienelement::bis:
        case Bedienelement::tempo:
        case Bedienelement::voreinstellungOk:
            return 0;
        case Bedienelement::infoOk:
            return 1;
        default:
            return -1;
        }
    }

    void abarbeiten()
    {
        for (int e = naechstesEreignis(); e >= 0; e = naechstesEreignis())
            behandeln(e);
    }

    void behandeln(int ereignis)
    {
        const int wert = ereignis % 16;
        switch (ereignis / 16) {
        case rechenart:
            m_bedienung.rechenartGewaehlt(wert);
            break;
        case stop:
            m_bedienung.stopp();
            break;
        case befehl:
            if (wert == 0)
                m_bedienung.voreinstellung();
            else if (wert == 1)
                m_bedienung.inforoutine();
            else
                m_bedienung.ende();
            break;
        case voreinstellungOk:
            m_bedienung.voreinstellungOk();
            break;
        case infoOk:
            m_bedienung.infoOk();
            break;
        case taste:
            m_bedienung.tasteGedrueckt();
            break;
        case fokus:
            m_bedienung.fokusErhalten(static_cast<Bedienelement>(wert));
            break;
        default:
            break; // a box closed after its wait ended
        }
    }

    Bedienung m_bedienung;
    std::array<std::array<val, 22>, 4> m_zellen;
    std::array<std::array<std::string, 22>, 4> m_text;
    std::array<val, 5> m_anzeigen;
    std::array<std::string, 5> m_anzeigetext;
    std::array<val, 4> m_felder;
    std::array<val, 8> m_elemente;
    std::array<val, 2> m_dialoge;
    std::array<bool, 2> m_gezeigt{};
    std::array<Bedienelement, 2> m_dialogfokus{Bedienelement::von, Bedienelement::infoOk};
    int m_ebene = 10;
    val m_rechenart = val::null();
    val m_radios = val::null();
    val m_box = val::null();
    val m_fallend = val::null();
    std::string m_farbe;
    std::string m_standtext;
    std::string m_fallendtext;
};

} // namespace

// The number fields' key filter, for the page's input events, given one typed character. (It
// changes nothing of the program's state, so the page may ask it also while a fall step waits.)
extern "C" EMSCRIPTEN_KEEPALIVE int zifferfall_durchlassen(int zeichen)
{
    // A character beyond ASCII takes more than one byte of UTF-8, which the filter never
    // passes; an ASCII one is its single byte.
    const auto c = static_cast<std::uint32_t>(zeichen);
    return c < 0x80 && keypress(std::string(1, char(c))) ? 1 : 0;
}

int main()
{
    // main returns to the browser at its first wait and is resumed from there: the runtime must
    // not take that return for the program's end.
    emscripten_runtime_keepalive_push();
    // The one game state of this run; the settings live in it until the page is left.
    Spielzustand zustand;
    Seite seite(zustand);
    // From now on the program's own filter decides what a number field takes.
    // clang-format off
    EM_ASM({
        zifferfall.durchlassen = zeichen => _zifferfall_durchlassen(zeichen.codePointAt(0)) !== 0;
    });
    // clang-format on
    seite.laufen();
    return 0;
}
