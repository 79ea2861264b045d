// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>

// The score after a block: richtig / (ungeloest + 1) * schrittpause, truncated toward zero,
// where the quotient and the product are each rounded to a 64-bit significand (nearest, ties
// to even), as x87 extended precision does. Computed with integers so that every platform
// gives the same figures, also where long double has only 53 bits.
std::int64_t punkte(std::int32_t richtig, std::int32_t ungeloest, std::int32_t schrittpause);
