// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spiel.h"

#include "punkte.h"
#include "text.h"
#include "zufall.h"

namespace {

constexpr int zeilen = 22;
constexpr int spalten = 4;
constexpr std::int32_t startFreizeilen = zeilen - 1;
constexpr std::string_view leereZelle = "    ";
constexpr Farbe gelb{255, 255, 0};

// Two's-complement wrap of a wider intermediate, so that absurd settings give a defined
// (if meaningless) task instead of undefined behaviour.
std::int32_t umlauf(std::int64_t wert)
{
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(wert));
}

// The nearest integer to r / 5. A fifth of an integer never lies on a half, so no tie rule
// is needed; floor division keeps it right for negative r too.
std::int32_t fuenftelGerundet(std::int32_t r)
{
    std::int64_t q = r / 5;
    std::int64_t m = r % 5;
    if (m < 0) {
        m += 5;
        --q;
    }
    return umlauf(m >= 3 ? q + 1 : q);
}

} // namespace

Spiel::Spiel(Spielzustand &zustand, Fensteroperationen &fenster)
    : m_z(zustand)
    , m_fenster(fenster)
{ }

std::int32_t Spiel::zufall(std::int32_t n)
{
    return ::zufall(m_z.zufallskeim, n);
}

std::int32_t Spiel::zufallszahl(std::int32_t lo, std::int32_t hi)
{
    return umlauf(std::int64_t{lo} + zufall(umlauf(std::int64_t{hi} - lo)));
}

bool Spiel::rechenartGewaehlt(int index)
{
    if (m_laeuft) {
        m_naechsterStart = index;
        return true;
    }
    m_laeuft = true;
    struct Aufraeumen
    {
        Spiel &spiel;
        ~Aufraeumen()
        {
            spiel.m_laeuft = false;
            spiel.m_naechsterStart.reset();
        }
    } aufraeumen{*this};

    std::optional<int> start = index;
    while (start) {
        m_naechsterStart.reset();
        if (!spielstart(*start))
            return false;
        start = m_naechsterStart;
    }
    return true;
}

void Spiel::stopp()
{
    m_fenster.rechenartFreigeben(true);
    m_fenster.rechenartAbwaehlen();
    m_z.gestoppt = 1;
}

bool Spiel::spielstart(int index)
{
    m_z.gestoppt = 0;
    if (m_z.voreingestellt == 0) {
        m_z.zahlvon = 10;
        m_z.zahlbis = 40;
        m_z.schrittpause = 500;
        m_z.tempo = 5;
    }
    m_z.modus = 'o';
    switch (index) {
    case 0:
        m_z.zeichen = '+';
        break;
    case 1:
        m_z.zeichen = '-';
        break;
    case 2:
        m_z.zeichen = 'x';
        break;
    case 3:
        m_z.zeichen = ':';
        break;
    case 4:
        m_z.modus = 'g';
        m_z.zeichenliste = {'+', '-', 'x', ':'};
        break;
    default:
        break;
    }
    m_z.richtig = 0;
    m_z.ungeloest = 0;
    m_fenster.anzeigeSetzen(Anzeige::punkte, "      0");
    for (int zeile = 0; zeile < zeilen; ++zeile) {
        for (int spalte = 0; spalte < spalten; ++spalte)
            m_fenster.zelleSchreiben(spalte, zeile, leereZelle);
    }
    m_z.freizeilen.fill(startFreizeilen);
    // The answer field keeps its text: a number typed before the start counts for the first
    // task.
    m_fenster.eingabeFokussieren();
    m_fenster.anzeigeSetzen(Anzeige::richtig, " 0");
    m_fenster.anzeigeSetzen(Anzeige::ungeloest, " 0");
    if (!rechnen())
        return false;
    // One more block with the state the loop left: after a stop it only scores and adapts the
    // speed; after a full column the last task falls once more into a newly drawn column.
    return bloecke();
}

bool Spiel::rechnen()
{
    m_fenster.rechenartAbwaehlen();
    m_fenster.rechenartFreigeben(false);
    while (true) {
        if (m_z.modus == 'g')
            m_z.zeichen = m_z.zeichenliste[static_cast<std::size_t>(zufall(4))];
        aufgabeStellen();
        if (!bloecke())
            return false;
        if (m_z.freizeilen[static_cast<std::size_t>(m_z.spalte - 1)] <= 1 || m_z.gestoppt == 1)
            return true;
    }
}

