// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The random source, right-aligning and the text-to-integer conversion.
#include "text.h"
#include "zufall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace std::string_literals;

// Pins three helpers to fixed inputs and results. The random source keeps its state in the
// caller's seed, so a draw depends on the draws before it and their order matters. The two text
// helpers are checked one text at a time, and unreadable numbers must raise Fehler.
TEST(Zufall, DrawsTheFixedSequenceFromTheStartState)
{
    std::uint32_t keim = 0;
    // Two operand draws, then a column draw, as for an addition over 10 to 40: 0, 0, 3 becomes "10
    // + 10" in column 4.
    const std::vector<std::int32_t> n{30, 30, 4, 30, 30, 4, 30, 30, 4};
    const std::vector<std::int32_t> erwartet{0, 0, 3, 6, 8, 2, 9, 4, 1};
    std::vector<std::int32_t> gezogen;
    for (const auto grenze : n)
        gezogen.push_back(zufall(keim, grenze));
    EXPECT_EQ(gezogen, erwartet);
}

TEST(Zufall, ZeroRangeGivesZeroAndStillAdvances)
{
    std::uint32_t keim = 0;
    EXPECT_EQ(zufall(keim, 0), 0);
    // Gives 0 even if the zero draw had not advanced the seed; only the next line tells, as it
    // would then give 0, not 3.
    EXPECT_EQ(zufall(keim, 30), 0); // the second draw of the sequence
    EXPECT_EQ(zufall(keim, 4), 3); // the third: the zero draw took the first
}

TEST(Rechtsbuendig, PadsByLength)
{
    // Texts of 1 to 4 characters fill 7 places, those of 5 to 7 fill 8; longer ones and the empty
    // text stay unchanged.
    const struct
    {
        std::string text, erwartet;
    } faelle[] = {
        {"", ""},
        {"7", "      7"},
        {"20", "     20"},
        {"500", "    500"},
        {"1500", "   1500"},
        {"2 x 4", "   2 x 4"},
        {"9 : 30", "  9 : 30"},
        {"27 + 14", " 27 + 14"},
        {"198 - 99", "198 - 99"},
        {"100 - 50x", "100 - 50x"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE("'" + fall.text + "'");
        EXPECT_EQ(rechtsbuendig(fall.text), fall.erwartet);
    }
}

TEST(TextZuZahl, ReadsDecimalAndHexadecimalForms)
{
    const struct
    {
        std::string text;
        std::int32_t erwartet;
    } faelle[] = {
        {"0", 0},
        {"20", 20},
        {"007", 7},
        {"   42", 42},
        {"-17", -17},
        {"+17", 17},
        {" -0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$1F", 31},
        {"x7fffffff", 2147483647},
        {"X10", 16},
        {"0x10", 16},
        {"0XaB", 171},
        {"$FFFFFFFF", -1},
        {"$1FFFFFFFF", -1}, // kept to its low 32 bits, no range check
        {"  $10", 16},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE("'" + fall.text + "'");
        EXPECT_EQ(textZuZahl(fall.text), fall.erwartet);
    }
}

TEST(TextZuZahl, RejectsEverythingElseNamingTheText)
{
    // Decimals out of range fail here, while hexadecimal ones wrap. The s suffix keeps the NUL,
    // without which the text would be a valid "1".
    const std::string faelle[] = {
        "",     " ", "-",    "+", "abc", "12a",        "1 2",         "20 ",
        "- 5",  "$", "0x",   "x", "$G",  "2147483648", "-2147483649", "99999999999999999999",
        "+$10", "ä", "1\0"s, "٣", "1.5", "--1",
    };
    for (const auto &text : faelle) {
        SCOPED_TRACE("'" + text + "'");
        try {
            textZuZahl(text);
            // Unlike FAIL, this lets the remaining texts run.
            ADD_FAILURE() << "no error";
        } catch (const Fehler &f) {
            EXPECT_EQ(f.art(), Fehler::Art::keineZahl);
            EXPECT_EQ(f.text(), text);
        }
    }
}
