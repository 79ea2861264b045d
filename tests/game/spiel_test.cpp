// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole games through the scripted fake window.
#include "skriptfenster.h"
#include "text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

constexpr int addition = 0;
constexpr int multiplikation = 2;
constexpr int division = 3;

// Multiplication over 2 to 3 draws 2 every time, which rounds to the operand 0: every task is
// 0 x 0 and is solved by the answer "0" that each task starts with, after its first step.
void nurGeloesteBloecke(Lauf &lauf)
{
    lauf.einstellen(2, 3, 5);
}

} // namespace

TEST(Spiel, FirstThreeTasksOfEveryOperation)
{
    const struct
    {
        const char *name;
        int index;
        std::vector<std::string> aufgaben;
        std::vector<int> spalten;
    } faelle[] = {
        {"Addition", 0, {"10 + 10", "16 + 18", "19 + 14"}, {4, 3, 2}},
        {"Subtraktion", 1, {"20 - 10", "34 - 16", "33 - 19"}, {4, 3, 2}},
        {"Multiplikation", 2, {"2 x 2", "3 x 4", "4 x 3"}, {4, 3, 2}},
        {"Division", 3, {"9 : 3", "20 : 4", "20 : 5"}, {4, 3, 2}},
        {"Gemischt", 4, {"10 + 35", "49 - 30", "34 - 22"}, {1, 1, 2}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Lauf lauf;
        // Solve each of the first three tasks at once, then end the program.
        for (int block = 1; block <= 3; ++block) {
            lauf.fenster.skript.push_back({block, 0, 1, [](SkriptFenster &f) {
                                               f.eingabe =
                                                   std::to_string(f.bloecke.back().ergebnis);
                                               return true;
                                           }});
        }
        lauf.fenster.skript.push_back({4, 0, 1, beende()});
        EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(fall.index));

        std::vector<std::string> aufgaben;
        std::vector<int> spalten;
        for (std::size_t i = 0; i < 3; ++i) {
            aufgaben.push_back(lauf.fenster.bloecke.at(i).aufgabe);
            spalten.push_back(lauf.fenster.bloecke.at(i).spalte);
        }
        EXPECT_EQ(aufgaben, fall.aufgaben);
        EXPECT_EQ(spalten, fall.spalten);
        EXPECT_EQ(lauf.zustand.richtig, 3);
    }
}

TEST(Spiel, UnansweredAdditionGameFillsAColumnAtBlock69)
{
    Lauf lauf;
    EXPECT_TRUE(lauf.spiel.rechenartGewaehlt(addition));
    const auto &z = lauf.zustand;
    const auto &f = lauf.fenster;

    // Blocks 1 to 69 from the loop, then the extra block with the last task again.
    ASSERT_EQ(f.bloecke.size(), 70u);
    EXPECT_EQ(f.bloecke[69].aufgabe, f.bloecke[68].aufgabe);
    EXPECT_EQ(f.bloecke[69].spalte, f.bloecke[68].spalte);
    EXPECT_EQ(z.ungeloest, 70);
    EXPECT_EQ(z.richtig, 0);
    EXPECT_EQ(f.anzeigen.at(Anzeige::ungeloest), " 70");
    EXPECT_EQ(f.anzeigen.at(Anzeige::punkte), "      0");

    // The full column: the extra block landed in row 1 after one step, row 0 stays empty,
    // and the landed blocks show their results.
    const int voll = z.spalte - 1;
    EXPECT_EQ(z.freizeilen[static_cast<std::size_t>(voll)], 0);
    EXPECT_EQ(f.zelle(voll, 0), "    ");
    EXPECT_EQ(f.zelle(voll, 1), rechtsbuendig(std::to_string(z.ergebnis)));
    for (int zeile = 1; zeile < 22; ++zeile)
        EXPECT_NE(f.zelle(voll, zeile), "    ") << zeile;

    // The speed falls after blocks 5, 10, 15 and 20 and stays at 1.
    std::vector<std::int32_t> tempoNachBlock; // element n: after block n + 1
    for (std::size_t i = 1; i < f.bloecke.size(); ++i)
        tempoNachBlock.push_back(f.bloecke[i].tempo);
    tempoNachBlock.push_back(z.tempo);
    EXPECT_EQ(tempoNachBlock[3], 5);
    EXPECT_EQ(tempoNachBlock[4], 4);
    EXPECT_EQ(tempoNachBlock[9], 3);
    EXPECT_EQ(tempoNachBlock[14], 2);
    EXPECT_EQ(tempoNachBlock[19], 1);
    EXPECT_EQ(*std::min_element(tempoNachBlock.begin(), tempoNachBlock.end()), 1);
    EXPECT_EQ(z.schrittpause, 860);

    // The game ended without "Stop": the group stays disabled with no selection.
    EXPECT_FALSE(f.rechenartFrei);
    EXPECT_FALSE(f.rechenartAuswahl.has_value());
    EXPECT_FALSE(lauf.spiel.laeuft());
    EXPECT_EQ(f.farbe, (Farbe{255, 255, 0}));
}

