// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// An error that ends the event in which it arises. It says what went wrong and with which
// values; the words the player reads are made where the error is reported.
class Fehler : public std::runtime_error
{
public:
    enum class Art {
        keineZahl, // a text that does not convert to a number
        teilerNull, // a number range whose division tasks would divide by 0
    };

    // Kept whole, also where it holds a NUL character that what() would cut short.
    static Fehler keineZahl(std::string text)
    {
        return Fehler(Art::keineZahl, std::move(text), 0, 0);
    }
    static Fehler teilerNull(std::int32_t zahlvon, std::int32_t zahlbis)
    {
        return Fehler(Art::teilerNull, {}, zahlvon, zahlbis);
    }

    Art art() const noexcept { return m_art; }
    // The text that did not convert (keineZahl).
    const std::string &text() const noexcept { return m_text; }
    // The number range in force (teilerNull).
    std::int32_t zahlvon() const noexcept { return m_zahlvon; }
    std::int32_t zahlbis() const noexcept { return m_zahlbis; }

private:
    Fehler(Art art, std::string text, std::int32_t zahlvon, std::int32_t zahlbis)
        : std::runtime_error(art == Art::keineZahl ? "keine Zahl" : "Teiler 0")
        , m_art(art)
        , m_text(std::move(text))
        , m_zahlvon(zahlvon)
        , m_zahlbis(zahlbis)
    { }

    Art m_art;
    std::string m_text;
    std::int32_t m_zahlvon;
    std::int32_t m_zahlbis;
};

// Puts leading blanks in front of a display text by its length, so that texts of up to
// seven characters end in the same place: 1 to 4 characters are padded to 7, 5 to 7 to 8;
// an empty text and texts of 8 or more characters come back unchanged.
std::string rechtsbuendig(std::string_view text);

// Converts text to a signed 32-bit integer. Leading blanks are skipped; then either an
// optional sign and decimal digits within the 32-bit range, or hexadecimal digits after "$",
// "x" or "0x" (either case), whose value is kept to its low 32 bits. Anything else, an empty
// text or a decimal value out of range throws Fehler::keineZahl with the whole text.
std::int32_t textZuZahl(std::string_view text);

// Shortest decimal form, with a minus sign for negative values.
std::string dezimal(std::int64_t zahl);
