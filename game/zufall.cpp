// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "zufall.h"

// Steps the caller's state, then scales it by n without a division: state 2^31 with n = 4 gives 2.
std::int32_t zufall(std::uint32_t &zufallskeim, std::int32_t n)
{
    zufallskeim = zufallskeim * 134775813u + 1u; // wraps modulo 2^32
    const std::uint64_t produkt =
        static_cast<std::uint64_t>(zufallskeim) * static_cast<std::uint32_t>(n);
    return static_cast<std::int32_t>(produkt >> 32);
}
