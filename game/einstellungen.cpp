// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "einstellungen.h"

bool einstellungenGueltig(std::int32_t zahlvon, std::int32_t zahlbis, std::int32_t tempo)
{
    // Both ranges overlap from 9 to 50, so 40 and 30 pass singly but fail zahlvon <= zahlbis.
    return zahlvon >= 2 && zahlvon <= 50 && zahlbis >= 9 && zahlbis <= 100 && zahlvon <= zahlbis &&
        tempo >= 1 && tempo <= 10;
}
