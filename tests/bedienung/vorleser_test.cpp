// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// What a screen reader is told, and when: the words, the timing, and what waits for the voice.
#include "sprechweise.h"
#include "vorleser.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

using Gesagt = std::vector<std::string>;

// What the Vorleser said in the run, utterance by utterance.
Gesagt gehoert(Vorleser &vorleser, const std::function<void()> &ablauf)
{
    Gesagt gesagt;
    vorleser.sagen = [&](const std::string &text) { gesagt.push_back(text); };
    ablauf();
    return gesagt;
}

} // namespace

TEST(Vorleser, HearsEachEventOnce)
{
    // The window operations of a game start, as the game calls them: the field is cleared.
    const auto start = [](Vorleser &v, int rechenart, const char *tempo = "5") {
        v.rechenartGewaehlt(rechenart);
        for (int spalte = 0; spalte < 4; ++spalte) {
            for (int zeile = 0; zeile < 22; ++zeile)
                v.zelleGeschrieben(spalte, zeile, "  ");
        }
        v.anzeigeGesetzt(Anzeige::punkte, "      0");
        v.anzeigeGesetzt(Anzeige::richtig, " 0");
        v.anzeigeGesetzt(Anzeige::ungeloest, " 0");
        v.rechenartFreigegeben(false);
        v.anzeigeGesetzt(Anzeige::tempo, tempo);
    };
    // One block falling from row 0 to row `bis`, with an event processing after each draw.
    const auto fallen = [](Vorleser &v, int spalte, const std::string &aufgabe, int bis) {
        for (int zeile = 0; zeile <= bis; ++zeile) {
            v.zelleGeschrieben(spalte, zeile, aufgabe);
            v.ausgeben();
            v.zelleGeschrieben(spalte, zeile, "    ");
            v.ausgeben();
        }
    };
    // A block that falls to row `zeile` unanswered and lands there with its result.
    const auto landen = [=](Vorleser &v, int spalte, const std::string &aufgabe, int zeile,
                            const std::string &ergebnis, const std::string &ungeloest) {
        fallen(v, spalte, aufgabe, zeile - 1);
        v.zelleGeschrieben(spalte, zeile, ergebnis);
        v.anzeigeGesetzt(Anzeige::ungeloest, ungeloest);
    };

    const struct
    {
        const char *name;
        std::function<void(Vorleser &)> ablauf;
        Gesagt gesagt;
    } faelle[] = {
        {"each block once, task first, however far it falls",
         [=](Vorleser &v) {
             start(v, 0);
             fallen(v, 3, " 10 + 10", 5);
         },
         Gesagt{"10 plus 10, Spalte 4. Neues Spiel, Addition"}},
        {"solved: the next task follows at once",
         [=](Vorleser &v) {
             start(v, 2);
             fallen(v, 3, " 4 x 2", 1);
             v.anzeigeGesetzt(Anzeige::richtig, " 1");
             v.anzeigeGesetzt(Anzeige::punkte, "    500");
             v.anzeigeGesetzt(Anzeige::tempo, "5");
             fallen(v, 0, " 6 x 7", 0);
         },
         Gesagt{"4 mal 2, Spalte 4. Neues Spiel, Multiplikation", "6 mal 7, Spalte 1"}},
        {"missed with its own task and result, after the new task; a slower speed",
         [=](Vorleser &v) {
             start(v, 1);
             landen(v, 1, " 30 - 12", 21, "     18", " 1");
             v.anzeigeGesetzt(Anzeige::tempo, "4");
             fallen(v, 2, " 21 - 3", 0);
         },
         Gesagt{"30 minus 12, Spalte 2. Neues Spiel, Subtraktion",
                "21 minus 3, Spalte 3. Verpasst, 30 minus 12 gleich 18. Geschwindigkeit 4"}},
        {"the end with counters and score, once",
         [=](Vorleser &v) {
             start(v, 3);
             fallen(v, 0, " 8 : 2", 0);
             v.anzeigeGesetzt(Anzeige::richtig, " 1");
             v.anzeigeGesetzt(Anzeige::punkte, "    500");
             v.spielBeendet();
             v.spielBeendet();
         },
         Gesagt{"8 geteilt durch 2, Spalte 1. Neues Spiel, Division",
                "Gelöst. Spiel beendet. richtig 1, ungelöst 0, Punkte 500"}},
        {"a game chosen during the last one: its end with its figures, then the next",
         [=](Vorleser &v) {
             start(v, 0);
             fallen(v, 0, " 10 + 10", 0);
             v.anzeigeGesetzt(Anzeige::richtig, " 1");
             v.anzeigeGesetzt(Anzeige::punkte, "    500");
             // stopped in row 3: lands below
             landen(v, 1, " 16 + 18", 4, "     34", " 1");
             start(v, 4); // the game start resets the score and the counters first
             fallen(v, 1, " 12 - 2", 0);
         },
         Gesagt{"10 plus 10, Spalte 1. Neues Spiel, Addition", "16 plus 18, Spalte 2",
                "Verpasst, 16 plus 18 gleich 34. Spiel beendet. richtig 1, ungelöst 1, "
                "Punkte 500. 12 minus 2, Spalte 2. Neues Spiel, Gemischt"}},
        {"the first change of speed in a game that starts at the last one's speed",
         [=](Vorleser &v) {
             start(v, 0);
             fallen(v, 0, " 10 + 10", 0);
             v.spielBeendet();
             start(v, 0);
             fallen(v, 1, " 16 + 18", 0);
             v.anzeigeGesetzt(Anzeige::tempo, "4");
             fallen(v, 2, " 19 + 14", 0);
         },
         Gesagt{"10 plus 10, Spalte 1. Neues Spiel, Addition",
                "Spiel beendet. richtig 0, ungelöst 0, Punkte 0",
                "16 plus 18, Spalte 2. Neues Spiel, Addition",
                "19 plus 14, Spalte 3. Geschwindigkeit 4"}},
        {"of two changes of speed not yet said, only the one that is the speed, at the end",
         [=](Vorleser &v) {
             start(v, 1);
             // stopped in row 3: lands below, and the speed adapts twice before the end
             landen(v, 1, " 30 - 12", 4, "     18", " 1");
             v.anzeigeGesetzt(Anzeige::tempo, "4");
             v.anzeigeGesetzt(Anzeige::tempo, "3");
             v.spielBeendet();
         },
         Gesagt{"30 minus 12, Spalte 2. Neues Spiel, Subtraktion",
                "Verpasst, 30 minus 12 gleich 18. Geschwindigkeit 3. Spiel beendet. richtig 0, "
                "ungelöst 1, Punkte 0"}},
        // What follows the task must be over before the block lands: a fall of 22 rows takes 3.1 s
        // at speed 9 and 5.1 s at speed 8; a column filled up to row 8 leaves 4 s at speed 5.
        {"the faster the fall, the less after the task",
         [=](Vorleser &v) {
             start(v, 4, "9");
             landen(v, 0, " 12 : 3", 21, "      4", " 1");
             v.anzeigeGesetzt(Anzeige::tempo, "8");
             landen(v, 1, " 3 x 4", 21, "     12", " 2");
             v.anzeigeGesetzt(Anzeige::tempo, "5");
             for (int zeile = 8; zeile < 21; ++zeile)
                 v.zelleGeschrieben(2, zeile, "      1");
             fallen(v, 2, " 20 - 10", 0);
             fallen(v, 3, " 11 + 12", 0);
         },
         Gesagt{"12 geteilt durch 3", "3 mal 4, Spalte 2", "20 minus 10, Spalte 3",
                "11 plus 12, Spalte 4"}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Vorleser vorleser;
        EXPECT_EQ(gehoert(vorleser, [&] { fall.ablauf(vorleser); }), fall.gesagt);
    }
}

TEST(Vorleser, AQueuingVoiceHearsOnlyTheFallingTask)
{
    const auto start = [](Vorleser &v) {
        v.rechenartGewaehlt(4);
        v.anzeigeGesetzt(Anzeige::richtig, " 0");
        v.anzeigeGesetzt(Anzeige::ungeloest, " 0");
        v.rechenartFreigegeben(false);
        v.anzeigeGesetzt(Anzeige::tempo, "10");
    };
    // A block falling through all 22 rows, 100 ms a step, and landing unanswered.
    const auto landen = [](Vorleser &v, std::int64_t &uhr, int spalte, const std::string &aufgabe,
                           const std::string &ergebnis, int ungeloest) {
        for (int zeile = 0; zeile < 21; ++zeile) {
            v.zelleGeschrieben(spalte, zeile, aufgabe);
            v.ausgeben();
            uhr += 100;
            v.zelleGeschrieben(spalte, zeile, "    ");
        }
        v.zelleGeschrieben(spalte, 21, ergebnis);
        v.anzeigeGesetzt(Anzeige::ungeloest, std::to_string(ungeloest));
        v.ausgeben();
    };
    const struct
    {
        const char *name;
        std::function<void(Vorleser &, std::int64_t &)> ablauf;
        Gesagt gesagt;
    } faelle[] = {
        {"blocks that fall while the voice is busy are not said; the end is",
         [=](Vorleser &v, std::int64_t &uhr) {
             start(v);
             // The game start moves the focus: the screen reader presents the field with the
             // state, the first task in it, in about 5.5 s.
             v.fokusKommt("Lösung, Text");
             landen(v, uhr, 0, "10 + 10", "20", 1);
             landen(v, uhr, 1, "16 + 18", "34", 2);
             // The voice is free during this block's fall: it is said then.
             landen(v, uhr, 2, "19 - 14", "5", 3);
             v.spielBeendet();
         },
         Gesagt{"19 minus 14", "Spiel beendet. richtig 0, ungelöst 3, Punkte 0"}},
        {"a newer block takes the place of one still waiting",
         [=](Vorleser &v, std::int64_t &uhr) {
             start(v);
             landen(v, uhr, 0, "96 : 8", "12", 1);
             // Said as it appears, and still being said when it lands (2.1 s of fall, 2.2 s
             // of words): of the next two, only the one still falling is said, once the
             // voice is free.
             v.zelleGeschrieben(1, 0, "77 - 38");
             v.ausgeben();
             v.zelleGeschrieben(1, 0, "    ");
             v.anzeigeGesetzt(Anzeige::richtig, "1");
             v.zelleGeschrieben(2, 0, "85 - 47");
             v.ausgeben();
             uhr += 3000;
             v.ausgeben();
         },
         Gesagt{"96 geteilt durch 8", "85 minus 47"}},
        {"a key press silences the voice: the next task is said at once",
         [=](Vorleser &v, std::int64_t &uhr) {
             start(v);
             v.fokusKommt("Lösung, Text");
             v.ausgeben();
             uhr += 200;
             // The player answers the task heard in the field's state: the block is solved
             // and the next one appears at once, then is solved in its first row.
             v.tasteGedrueckt();
             v.zelleGeschrieben(0, 0, "10 + 10");
             v.ausgeben();
             uhr += 50;
             v.zelleGeschrieben(0, 0, "    ");
             v.anzeigeGesetzt(Anzeige::richtig, "1");
             v.ausgeben();
         },
         Gesagt{"10 plus 10"}},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.name);
        Vorleser vorleser;
        std::int64_t uhr = 1000;
        vorleser.stimmeSchaetzen([&uhr] { return uhr; });
        EXPECT_EQ(gehoert(vorleser, [&] { fall.ablauf(vorleser, uhr); }), fall.gesagt);
    }
}

