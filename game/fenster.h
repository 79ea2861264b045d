// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

struct Farbe
{
    std::uint8_t rot = 0;
    std::uint8_t gruen = 0;
    std::uint8_t blau = 0;
    friend bool operator==(const Farbe &, const Farbe &) = default;
};

// The display labels of the main window that the game writes.
enum class Anzeige {
    richtig, // solved counter
    ungeloest, // unsolved counter
    tempo, // speed level
    zahlbereich, // number range
    punkte, // score
};

// Everything the game logic does to the main window, and nothing else. The Qt main window
// implements it; tests implement it with a scripted fake that plays whole games in milliseconds.
class Fensteroperationen
{
public:
    virtual ~Fensteroperationen() = default;

    // One play-field cell, column 0 to 3 from the left, row 0 to 21 from the top.
    virtual void zelleSchreiben(int spalte, int zeile, std::string_view text) = 0;
    // Text colour of the whole play field.
    virtual void feldfarbeSetzen(Farbe farbe) = 0;
    virtual void anzeigeSetzen(Anzeige anzeige, std::string_view text) = 0;

    // The answer field.
    virtual std::string eingabeLesen() = 0;
    virtual void eingabeLeeren() = 0;
    virtual void eingabeFokussieren() = 0;

    // The operation group. Neither call counts as the player choosing an operation.
    virtual void rechenartAbwaehlen() = 0;
    virtual void rechenartFreigeben(bool frei) = 0;

    // Handles every event already queued (keys, clicks, menu commands, repaints), then
    // returns. Returns false when one of them ended the program: the game must then return at
    // once, without touching the window again.
    [[nodiscard]] virtual bool ereignisseVerarbeiten() = 0;
    // Pauses for the given milliseconds. No input is handled meanwhile: key presses, clicks and
    // menu commands wait for the next event processing.
    virtual void pausieren(int millisekunden) = 0;
};