void Spiel::aufgabeStellen()
{
    m_z.ergebnis = 0;
    m_z.eingabe.assign(1, '0'); // (not = "0": g++ 12 -O3 warns falsely, GCC bug 105329)
    auto r = [this] { return zufallszahl(m_z.zahlvon, m_z.zahlbis); };
    switch (m_z.zeichen) {
    case '+':
        m_z.zahl1 = r();
        m_z.zahl2 = r();
        m_z.ergebnis = umlauf(std::int64_t{m_z.zahl1} + m_z.zahl2);
        break;
    case '-': {
        // The first operand is the sum, so the result is never negative.
        m_z.zahl2 = r();
        const std::int32_t differenz = r();
        m_z.zahl1 = umlauf(std::int64_t{differenz} + m_z.zahl2);
        m_z.ergebnis = differenz;
        break;
    }
    case 'x':
        m_z.zahl1 = fuenftelGerundet(r());
        m_z.zahl2 = fuenftelGerundet(r());
        m_z.ergebnis = umlauf(std::int64_t{m_z.zahl1} * m_z.zahl2);
        break;
    case ':': {
        m_z.zahl2 = umlauf(std::int64_t{fuenftelGerundet(r())} + 1);
        const std::int32_t faktor = umlauf(std::int64_t{fuenftelGerundet(r())} + 1);
        // Only a lower bound below 0 can give the divisor 0; refuse it rather than divide.
        if (m_z.zahl2 == 0) {
            throw Fehler::teilerNull(m_z.zahlvon, m_z.zahlbis);
        }
        m_z.zahl1 = umlauf(std::int64_t{faktor} * m_z.zahl2);
        m_z.ergebnis = umlauf(std::int64_t{m_z.zahl1} / m_z.zahl2);
        break;
    }
    default:
        break; // operands keep their values, the result stays 0
    }
    m_z.aufgabe = dezimal(m_z.zahl1) + ' ' + m_z.zeichen + ' ' + dezimal(m_z.zahl2);
}

bool Spiel::bloecke()
{
    if (m_z.gestoppt == 0) {
        m_fenster.anzeigeSetzen(Anzeige::tempo, dezimal(m_z.tempo));
        m_fenster.anzeigeSetzen(Anzeige::zahlbereich,
                                dezimal(m_z.zahlvon) + " bis " + dezimal(m_z.zahlbis));
        m_z.zeile = 0;
        m_z.spalte = zufall(4) + 1;
        m_fenster.feldfarbeSetzen(gelb);

        const int feldspalte = m_z.spalte - 1;
        std::int32_t &frei = m_z.freizeilen[static_cast<std::size_t>(feldspalte)];
        const std::string block = rechtsbuendig(m_z.aufgabe);
        bool geloest = false;
        while (true) {
            m_fenster.zelleSchreiben(feldspalte, m_z.zeile, block);
            if (!m_fenster.ereignisseVerarbeiten())
                return false;
            // The pause is read now: the settings dialog may have changed it meanwhile.
            m_fenster.pausieren(m_z.schrittpause);
            m_fenster.zelleSchreiben(feldspalte, m_z.zeile, leereZelle);
            if (!m_fenster.ereignisseVerarbeiten())
                return false;
            ++m_z.zeile;
            // An emptied field keeps the last answer: only a new non-empty text replaces it.
            if (std::string text = m_fenster.eingabeLesen(); !text.empty())
                m_z.eingabe = std::move(text);
            // A text that does not convert throws here and ends the game; the block has
            // just been cleared, so it vanishes without landing.
            geloest = textZuZahl(m_z.eingabe) == m_z.ergebnis;
            if (m_z.zeile >= frei || geloest || m_z.gestoppt == 1)
                break;
        }

        if (geloest) {
            m_fenster.eingabeLeeren();
            ++m_z.richtig;
            m_fenster.anzeigeSetzen(Anzeige::richtig, ' ' + dezimal(m_z.richtig));
        } else {
            // Lands where the loop left it: on its landing row, or below its last row after
            // a stop.
            --frei;
            m_fenster.zelleSchreiben(feldspalte, m_z.zeile, rechtsbuendig(dezimal(m_z.ergebnis)));
            ++m_z.ungeloest;
            m_fenster.anzeigeSetzen(Anzeige::ungeloest, ' ' + dezimal(m_z.ungeloest));
            m_fenster.eingabeLeeren();
        }
    }

    // The score uses the pause of the block just played, before the speed adapts.
    const std::int64_t p = punkte(m_z.richtig, m_z.ungeloest, m_z.schrittpause);
    if (m_z.gestoppt == 0)
        m_fenster.anzeigeSetzen(Anzeige::punkte, rechtsbuendig(dezimal(p)));

    // The test is on the quotient being a multiple, so a change can repeat on the next block.
    if (m_z.richtig > m_z.ungeloest && (m_z.richtig / (m_z.ungeloest + 1)) % 15 == 0 &&
        m_z.tempo < 10)
        ++m_z.tempo;
    if (m_z.richtig < m_z.ungeloest && (m_z.ungeloest / (m_z.richtig + 1)) % 5 == 0 &&
        m_z.tempo > 1)
        --m_z.tempo;
    m_z.schrittpause = pauseFuerTempo(m_z.tempo);
    m_fenster.anzeigeSetzen(Anzeige::tempo, dezimal(m_z.tempo));
    return true;
}