TEST(Sprechweise, TasksAreSpokenInWords)
{
    const struct
    {
        const char *name, *zelle, *gehoert;
    } faelle[] = {
        {"addition", " 27 + 14", "27 plus 14"},
        {"subtraction", "34 - 16", "34 minus 16"},
        {"multiplication", " 0 x 7", "0 mal 7"},
        {"division", "54 : 6", "54 geteilt durch 6"},
        {"a result", "     34", "34"},
        {"a blank cell", "    ", ""},
        {"no task: an unknown sign", "3 ? 4", "3 ? 4"},
        {"no task: not numbers", "a + b", "a + b"},
    };
    for (const auto &fall : faelle)
        EXPECT_EQ(gesprochen(fall.zelle), fall.gehoert) << fall.name;
}

TEST(Sprechweise, SpeechLengthIsEstimatedAsTheVoiceSpeaks)
{
    // Lengths of espeak-ng's German voice at its default rate (espeak-ng -v de -w).
    const struct
    {
        const char *name, *text;
        int gemessen;
    } faelle[] = {
        {"short numbers", "12 mal 7", 1420},
        {"teens", "16 plus 18", 1574},
        {"compound numbers", "85 minus 47", 2521},
        {"with its column", "27 plus 14, Spalte 2", 3206},
        {"a missed block", "Verpasst, 16 plus 18 gleich 34", 3373},
        {"thousands, three pauses", "Spiel beendet. richtig 5, ungelöst 2, Punkte 1250", 5492},
        {"one word", "Gelöst", 678},
    };
    for (const auto &fall : faelle) {
        // Never much shorter than the voice (a task would be sent into speech still going on),
        // and not so long that tasks the player could hear are held back.
        const int geschaetzt = sprechdauer(fall.text);
        EXPECT_GE(geschaetzt, fall.gemessen * 0.9) << fall.name;
        EXPECT_LE(geschaetzt, fall.gemessen * 1.5) << fall.name;
    }
}
