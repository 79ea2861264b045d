// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text.h"

#include <cstddef>
#include <limits>

// Turns player input into 32-bit integers and numbers into display text. The parser skips blanks,
// picks hexadecimal or decimal from the prefix, and rejects bad input through one throwing helper
// that gets the original text, leading blanks included.
std::string rechtsbuendig(std::string_view text)
{
    std::size_t blanks = 0;
    switch (text.size()) {
    case 0:
        break;
    case 1:
    case 2:
    case 3:
        blanks = 7 - text.size();
        break;
    case 4:
    case 5:
        // The fixed 3 ends four characters at width 7 but five at width 8.
        blanks = 3;
        break;
    case 6:
    case 7:
        blanks = 8 - text.size();
        break;
    default:
        break;
    }
    std::string ergebnis(blanks, ' ');
    ergebnis += text;
    return ergebnis;
}

namespace {

[[noreturn]] void keineZahl(std::string_view text)
{
    throw Fehler::keineZahl(std::string(text));
}

int hexziffer(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

std::int32_t textZuZahl(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    const std::string_view rest = text.substr(i);

    std::size_t hexStart = 0;
    // A sign is not skipped first, so "-$1" takes the decimal path and fails at "$".
    if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        hexStart = 1;
    else if (rest.starts_with("0x") || rest.starts_with("0X"))
        hexStart = 2;

    if (hexStart > 0) {
        const std::string_view ziffern = rest.substr(hexStart);
        if (ziffern.empty())
            keineZahl(text);
        std::uint32_t wert = 0;
        for (const char c : ziffern) {
            const int z = hexziffer(c);
            if (z < 0)
                keineZahl(text);
            // Unsigned, so overflow is defined: "$123456789" keeps 0x23456789, and "$FFFFFFFF"
            // becomes -1.
            wert = (wert << 4) | static_cast<std::uint32_t>(z); // high digits shift out
        }
        return static_cast<std::int32_t>(wert);
    }

    std::size_t j = 0;
    const bool negativ = rest.starts_with('-');
    if (negativ || rest.starts_with('+'))
        j = 1;
    // Catches empty text, blanks alone and a lone sign.
    if (j == rest.size())
        keineZahl(text);
    // The magnitude of the most negative value is one more than the largest positive one.
    const std::uint64_t grenze =
        static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()) + (negativ ? 1 : 0);
    std::uint64_t betrag = 0;
    for (; j < rest.size(); ++j) {
        const char c = rest[j];
        if (c < '0' || c > '9')
            keineZahl(text);
        betrag = betrag * 10 + static_cast<std::uint64_t>(c - '0');
        // Checking after each digit keeps betrag below about 2.2e10, so even endless digits cannot
        // overflow 64 bits.
        if (betrag > grenze)
            keineZahl(text);
    }
    // Negation happens in 64 bits because 2147483648, the magnitude of "-2147483648", does not fit
    // a signed 32-bit integer.
    const auto wert = static_cast<std::int64_t>(betrag);
    return static_cast<std::int32_t>(negativ ? -wert : wert);
}

std::string dezimal(std::int64_t zahl)
{
    return std::to_string(zahl);
}
