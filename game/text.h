// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

// An error that ends the event in which it arises; the window reports its message. The
// message is kept whole, also where it holds a NUL character that what() would cut short.
class Fehler : public std::runtime_error
{
public:
    explicit Fehler(std::string meldung)
        : std::runtime_error(meldung)
        , m_meldung(std::move(meldung))
    { }
    const std::string &meldung() const noexcept { return m_meldung; }

private:
    std::string m_meldung;
};

// Puts leading blanks in front of a display text by its length, so that texts of up to
// seven characters end in the same place: 1 to 4 characters are padded to 7, 5 to 7 to 8;
// an empty text and texts of 8 or more characters come back unchanged.
std::string rechtsbuendig(std::string_view text);

// Converts text to a signed 32-bit integer. Leading blanks are skipped; then either an
// optional sign and decimal digits within the 32-bit range, or hexadecimal digits after "$",
// "x" or "0x" (either case), whose value is kept to its low 32 bits. Anything else, an empty
// text or a decimal value out of range throws Fehler "'<text>' is not a valid integer value".
std::int32_t textZuZahl(std::string_view text);

// Shortest decimal form, with a minus sign for negative values.
std::string dezimal(std::int64_t zahl);
