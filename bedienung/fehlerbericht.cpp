// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fehlerbericht.h"

#include "text.h"

std::string fehlermeldung(const Fehler &fehler)
{
    switch (fehler.art()) {
    case Fehler::Art::keineZahl:
        return "'" + fehler.text() + "' is not a valid integer value";
    case Fehler::Art::teilerNull:
        return "Division durch Null: der Zahlbereich " + dezimal(fehler.zahlvon()) + " bis " +
            dezimal(fehler.zahlbis()) + " ergibt den Teiler 0";
    }
    return fehler.what();
}

std::string fehlertext(std::string_view meldung)
{
    std::string text(meldung);
    // Compared as bytes: the last byte of a character beyond ASCII sorts above the period too.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > '.')
        text += '.';
    return text;
}

std::string fehlertitel(std::string_view programmdatei)
{
    std::string_view name = programmdatei;
    if (const std::size_t ordner = name.find_last_of("/\\"); ordner != std::string_view::npos)
        name.remove_prefix(ordner + 1);
    if (const std::size_t punkt = name.rfind('.'); punkt != std::string_view::npos && punkt > 0)
        name = name.substr(0, punkt);
    std::string titel(name);
    // Lower case after the first character: ASCII and the letters of Latin-1 (UTF-8 C3 80 to
    // C3 9E, but not the multiplication sign C3 97).
    std::size_t i = 0;
    if (!titel.empty()) {
        const auto erstes = static_cast<unsigned char>(titel[0]);
        i = erstes >= 0xF0 ? 4 : erstes >= 0xE0 ? 3 : erstes >= 0xC0 ? 2 : 1;
    }
    for (; i < titel.size(); ++i) {
        char &c = titel[i];
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        } else if (static_cast<unsigned char>(c) == 0xC3 && i + 1 < titel.size()) {
            auto folge = static_cast<unsigned char>(titel[i + 1]);
            if (folge >= 0x80 && folge <= 0x9E && folge != 0x97)
                titel[i + 1] = static_cast<char>(folge + 0x20);
            ++i;
        }
    }
    return titel;
}
