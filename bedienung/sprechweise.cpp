// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sprechweise.h"

#include "tastenfilter.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// The digits 0 to 9 of the key filter, for a byte of UTF-8 (none of a multi-byte character is
// one).
bool ziffer(char c)
{
    return ::ziffer(static_cast<unsigned char>(c));
}

// A number as a task writes it: digits only, at least one.
bool zahl(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return ziffer(c); });
}

std::string_view rechenzeichenInWorten(std::string_view zeichen)
{
    if (zeichen == "+")
        return "plus";
    if (zeichen == "-")
        return "minus";
    if (zeichen == "x")
        return "mal";
    if (zeichen == ":")
        return "geteilt durch";
    return {};
}

// A number's German word, as far as its syllables go.
std::string zahlwort(std::int64_t zahl)
{
    static const char *const einer[] = {"null", "eins",  "zwei",   "drei", "vier",
                                        "fünf", "sechs", "sieben", "acht", "neun"};
    static const char *const zehn_bis_19[] = {"zehn",     "elf",      "zwölf",    "dreizehn",
                                              "vierzehn", "fünfzehn", "sechzehn", "siebzehn",
                                              "achtzehn", "neunzehn"};
    static const char *const zehner[] = {"",        "",        "zwanzig", "dreißig", "vierzig",
                                         "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};
    static const std::pair<std::int64_t, const char *> stufen[] = {
        {1000000, "millionen"}, {1000, "tausend"}, {100, "hundert"}};
    for (const auto &[wert, wort] : stufen) {
        if (zahl >= wert) {
            const std::string rest = zahl % wert ? zahlwort(zahl % wert) : std::string();
            return zahlwort(zahl / wert) + wort + rest;
        }
    }
    if (zahl >= 20) {
        const std::string zehnerwort = zehner[zahl / 10];
        return zahl % 10 ? zahlwort(zahl % 10) + "und" + zehnerwort : zehnerwort;
    }
    if (zahl >= 10)
        return zehn_bis_19[zahl - 10];
    return einer[zahl];
}

// The code point at text[i], and where the next one starts. A broken sequence counts as one
// character of its own, so that every text is read to its end.
std::pair<char32_t, std::size_t> zeichenBei(std::string_view text, std::size_t i)
{
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t laenge = 1;
    char32_t c = b;
    if (b >= 0xF0) {
        laenge = 4;
        c = b & 0x07;
    } else if (b >= 0xE0) {
        laenge = 3;
        c = b & 0x0F;
    } else if (b >= 0xC0) {
        laenge = 2;
        c = b & 0x1F;
    } else {
        return {c, i + 1};
    }
    if (i + laenge > text.size())
        return {0xFFFD, i + 1};
    for (std::size_t k = 1; k < laenge; ++k) {
        const auto f = static_cast<unsigned char>(text[i + k]);
        if ((f & 0xC0) != 0x80)
            return {0xFFFD, i + 1};
        c = (c << 6) | (f & 0x3F);
    }
    return {c, i + laenge};
}

bool buchstabe(char32_t c)
{
    // The letters of Latin-1 and every character beyond it: the program's texts are German.
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') ||
        (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

bool vokal(char32_t c)
{
    return std::u32string_view(U"aeiouyäöüAEIOUYÄÖÜ").find(c) != std::u32string_view::npos;
}

// The syllables of a German word: its groups of vowels ("ei", "au", "ie" count once).
int silben(std::string_view wort)
{
    int anzahl = 0;
    bool zuvorVokal = false;
    for (std::size_t i = 0; i < wort.size();) {
        const auto [c, weiter] = zeichenBei(wort, i);
        const bool jetzt = vokal(c);
        if (jetzt && !zuvorVokal)
            ++anzahl;
        zuvorVokal = jetzt;
        i = weiter;
    }
    return anzahl;
}

} // namespace

std::string_view getrimmt(std::string_view text)
{
    constexpr std::string_view leer = " \t\n\r\v\f";
    const std::size_t anfang = text.find_first_not_of(leer);
    if (anfang == std::string_view::npos)
        return {};
    return text.substr(anfang, text.find_last_not_of(leer) - anfang + 1);
}

int sprechdauer(std::string_view text)
{
    int silbenZahl = 0;
    int pausen = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto [c, naechstes] = zeichenBei(text, i);
        std::size_t ende = naechstes;
        if (ziffer(text[i])) {
            while (ende < text.size() && ziffer(text[ende]))
                ++ende;
            // (Longer runs of digits than an int64 holds are read digit by digit.)
            const std::string_view ziffern = text.substr(i, ende - i);
            if (ziffern.size() <= 15) {
                std::int64_t wert = 0;
                for (const char z : ziffern)
                    wert = wert * 10 + (z - '0');
                silbenZahl += silben(zahlwort(wert));
            } else {
                for (const char z : ziffern)
                    silbenZahl += silben(zahlwort(z - '0'));
            }
        } else if (buchstabe(c)) {
            while (ende < text.size()) {
                const auto [d, danach] = zeichenBei(text, ende);
                if (!buchstabe(d))
                    break;
                ende = danach;
            }
            silbenZahl += std::max(1, silben(text.substr(i, ende - i)));
        } else if (c == U',' || c == U'.') {
            ++pausen;
        }
        i = ende;
    }
    if (silbenZahl == 0 && pausen == 0)
        return 0;
    return 600 + 200 * silbenZahl + 370 * pausen;
}

std::string gesprochen(std::string_view zelle)
{
    const std::string_view text = getrimmt(zelle);
    // A task is "number operator number", one blank on each side of the operator.
    std::vector<std::string_view> teile;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t blank = std::min(text.find(' ', i), text.size());
        if (blank > i)
            teile.push_back(text.substr(i, blank - i));
        i = blank + 1;
    }
    if (teile.size() != 3 || !zahl(teile[0]) || !zahl(teile[2]))
        return std::string(text);
    const std::string_view wort = rechenzeichenInWorten(teile[1]);
    if (wort.empty())
        return std::string(text);
    std::string ergebnis(teile[0]);
    ergebnis += ' ';
    ergebnis += wort;
    ergebnis += ' ';
    ergebnis += teile[2];
    return ergebnis;
}
