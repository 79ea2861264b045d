// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bedienung.h"

#include "einstellungen.h"
#include "fehlerbericht.h"
#include "text.h"

#include <exception>
#include <utility>

namespace {

std::size_t nummer(Dialog dialog)
{
    return dialog == Dialog::voreinstellung ? 0 : 1;
}

} // namespace

Bedienung::Bedienung(Spielzustand &zustand, Oberflaeche &oberflaeche, std::string programmdatei)
    : m_z(zustand)
    , m_o(oberflaeche)
    , m_programmdatei(std::move(programmdatei))
    , m_spiel(zustand, *this)
{
    m_vorleser.sagen = [this](const std::string &text) { m_o.sagen(text); };
    m_vorleser.standGeaendert = [this] {
        m_o.standSetzen(m_vorleser.stand(), m_vorleser.fallend());
    };
}

void Bedienung::start()
{
    m_o.fokussieren(Bedienelement::spielfeld);
}

// ---- The main window ---------------------------------------------------------------------

void Bedienung::rechenartGewaehlt(int index)
{
    m_vorleser.rechenartGewaehlt(index);
    // An error ends the game where it stands and is reported; the program goes on.
    try {
        if (!m_spiel.rechenartGewaehlt(index))
            return; // the program is ending
    } catch (const Fehler &fehler) {
        fehlerMelden(fehlermeldung(fehler));
    } catch (const std::exception &fehler) {
        fehlerMelden(fehler.what());
    } catch (...) {
        fehlerMelden("Unbekannter Fehler");
    }
    // A choice made during a game returns at once; the game ends when the first call returns.
    if (m_spiel.laeuft())
        return;
    m_vorleser.spielBeendet();
    if (m_schliessenAngefordert)
        beenden();
}

void Bedienung::stopp()
{
    m_spiel.stopp();
}

void Bedienung::voreinstellung()
{
    if (!boxOffen())
        dialogZeigen(Dialog::voreinstellung);
}

void Bedienung::inforoutine()
{
    if (!boxOffen())
        dialogZeigen(Dialog::info);
}

void Bedienung::ende()
{
    if (!boxOffen())
        beenden();
}

bool Bedienung::schliessen()
{
    if (m_spiel.laeuft()) {
        // Only noted: the game plays on to its end, then the program ends.
        m_schliessenAngefordert = true;
        return false;
    }
    beenden();
    return true;
}

void Bedienung::beenden()
{
    // A game still running returns at its next event processing, without touching the window.
    m_programmende = true;
    m_o.programmBeenden();
}

void Bedienung::tasteGedrueckt()
{
    m_vorleser.tasteGedrueckt();
}

// ---- The dialogs -------------------------------------------------------------------------

void Bedienung::dialogZeigen(Dialog dialog)
{
    // The focus is set first, within the dialog, so that it is there as the dialog becomes
    // active; shown already, the dialog keeps it where it is.
    m_o.fokussieren(m_dialogfokus[nummer(dialog)]);
    m_o.dialogZeigen(dialog);
}

void Bedienung::fokusErhalten(Bedienelement element)
{
    switch (element) {
    case Bedienelement::von:
    case Bedienelement::bis:
    case Bedienelement::tempo:
    case Bedienelement::voreinstellungOk:
        m_dialogfokus[nummer(Dialog::voreinstellung)] = element;
        break;
    case Bedienelement::infoOk:
        m_dialogfokus[nummer(Dialog::info)] = element;
        break;
    case Bedienelement::loesung:
    case Bedienelement::stop:
    case Bedienelement::spielfeld:
        break;
    }
}

void Bedienung::voreinstellungOk()
{
    m_o.fokussieren(Bedienelement::von);
    std::int32_t werte[3] = {};
    // All three fields are converted before anything is stored: a field that does not convert
    // changes no setting.
    try {
        for (std::size_t i = 0; i < einstellfelder.size(); ++i)
            werte[i] = textZuZahl(m_o.feldLesen(einstellfelder[i].feld));
    } catch (const Fehler &fehler) {
        fehlerMelden(fehlermeldung(fehler));
        return;
    }

    if (einstellungenGueltig(werte[0], werte[1], werte[2])) {
        m_o.dialogSchliessen(Dialog::voreinstellung);
    } else {
        // The box is modal: a running game stands still until it is closed. Then the fields
        // and the settings go back to the defaults, which apply.
        boxZeigen({Box::Art::falscheWerte, "Information", "Falsche Werte"});
        for (std::size_t i = 0; i < einstellfelder.size(); ++i) {
            m_o.feldSetzen(einstellfelder[i].feld, einstellfelder[i].anfang);
            werte[i] = textZuZahl(einstellfelder[i].anfang);
        }
    }
    m_z.zahlvon = werte[0];
    m_z.zahlbis = werte[1];
    m_z.tempo = werte[2];
    m_z.schrittpause = pauseFuerTempo(m_z.tempo);
    m_z.voreingestellt = 1;
}

void Bedienung::infoOk()
{
    m_o.dialogSchliessen(Dialog::info);
}

// ---- Boxes -------------------------------------------------------------------------------

void Bedienung::boxZeigen(const Box &box)
{
    struct Offen
    {
        int &boxen;
        explicit Offen(int &b)
            : boxen(++b)
        { }
        ~Offen() { --boxen; }
    } offen(m_boxen);
    m_o.boxZeigen(box);
}

void Bedienung::fehlerMelden(std::string_view meldung)
{
    boxZeigen({Box::Art::fehler, fehlertitel(m_programmdatei), fehlertext(meldung)});
}

// ---- The game's window operations --------------------------------------------------------

void Bedienung::zelleSchreiben(int spalte, int zeile, std::string_view text)
{
    m_o.zelleSchreiben(spalte, zeile, text);
    m_vorleser.zelleGeschrieben(spalte, zeile, text);
}

void Bedienung::feldfarbeSetzen(Farbe farbe)
{
    m_o.feldfarbeSetzen(farbe);
}

void Bedienung::anzeigeSetzen(Anzeige anzeige, std::string_view text)
{
    m_vorleser.anzeigeGesetzt(anzeige, text);
    m_o.anzeigeSetzen(anzeige, text);
}

std::string Bedienung::eingabeLesen()
{
    return m_o.feldLesen(Feld::loesung);
}

void Bedienung::eingabeLeeren()
{
    m_o.feldSetzen(Feld::loesung, {});
}

void Bedienung::eingabeFokussieren()
{
    // A screen reader presents the field it comes to, with its state, before anything else.
    if (!m_o.hatFokus(Bedienelement::loesung))
        m_vorleser.fokusKommt("Lösung, Text");
    m_o.fokussieren(Bedienelement::loesung);
}

void Bedienung::rechenartAbwaehlen()
{
    m_o.rechenartAbwaehlen();
}

void Bedienung::rechenartFreigeben(bool frei)
{
    m_o.rechenartFreigeben(frei);
    m_vorleser.rechenartFreigegeben(frei);
}

bool Bedienung::ereignisseVerarbeiten()
{
    m_vorleser.ausgeben();
    m_o.ereignisseVerarbeiten();
    return !m_programmende;
}

void Bedienung::pausieren(int millisekunden)
{
    m_o.pausieren(millisekunden);
}
