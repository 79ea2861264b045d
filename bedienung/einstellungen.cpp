// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "einstellungen.h"

// Lower bound 2 to 50, upper bound 9 to 100 (9, although its hint reads 10), speed level 1 to
// 10.
bool einstellungenGueltig(std::int32_t zahlvon, std::int32_t zahlbis, std::int32_t tempo)
{
    return zahlvon >= 2 && zahlvon <= 50 && zahlbis >= 9 && zahlbis <= 100 && zahlvon <= zahlbis &&
        tempo >= 1 && tempo <= 10;
}

const std::array<Einstellfeld, 3> einstellfelder = {{
    {Feld::von, Bedienelement::von, "von", "10", "2 bis 50"},
    {Feld::bis, Bedienelement::bis, "bis", "40", "10 bis 100"},
    {Feld::tempo, Bedienelement::tempo, "Fallgeschwindigkeit", "5", "1 bis 10"},
}};
