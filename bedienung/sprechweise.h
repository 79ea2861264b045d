// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// Texts in UTF-8.

// A text of the play field as it is to be heard: a task with its operation in words ("34 - 16"
// becomes "34 minus 16", "12 x 7" "12 mal 7", and a division likewise), anything else
// (a result, a blank cell) trimmed and otherwise as it is. The numbers stay digits, which
// screen readers speak in the player's language; the symbols do not, since each screen reader
// and speech server reads them by its own punctuation rules, or not at all.
std::string gesprochen(std::string_view zelle);

// How long a voice takes to say a text (milliseconds), estimated from its syllables: 0.6 s to
// start and end, 0.2 s a syllable and 0.37 s a pause at a comma or full stop, as
// espeak-ng's German voice speaks at its default rate; a number counts with the syllables of
// its German word ("27", siebenundzwanzig, five). It errs on the long side rather than the
// short.
int sprechdauer(std::string_view text);

// The text without the blanks, tabs and line ends around it.
std::string_view getrimmt(std::string_view text);