TEST(Spiel, SecondGameContinuesTheRandomSequence)
{
    Lauf lauf;
    lauf.fenster.skript.push_back({2, 0, 1, stoppe()});
    EXPECT_TRUE(lauf.spiel.rechenartGewaehlt(addition));
    lauf.fenster.skript.push_back({1, 0, 1, beende()});
    EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(addition));
    // Two blocks of three draws each went before: the new game gets the third task of a run.
    EXPECT_EQ(lauf.fenster.bloecke.back().aufgabe, "19 + 14");
    EXPECT_EQ(lauf.fenster.bloecke.back().spalte, 2);
}

TEST(Spiel, NumberTypedBeforeTheStartSolvesTheFirstTask)
{
    Lauf lauf;
    lauf.fenster.eingabe = "20";
    lauf.fenster.skript.push_back({2, 0, 1, beende()});
    EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(addition));
    EXPECT_EQ(lauf.zustand.richtig, 1);
    EXPECT_EQ(lauf.fenster.pausen.size(), 1u); // solved at the end of the first step
    EXPECT_EQ(lauf.fenster.eingabe, "");
    EXPECT_EQ(lauf.fenster.anzeigen.at(Anzeige::richtig), " 1");
    EXPECT_EQ(lauf.fenster.anzeigen.at(Anzeige::punkte), "    500");
    EXPECT_EQ(lauf.fenster.zelle(3, 0), "    ");
    EXPECT_EQ(lauf.fenster.fokussiert, 1);
}

TEST(Spiel, DeletedAnswerStillCounts)
{
    // The result 0 would be solved by the starting answer "0"; a wrong number typed and then
    // deleted replaces it for good, so the block lands.
    Lauf lauf;
    nurGeloesteBloecke(lauf);
    lauf.fenster.eingabe = "";
    lauf.fenster.skript.push_back({1, 0, 1, tippe("7")});
    lauf.fenster.skript.push_back({1, 1, 1, tippe("")});
    lauf.fenster.skript.push_back({2, 0, 1, beende()});
    EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(multiplikation));
    EXPECT_EQ(lauf.fenster.bloecke.front().aufgabe, "0 x 0");
    EXPECT_EQ(lauf.zustand.ungeloest, 1);
    EXPECT_EQ(lauf.fenster.pausen.size(), 21u); // rows 0 to 20, then it landed in row 21
    const int spalte = lauf.fenster.bloecke.front().spalte - 1;
    EXPECT_EQ(lauf.fenster.zelle(spalte, 21), "      0");
    EXPECT_EQ(lauf.zustand.freizeilen[static_cast<std::size_t>(spalte)], 20);
}

TEST(Spiel, OnlySolvedBlocksRaiseTheSpeedAndTheScoreFollowsThePause)
{
    Lauf lauf;
    nurGeloesteBloecke(lauf);
    lauf.fenster.skript.push_back({91, 0, 1, beende()});
    EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(multiplikation));
    const auto &b = lauf.fenster.bloecke; // b[n]: tempo and score after block n
    ASSERT_EQ(b.size(), 91u);
    EXPECT_EQ(lauf.fenster.pausen.size(), 90u); // every block solved after one step
    const struct
    {
        std::size_t nachBlock;
        std::int32_t tempo;
    } stufen[] = {{14, 5}, {15, 6}, {29, 6}, {30, 7}, {45, 8}, {60, 9}, {75, 10}, {90, 10}};
    for (const auto &s : stufen)
        EXPECT_EQ(b[s.nachBlock].tempo, s.tempo) << "after block " << s.nachBlock;
    EXPECT_EQ(b[15].punkte, "   7500");
    EXPECT_EQ(b[16].punkte, "   6560");
}

