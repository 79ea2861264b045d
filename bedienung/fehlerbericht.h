// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

class Fehler;

// How the program reports an error that ended what the player did: in a modal box with a stop
// icon and one "OK" button, with these texts (UTF-8).

// The error's message, in the words the platform's own conversion uses for a text that does
// not convert, with the text in quotes.
std::string fehlermeldung(const Fehler &fehler);

// The box's text: the message, with a period added when it does not already end in one or in
// a character that sorts below it.
std::string fehlertext(std::string_view meldung);

// The box's caption: the program's file name (given with or without its folder, with / or \),
// without its extension, in lower case after its first character.
std::string fehlertitel(std::string_view programmdatei);
