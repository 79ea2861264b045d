// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// libFuzzer target for the text-to-integer conversion and the settings check. The input is
// up to three texts separated by line feeds, as the three fields of the settings dialog. Every
// text is converted; the result must equal what a plain reference below computes, a text it
// rejects must give the exact error message, and nothing may crash or trip a sanitizer.
#include "einstellungen.h"
#include "text.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

namespace {

bool hex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The reference: the accepted forms spelled out one by one, with the standard library's
// number parsing doing the arithmetic.
std::optional<std::int32_t> referenz(std::string_view text)
{
    std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos)
        return std::nullopt;
    std::string_view rest = text.substr(start);

    std::string_view hexziffern;
    bool istHex = true;
    if (rest.starts_with("0x") || rest.starts_with("0X"))
        hexziffern = rest.substr(2);
    else if (rest.starts_with('$') || rest.starts_with('x') || rest.starts_with('X'))
        hexziffern = rest.substr(1);
    else
        istHex = false;
    if (istHex) {
        if (hexziffern.empty())
            return std::nullopt;
        for (char c : hexziffern) {
            if (!hex(c))
                return std::nullopt;
        }
        // Only the last eight digits count: higher ones shift out of 32 bits.
        if (hexziffern.size() > 8)
            hexziffern = hexziffern.substr(hexziffern.size() - 8);
        std::uint32_t wert = 0;
        std::from_chars(hexziffern.data(), hexziffern.data() + hexziffern.size(), wert, 16);
        return static_cast<std::int32_t>(wert);
    }

    std::string dezimal(rest);
    if (dezimal.starts_with('+')) {
        dezimal.erase(0, 1);
        if (dezimal.starts_with('-'))
            return std::nullopt; // one sign only
    }
    const std::size_t ersteZiffer = dezimal.starts_with('-') ? 1 : 0;
    if (dezimal.size() == ersteZiffer)
        return std::nullopt;
    for (std::size_t i = ersteZiffer; i < dezimal.size(); ++i) {
        if (dezimal[i] < '0' || dezimal[i] > '9')
            return std::nullopt;
    }
    std::int32_t wert = 0;
    const auto [ende, fehler] =
        std::from_chars(dezimal.data(), dezimal.data() + dezimal.size(), wert, 10);
    if (fehler != std::errc() || ende != dezimal.data() + dezimal.size())
        return std::nullopt; // out of the 32-bit range
    return wert;
}

std::optional<std::int32_t> pruefen(std::string_view text)
{
    const std::optional<std::int32_t> erwartet = referenz(text);
    try {
        const std::int32_t wert = textZuZahl(text);
        if (!erwartet || *erwartet != wert)
            std::abort();
        return wert;
    } catch (const Fehler &f) {
        if (erwartet || f.art() != Fehler::Art::keineZahl || f.text() != text)
            std::abort();
        return std::nullopt;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *daten, std::size_t groesse)
{
    const std::string_view eingabe(reinterpret_cast<const char *>(daten), groesse);
    std::optional<std::int32_t> werte[3];
    std::size_t anfang = 0;
    for (auto &wert : werte) {
        const std::size_t ende = std::min(eingabe.find('\n', anfang), eingabe.size());
        wert = pruefen(eingabe.substr(anfang, ende - anfang));
        if (ende == eingabe.size())
            return 0;
        anfang = ende + 1;
    }
    if (werte[0] && werte[1] && werte[2]) {
        const bool gueltig = *werte[0] >= 2 && *werte[0] <= 50 && *werte[1] >= 9 &&
            *werte[1] <= 100 && *werte[0] <= *werte[1] && *werte[2] >= 1 && *werte[2] <= 10;
        if (einstellungenGueltig(*werte[0], *werte[1], *werte[2]) != gueltig)
            std::abort();
    }
    return 0;
}
