// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "punkte.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>

TEST(Punkte, MatchesTheExtendedPrecisionFigures)
{
    const struct
    {
        std::int32_t richtig, ungeloest, schrittpause;
        std::int64_t erwartet;
    } faelle[] = {
        {3, 0, 500, 1500},  {0, 7, 500, 0},     {1, 0, 500, 500},
        {15, 0, 500, 7500}, {16, 0, 410, 6560}, // the pause of the faster level right after a rise
        {7, 4, 680, 952}, // 53-bit doubles give 951
        {13, 4, 680, 1767}, // 53-bit doubles and exact arithmetic give 1768
        {2, 1, 500, 500},   {1, 2, 860, 286},   {2147483647, 0, 860, 1846835936420},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::to_string(f.richtig) + " / " + std::to_string(f.ungeloest) + " / " +
                     std::to_string(f.schrittpause));
        EXPECT_EQ(punkte(f.richtig, f.ungeloest, f.schrittpause), f.erwartet);
    }
}

#if LDBL_MANT_DIG == 64
// Where long double is x87 extended precision, the integer emulation must agree with it for
// every count a game can reach at every pause the speed levels give.
TEST(Punkte, AgreesWithLongDoubleOverReachableCounts)
{
    int abweichungen = 0;
    for (std::int32_t tempo = 1; tempo <= 10; ++tempo) {
        const std::int32_t pause = 950 - 90 * tempo;
        for (std::int32_t richtig = 0; richtig <= 400; ++richtig) {
            for (std::int32_t ungeloest = 0; ungeloest <= 78; ++ungeloest) {
                const volatile long double q =
                    static_cast<long double>(richtig) / (static_cast<long double>(ungeloest) + 1);
                const volatile long double p = q * pause;
                const auto erwartet = static_cast<std::int64_t>(std::trunc(p));
                if (punkte(richtig, ungeloest, pause) != erwartet && ++abweichungen <= 5)
                    ADD_FAILURE() << richtig << " / " << ungeloest << " / " << pause;
            }
        }
    }
    EXPECT_EQ(abweichungen, 0);
}
#endif
