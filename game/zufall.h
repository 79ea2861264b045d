// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// Advances the 32-bit linear congruential generator once and returns a number below n (as an
// unsigned 32-bit range): the upper half of the 64-bit product of the new state and n.
// n = 0 gives 0 and still advances the state.
std::int32_t zufall(std::uint32_t &zufallskeim, std::int32_t n);
