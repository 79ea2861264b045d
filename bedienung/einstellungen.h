// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "oberflaeche.h"

#include <array>
#include <cstdint>
#include <string_view>

// The settings the settings dialog accepts: lower bound 2 to 50, upper bound 9 to 100 (9,
// although the dialog's hint reads 10), lower not above upper, speed level 1 to 10.
bool einstellungenGueltig(std::int32_t zahlvon, std::int32_t zahlbis, std::int32_t tempo);

// The settings dialog's three fields, in their tab order, with what every front end shows of
// them and what a screen reader hears.
struct Einstellfeld
{
    Feld feld;
    Bedienelement element;
    std::string_view name; // "von": the caption beside the field, without a colon
    std::string_view anfang; // the text at start, and after a rejection
    std::string_view hinweis; // the range hinted beside the field, "2 bis 50"
};
extern const std::array<Einstellfeld, 3> einstellfelder;