TEST(Spiel, SpeedRisesOnConsecutiveBlocksWhileTheQuotientIsAMultiple)
{
    // One unsolved block first: 30 / 2 and 31 / 2 both give 15.
    Lauf lauf;
    nurGeloesteBloecke(lauf);
    lauf.fenster.skript.push_back({1, 0, 1, tippe("7")});
    lauf.fenster.skript.push_back({34, 0, 1, beende()});
    EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(multiplikation));
    const auto &b = lauf.fenster.bloecke;
    EXPECT_EQ(b[30].tempo, 5); // richtig 29
    EXPECT_EQ(b[31].tempo, 6); // richtig 30
    EXPECT_EQ(b[32].tempo, 7); // richtig 31
    EXPECT_EQ(b[33].tempo, 7); // richtig 32
}

TEST(Spiel, StopLandsTheBlockBelowItsRowAndAdaptsTheSpeedTwice)
{
    Lauf lauf;
    lauf.fenster.skript.push_back({5, 3, 2, stoppe()});
    EXPECT_TRUE(lauf.spiel.rechenartGewaehlt(addition));
    const auto &z = lauf.zustand;
    EXPECT_EQ(z.ungeloest, 5);
    EXPECT_EQ(lauf.fenster.bloecke.size(), 5u); // the extra call drops no block
    const int spalte = lauf.fenster.bloecke.back().spalte - 1;
    EXPECT_EQ(lauf.fenster.zelle(spalte, 4), rechtsbuendig(std::to_string(z.ergebnis)));
    EXPECT_EQ(lauf.fenster.zelle(spalte, 3), "    ");
    EXPECT_EQ(z.tempo, 3); // 4 after block 5, 3 after the extra call
    EXPECT_EQ(z.schrittpause, 680);
    EXPECT_EQ(lauf.fenster.anzeigen.at(Anzeige::tempo), "3");
    EXPECT_TRUE(lauf.fenster.rechenartFrei);
    EXPECT_FALSE(lauf.spiel.laeuft());
}

TEST(Spiel, StoppedBlockLeavesTheScoreLabelAlone)
{
    Lauf lauf;
    lauf.fenster.eingabe = "20"; // solves 10 + 10
    lauf.fenster.skript.push_back({2, 0, 1, tippe("34")}); // solves 16 + 18
    lauf.fenster.skript.push_back({3, 2, 1, stoppe()});
    EXPECT_TRUE(lauf.spiel.rechenartGewaehlt(addition));
    EXPECT_EQ(lauf.zustand.richtig, 2);
    EXPECT_EQ(lauf.zustand.ungeloest, 1);
    EXPECT_EQ(lauf.fenster.anzeigen.at(Anzeige::punkte), "   1000"); // not 2 / 2 * 500
}

TEST(Spiel, SettingsChangedBetweenStepsReachTheNextPauseAndTask)
{
    Lauf lauf;
    lauf.fenster.skript.push_back({1, 2, 1, [&lauf](SkriptFenster &) {
                                       lauf.einstellen(20, 20, 9);
                                       lauf.zustand.schrittpause = 123;
                                       return true;
                                   }});
    lauf.fenster.skript.push_back({2, 0, 1, tippe("40")});
    lauf.fenster.skript.push_back({3, 0, 1, beende()});
    EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(addition));
    const auto &p = lauf.fenster.pausen;
    EXPECT_EQ(std::vector<int>(p.begin(), p.begin() + 4), (std::vector<int>{500, 500, 123, 123}));
    EXPECT_EQ(lauf.fenster.bloecke[1].aufgabe, "20 + 20");
    EXPECT_EQ(lauf.fenster.bloecke[1].tempo, 9);
    EXPECT_EQ(lauf.fenster.anzeigen.at(Anzeige::zahlbereich), "20 bis 20");
    EXPECT_EQ(p.back(), 140); // block 2 ran at the level's own pause again
}

