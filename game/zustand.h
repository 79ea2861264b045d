// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <string>

// Every variable of the settings and of the running game, under the names the game's design
// gives them. Exactly one instance exists per run; main owns it and hands it by reference to
// the game logic and to the settings dialog. A fresh instance is the program's start state:
// every number 0, every character the zero character, every text empty.
struct Spielzustand
{
    // Settings, written by the settings dialog and by the game start.
    std::int32_t zahlvon = 0; // lower bound of the operand draws
    std::int32_t zahlbis = 0; // upper bound, never drawn unless equal to zahlvon
    std::int32_t tempo = 0; // speed level, 1 (slowest) to 10 (fastest)
    std::int32_t schrittpause = 0; // milliseconds of one fall step
    std::int32_t voreingestellt = 0; // 1 once the settings dialog has applied values

    // The running game.
    char modus = '\0'; // 'o': one operation, 'g': mixed
    char zeichen = '\0'; // operator of the current task: '+', '-', 'x' or ':'
    // Operators of the mixed mode. The design counts this list and the columns from 1, so
    // element i - 1 holds entry i.
    std::array<char, 4> zeichenliste{};
    // Free rows of each column, counted from the top row; element spalte - 1 is column spalte.
    std::array<std::int32_t, 4> freizeilen{};
    std::string aufgabe; // the current task as shown, e.g. "27 + 14"
    std::string eingabe; // last non-empty text read from the answer field during this task
    std::int32_t zahl1 = 0;
    std::int32_t zahl2 = 0;
    std::int32_t ergebnis = 0;
    std::int32_t gestoppt = 0; // 1 after "Stop"
    std::int32_t zeile = 0; // fall step of the current block = play-field row it is shown in
    std::int32_t spalte = 0; // column of the current block, 1 to 4
    std::int32_t richtig = 0; // tasks solved in this game
    std::int32_t ungeloest = 0; // tasks unsolved in this game

    // The single pseudo-random source. Nothing seeds it: every run draws the same sequence.
    std::uint32_t zufallskeim = 0;
};

// The step pause that belongs to a speed level: 860 ms at level 1, 500 at 5, 50 at 10.
constexpr std::int32_t pauseFuerTempo(std::int32_t tempo)
{
    return 950 - 90 * tempo;
}
