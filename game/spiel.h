// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fenster.h"
#include "zustand.h"

#include <cstdint>
#include <optional>

// The game: its start, the task loop and the falling block. It works on the game state and
// reaches the main window only through Fensteroperationen. A game runs to its end inside the
// call that starts it; time passes only in the falling block, which hands control to the
// window's event processing twice per step so that the player's input is served.
class Spiel
{
public:
    Spiel(Spielzustand &zustand, Fensteroperationen &fenster);

    // The player chose operation `index` (0 "+", 1 "-", 2 "x", 3 ":", 4 mixed). Starts a game
    // and returns when it has ended. A choice made while a game is still running (from the
    // event processing of a stopped game's last step) never starts a game inside it: the
    // latest such choice is remembered and its game starts as soon as the running one is over.
    // Returns false when the program was ended meanwhile. Errors (Fehler) end the game where
    // it stands and propagate to the caller.
    bool rechenartGewaehlt(int index);

    // "Stop": frees the operation group and sets the stop flag. The falling block notices the
    // flag at the end of its current step.
    void stopp();

    // Whether a game is running, i.e. rechenartGewaehlt has not returned yet.
    bool laeuft() const { return m_laeuft; }

    // lo + zufall(hi - lo): lo to hi - 1, or lo when hi equals lo.
    std::int32_t zufallszahl(std::int32_t lo, std::int32_t hi);

private:
    // One game, from the reset to the extra block after the task loop. These return false
    // when the program is ending.
    bool spielstart(int index);
    bool rechnen();
    bool bloecke();
    void aufgabeStellen();

    std::int32_t zufall(std::int32_t n);

    Spielzustand &m_z;
    Fensteroperationen &m_fenster;
    bool m_laeuft = false;
    std::optional<int> m_naechsterStart;
};