TEST(Spiel, ChoiceDuringTheStoppedBlockStartsAfterItInsteadOfInside)
{
    Lauf lauf;
    lauf.fenster.skript.push_back({2, 1, 1, stoppe()});
    lauf.fenster.skript.push_back({2, 1, 2, waehle(multiplikation)});
    lauf.fenster.skript.push_back({2, 1, 2, waehle(division)}); // the latest choice wins
    lauf.fenster.skript.push_back({1, 0, 1, [](SkriptFenster &f) {
                                       // The new game started on a cleared field.
                                       for (int s = 0; s < 4; ++s) {
                                           for (int z = 1; z < 22; ++z)
                                               EXPECT_EQ(f.zelle(s, z), "    ");
                                       }
                                       return true;
                                   }});
    lauf.fenster.skript.push_back({1, 1, 1, beende()});
    EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(addition));
    ASSERT_EQ(lauf.fenster.bloecke.size(), 3u);
    EXPECT_EQ(lauf.fenster.bloecke[2].aufgabe, "20 : 5"); // the third draws, as division
    EXPECT_EQ(lauf.zustand.gestoppt, 0);
    EXPECT_EQ(lauf.zustand.ungeloest, 0);
    EXPECT_TRUE(lauf.fenster.skript.empty());
    EXPECT_FALSE(lauf.spiel.laeuft());
}

TEST(Spiel, EndingTheProgramMidStepReturnsAtOnce)
{
    Lauf lauf;
    lauf.fenster.skript.push_back({1, 5, 1, waehle(addition)}); // must not start afterwards
    lauf.fenster.skript.push_back({1, 5, 1, beende()});
    EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(addition));
    EXPECT_EQ(lauf.fenster.pausen.size(), 5u);
    EXPECT_EQ(lauf.fenster.zelle(3, 5), " 10 + 10"); // drawn, not settled
    EXPECT_EQ(lauf.zustand.ungeloest, 0);
    EXPECT_EQ(lauf.fenster.bloecke.size(), 1u);
    EXPECT_FALSE(lauf.spiel.laeuft());
}

TEST(Spiel, AnswerThatDoesNotConvertEndsTheGameWhereItStands)
{
    Lauf lauf;
    lauf.fenster.skript.push_back({1, 3, 2, tippe("12a")});
    try {
        lauf.spiel.rechenartGewaehlt(addition);
        FAIL() << "no error";
    } catch (const Fehler &f) {
        EXPECT_EQ(f.art(), Fehler::Art::keineZahl);
        EXPECT_EQ(f.text(), "12a");
    }
    const auto &f = lauf.fenster;
    for (int s = 0; s < 4; ++s) {
        for (int z = 0; z < 22; ++z)
            EXPECT_EQ(f.zelle(s, z), "    ") << s << ", " << z; // the block vanished
    }
    EXPECT_EQ(f.anzeigen.at(Anzeige::ungeloest), " 0");
    EXPECT_EQ(f.anzeigen.at(Anzeige::richtig), " 0");
    EXPECT_EQ(f.bloecke.size(), 1u); // neither the loop nor the extra block went on
    EXPECT_FALSE(f.rechenartFrei);
    EXPECT_FALSE(lauf.spiel.laeuft());

    // "Stop" frees the group again and a new game can start.
    lauf.spiel.stopp();
    EXPECT_TRUE(f.rechenartFrei);
    lauf.fenster.skript.push_back({1, 0, 1, beende()});
    EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(addition));
}

TEST(Spiel, DivisorZeroFromANegativeRangeIsAnErrorNotADivision)
{
    Lauf lauf;
    lauf.einstellen(-7, -6, 5); // every draw is -7, which rounds to the divisor 0
    try {
        lauf.spiel.rechenartGewaehlt(division);
        FAIL() << "no error";
    } catch (const Fehler &f) {
        EXPECT_EQ(f.art(), Fehler::Art::teilerNull);
        EXPECT_EQ(f.zahlvon(), -7);
        EXPECT_EQ(f.zahlbis(), -6);
    }
    EXPECT_TRUE(lauf.fenster.bloecke.empty());
    EXPECT_FALSE(lauf.spiel.laeuft());
}

TEST(Spiel, EqualBoundsDrawTheBoundAndStillAdvance)
{
    Lauf lauf;
    lauf.einstellen(20, 20, 5);
    lauf.fenster.eingabe = "40";
    lauf.fenster.skript.push_back({2, 0, 1, tippe("40")});
    lauf.fenster.skript.push_back({3, 0, 1, beende()});
    EXPECT_FALSE(lauf.spiel.rechenartGewaehlt(addition));
    EXPECT_EQ(lauf.fenster.bloecke[0].aufgabe, "20 + 20");
    EXPECT_EQ(lauf.fenster.bloecke[1].aufgabe, "20 + 20");
    // The columns still follow the sequence: the operand draws advanced the source.
    EXPECT_EQ(lauf.fenster.bloecke[0].spalte, 4);
    EXPECT_EQ(lauf.fenster.bloecke[1].spalte, 3);
}
