// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fenster.h"
#include "spiel.h"
#include "zustand.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

// A scripted stand-in for the main window. It records what the game does to the window, and
// its event processing plays the player's scripted actions: each action waits for a block
// (1-based, counted within the current game), a fall step (the row the block is shown in) and
// one of the step's two event processings (1 after the block is drawn, 2 after it is cleared).
// Actions run in the order given, each once.
class SkriptFenster : public Fensteroperationen
{
public:
    struct Aktion
    {
        int block = 1;
        int zeile = 0;
        int phase = 1;
        // Returns false to end the program.
        std::function<bool(SkriptFenster &)> tun;
    };

    // What the game shows when a block starts to fall.
    struct Blockbeginn
    {
        std::string aufgabe;
        int spalte = 0;
        std::int32_t ergebnis = 0;
        std::int32_t tempo = 0; // = the level after the previous block
        std::string punkte; // score label, after the previous block
    };

    explicit SkriptFenster(Spielzustand &zustand)
        : m_zustand(zustand)
    { }

    Spiel *spiel = nullptr;
    std::deque<Aktion> skript;
    // Plays along at every event processing after the script, given the phase (1 or 2);
    // returns false to end the program.
    std::function<bool(SkriptFenster &, int phase)> spieler;

    // The recorded window.
    std::array<std::array<std::string, 22>, 4> zellen{};
    Farbe farbe{85, 255, 127};
    std::map<Anzeige, std::string> anzeigen;
    std::string eingabe = "0"; // the answer field's text
    int fokussiert = 0;
    bool rechenartFrei = true;
    std::optional<int> rechenartAuswahl;
    std::vector<int> pausen;
    std::vector<Blockbeginn> bloecke;

    const std::string &zelle(int spalte, int zeile) const
    {
        return zellen.at(static_cast<std::size_t>(spalte)).at(static_cast<std::size_t>(zeile));
    }

    void zelleSchreiben(int spalte, int zeile, std::string_view text) override
    {
        if (spalte < 0 || spalte >= 4 || zeile < 0 || zeile >= 22) {
            ADD_FAILURE() << "cell outside the play field: " << spalte << ", " << zeile;
            return;
        }
        zellen[static_cast<std::size_t>(spalte)][static_cast<std::size_t>(zeile)] = text;
    }
    void feldfarbeSetzen(Farbe f) override { farbe = f; }
    void anzeigeSetzen(Anzeige anzeige, std::string_view text) override
    {
        anzeigen[anzeige] = text;
    }
    std::string eingabeLesen() override { return eingabe; }
    void eingabeLeeren() override { eingabe.clear(); }
    void eingabeFokussieren() override { ++fokussiert; }
    void rechenartAbwaehlen() override { rechenartAuswahl.reset(); }
    void rechenartFreigeben(bool frei) override { rechenartFrei = frei; }
    void pausieren(int millisekunden) override { pausen.push_back(millisekunden); }

    bool ereignisseVerarbeiten() override
    {
        const int block = m_zustand.richtig + m_zustand.ungeloest + 1;
        const int phase = m_zweitePhase ? 2 : 1;
        m_zweitePhase = !m_zweitePhase;
        if (phase == 1 && m_zustand.zeile == 0) {
            bloecke.push_back({m_zustand.aufgabe, m_zustand.spalte, m_zustand.ergebnis,
                               m_zustand.tempo, anzeigen[Anzeige::punkte]});
        }
        while (!skript.empty() && skript.front().block == block &&
               skript.front().zeile == m_zustand.zeile && skript.front().phase == phase) {
            const Aktion aktion = skript.front();
            skript.pop_front();
            if (!aktion.tun(*this))
                return false;
        }
        return !spieler || spieler(*this, phase);
    }

private:
    Spielzustand &m_zustand;
    bool m_zweitePhase = false;
};

// The player's actions for scripts.
inline std::function<bool(SkriptFenster &)> tippe(std::string text)
{
    return [text](SkriptFenster &f) {
        f.eingabe = text;
        return true;
    };
}
inline std::function<bool(SkriptFenster &)> stoppe()
{
    return [](SkriptFenster &f) {
        f.spiel->stopp();
        return true;
    };
}
inline std::function<bool(SkriptFenster &)> waehle(int index)
{
    return [index](SkriptFenster &f) {
        f.rechenartAuswahl = index;
        return f.spiel->rechenartGewaehlt(index);
    };
}
inline std::function<bool(SkriptFenster &)> beende()
{
    return [](SkriptFenster &) { return false; };
}

// One run of the program: a fresh state, the fake window and the game.
struct Lauf
{
    Spielzustand zustand;
    SkriptFenster fenster{zustand};
    Spiel spiel{zustand, fenster};

    Lauf() { fenster.spiel = &spiel; }

    // Fixes the settings as the settings dialog would.
    void einstellen(std::int32_t von, std::int32_t bis, std::int32_t tempo)
    {
        zustand.zahlvon = von;
        zustand.zahlbis = bis;
        zustand.tempo = tempo;
        zustand.schrittpause = pauseFuerTempo(tempo);
        zustand.voreingestellt = 1;
    }
};
