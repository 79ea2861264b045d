// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "oberflaeche.h"

#include <array>
#include <cstdint>
#include <string_view>

// Whether the settings dialog accepts the settings: each within its range, the lower bound not
// above the upper one. (The upper bound's range starts one below its hint.)
bool einstellungenGueltig(std::int32_t zahlvon, std::int32_t zahlbis, std::int32_t tempo);

// The settings dialog's three fields, in their tab order, with what every front end shows of
// them and what a screen reader hears.
struct Einstellfeld
{
    Feld feld;
    Bedienelement element;
    std::string_view name; // "von": the caption beside the field, without a colon
    std::string_view anfang; // the text at start, and after a rejection
    std::string_view hinweis; // the range hinted beside the field, "<von> bis <bis>"
};
extern const std::array<Einstellfeld, 3> einstellfelder;
