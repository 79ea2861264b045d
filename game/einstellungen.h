// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The settings the settings dialog accepts: lower bound 2 to 50, upper bound 9 to 100 (9,
// although the dialog's hint reads 10), lower not above upper, speed level 1 to 10.
bool einstellungenGueltig(std::int32_t zahlvon, std::int32_t zahlbis, std::int32_t tempo);
