// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// What the windows do, played through a scripted front end: the settings dialog's "OK", the
// modal boxes, "Ende" and the close box, the error report and the focus rules.
#include "einstellungen.h"
#include "fehlerbericht.h"
#include "skriptoberflaeche.h"
#include "tastenfilter.h"
#include "text.h"

#include <gtest/gtest.h>

namespace {

// Most cases build a Programmlauf, queue steps with inZeile or directly in its script, and then
// call rechenartGewaehlt, which comes back only once the game is over. The steps therefore have to
// be queued before that call, and one of them must end the game unless an error does. They run
// inside the front end's event processing, strictly in queue order, so a step whose condition
// never holds blocks those behind it. Afterwards the checks read the shared Spielzustand and the
// windows recorded by the front end. The last cases call the text, caption, key filter and
// settings functions directly, without a run.
constexpr int addition = 0;

// Writes straight into the recorded fields instead of going through feldSetzen, as typing would;
// the settings stay as they are until voreinstellungOk reads the fields.
void eintragen(SkriptOberflaeche &o, const std::string &von, const std::string &bis,
               const std::string &tempo)
{
    o.felder[Feld::von] = von;
    o.felder[Feld::bis] = bis;
    o.felder[Feld::tempo] = tempo;
}

} // namespace

TEST(Voreinstellung, OkAcceptsRejectsOrFailsToConvertAlsoDuringAGame)
{
    enum Ausgang { angenommen, abgelehnt, keineZahl };
    const struct
    {
        const char *name;
        const char *von, *bis, *tempo;
        Ausgang ausgang;
        // Rejected rows expect the defaults 10, 40, 5; rows that fail to convert expect the
        // earlier 20, 30, 9. tempoDanach is compared only for rows that convert and with no game
        // running, because a landing block adapts the speed.
        std::int32_t zahlvon, zahlbis, tempoDanach; // the settings afterwards
    } faelle[] = {
        {"smallest: 2, 9, 1", "2", "9", "1", angenommen, 2, 9, 1},
        {"largest: 50, 100, 10", "50", "100", "10", angenommen, 50, 100, 10},
        {"equal bounds", "20", "20", "5", angenommen, 20, 20, 5},
        {"lower bound 1", "1", "40", "5", abgelehnt, 10, 40, 5},
        {"upper bound 101", "10", "101", "5", abgelehnt, 10, 40, 5},
        {"speed 11", "10", "40", "11", abgelehnt, 10, 40, 5},
        {"lower above upper", "50", "40", "5", abgelehnt, 10, 40, 5},
        {"an empty field", "-5", "", "5", keineZahl, 20, 30, 9},
        {"above the 32-bit range", "10", "40", "2147483648", keineZahl, 20, 30, 9},
    };
    for (const bool imSpiel : {false, true}) {
        for (const auto &fall : faelle) {
            SCOPED_TRACE(std::string(fall.name) + (imSpiel ? ", during a game" : ""));
            Programmlauf lauf;
            auto &z = lauf.zustand;
            auto &o = lauf.oberflaeche;
            // Settings in force before, from an earlier "OK".
            z.zahlvon = 20;
            z.zahlbis = 30;
            z.tempo = 9;
            // Set by hand rather than through pauseFuerTempo, so that the keineZahl branch can
            // tell whether the pause was left alone.
            z.schrittpause = 123;
            z.voreingestellt = 1;

            std::optional<int> zeileBeiDerBox;
            // Stays empty when no box comes up, which keeps "no box" apart from a box in row 0.
            o.beiBox = [&](const Box &) { zeileBeiDerBox = z.zeile; };
            const auto ok = [&] {
                lauf.bedienung.voreinstellung();
                eintragen(o, fall.von, fall.bis, fall.tempo);
                // Moves the focus off the first field, so that the later check for
                // Bedienelement::von holds only if "OK" itself moved it back.
                o.fokusGeben(Bedienelement::voreinstellungOk);
                lauf.bedienung.voreinstellungOk();
            };
            int pausenBeimOk = 0;
            if (imSpiel) {
                lauf.inZeile(2, [&] {
                    ok();
                    pausenBeimOk = o.pausen;
                    // Ends the game from within the step; the block still lands and counts as
                    // unsolved, hence the 1 expected at the end.
                    lauf.bedienung.stopp();
                });
                lauf.bedienung.rechenartGewaehlt(addition);
                EXPECT_FALSE(lauf.bedienung.spiel().laeuft());
            } else {
                ok();
            }

            EXPECT_EQ(o.fokus, Bedienelement::von);
            EXPECT_EQ(z.zahlvon, fall.zahlvon);
            EXPECT_EQ(z.zahlbis, fall.zahlbis);
            switch (fall.ausgang) {
            case angenommen:
                EXPECT_TRUE(o.boxen.empty());
                EXPECT_FALSE(o.offen.contains(Dialog::voreinstellung));
                break;
            case abgelehnt:
                // ASSERT, not EXPECT, because the next lines index boxen[0]. A failure leaves the
                // whole test, so the remaining rows are not played.
                ASSERT_EQ(o.boxen.size(), 1u);
                EXPECT_EQ(o.boxen[0].art, Box::Art::falscheWerte);
                EXPECT_EQ(o.boxen[0].titel, "Information");
                EXPECT_EQ(o.boxen[0].text, "Falsche Werte");
                // Stays open, with the defaults in its fields and in force.
                EXPECT_TRUE(o.offen.contains(Dialog::voreinstellung));
                EXPECT_EQ(o.felder[Feld::von], "10");
                EXPECT_EQ(o.felder[Feld::bis], "40");
                EXPECT_EQ(o.felder[Feld::tempo], "5");
                break;
            case keineZahl:
                ASSERT_EQ(o.boxen.size(), 1u);
                EXPECT_EQ(o.boxen[0].art, Box::Art::fehler);
                EXPECT_EQ(o.boxen[0].titel, "zifferfall");
                // The message quotes the text that failed. A lower bound starting with '-' marks
                // the row where the upper bound fails; otherwise it is the speed, 2147483648, one
                // above the largest 32-bit value. As -5 converts but lies below the smallest
                // accepted bound 2, that row also shows that all fields are converted before
                // ranges are judged.
                EXPECT_EQ(o.boxen[0].text,
                          "'" + std::string(fall.von[0] == '-' ? fall.bis : fall.tempo) +
                              "' is not a valid integer value.");
                // Nothing changed, the dialog stays open with what the player typed.
                EXPECT_EQ(z.schrittpause, imSpiel ? pauseFuerTempo(z.tempo) : 123);
                EXPECT_EQ(o.felder[Feld::von], fall.von);
                EXPECT_TRUE(o.offen.contains(Dialog::voreinstellung));
                break;
            }
            if (fall.ausgang != keineZahl) {
                // Applied at once: in a game the stopped block's speed adaptation follows.
                EXPECT_EQ(z.voreingestellt, 1);
                if (!imSpiel) {
                    EXPECT_EQ(z.tempo, fall.tempoDanach);
                    EXPECT_EQ(z.schrittpause, pauseFuerTempo(fall.tempoDanach));
                }
            }
            if (imSpiel) {
                // The box came in the step it was asked for, and that step went on after it.
                if (!o.boxen.empty()) {
                    EXPECT_EQ(zeileBeiDerBox, std::optional<int>(2));
                }
                EXPECT_GE(o.pausen, pausenBeimOk);
                EXPECT_EQ(z.ungeloest, 1); // the stopped block
            }
        }
    }
}

TEST(Voreinstellung, AcceptedDuringAGameReachesTheNextTask)
{
    Programmlauf lauf;
    lauf.schnell();
    auto &o = lauf.oberflaeche;
    std::vector<int> pausen;
    lauf.inZeile(1, [&] {
        lauf.bedienung.voreinstellung();
        // Equal bounds leave 20 as the only operand, which makes the next addition predictable: 20
        // + 20.
        eintragen(o, "20", "20", "9");
        lauf.bedienung.voreinstellungOk();
        o.felder[Feld::loesung] = "20"; // 10 + 10 solved
    });
    // The counter alone is not enough, since it could already read 1 before the new block appears;
    // row 0 makes sure that the second task is the one falling.
    o.skript.emplace_back([&] { return lauf.zustand.richtig == 1 && lauf.zustand.zeile == 0; },
                          [&] { lauf.bedienung.stopp(); });
    lauf.bedienung.rechenartGewaehlt(addition);
    EXPECT_EQ(lauf.zustand.aufgabe, "20 + 20");
    EXPECT_EQ(o.anzeigen[Anzeige::zahlbereich], "20 bis 20");
}

TEST(Boxen, ABoxHoldsTheFallingBlockAndTheShortcutsDoNothing)
{
    Programmlauf lauf;
    lauf.schnell();
    auto &o = lauf.oberflaeche;
    struct
    {
        int zeile = -1, pausen = -1, verarbeitungen = -1;
        int zeileDanach = -1, pausenDanach = -1;
    } beobachtet;
    o.beiBox = [&](const Box &) {
        // Naming three values puts the last two back to -1, which is no row and no count, so they
        // are valid only after the shortcuts below have been tried.
        beobachtet = {lauf.zustand.zeile, o.pausen, o.verarbeitungen};
        // The player tries the menu's shortcuts while the box is shown.
        lauf.bedienung.inforoutine();
        lauf.bedienung.ende();
        lauf.bedienung.voreinstellung();
        EXPECT_TRUE(lauf.bedienung.boxOffen());
        beobachtet.zeileDanach = lauf.zustand.zeile;
        beobachtet.pausenDanach = o.pausen;
    };
    lauf.inZeile(3, [&] {
        lauf.bedienung.voreinstellung();
        // 1 is below the smallest accepted bound 2, so "OK" is going to bring up the box.
        eintragen(o, "1", "40", "5");
        o.dialogSchliessen(Dialog::voreinstellung); // lets the shortcut's effect show below
        // Reopening has to keep the typed text: filled with the settings in force, 10, 40 and 10,
        // the fields would be accepted and no box would come.
        lauf.bedienung.voreinstellung();
        lauf.bedienung.voreinstellungOk();
    });
    lauf.inZeile(5, [&] { lauf.bedienung.stopp(); });
    lauf.bedienung.rechenartGewaehlt(addition);

    ASSERT_EQ(o.boxen.size(), 1u);
    EXPECT_EQ(beobachtet.zeile, 3);
    EXPECT_EQ(beobachtet.zeileDanach, 3);
    EXPECT_EQ(beobachtet.pausenDanach, beobachtet.pausen);
    EXPECT_EQ(o.beendet, 0);
    EXPECT_FALSE(o.offen.contains(Dialog::info));
    EXPECT_FALSE(lauf.bedienung.boxOffen());
    // Once the box is closed, the game goes on with the defaults it put back.
    EXPECT_GT(o.pausen, beobachtet.pausen);
    EXPECT_EQ(lauf.zustand.zeile, 6); // stopped in row 5, it landed below
    // The shortcuts work again.
    lauf.bedienung.inforoutine();
    EXPECT_TRUE(o.offen.contains(Dialog::info));
}

TEST(Ende, MidStepEndsTheProgramWithoutLandingTheBlockOrTouchingTheWindow)
{
    for (const bool nachDemZeichnen : {true, false}) {
        SCOPED_TRACE(nachDemZeichnen ? "after the block is drawn" : "after it is cleared");
        Programmlauf lauf;
        lauf.schnell();
        auto &o = lauf.oberflaeche;
        // Each row takes two event processings, one after the block is drawn and one after it is
        // cleared. Rows 0 to 3 use up 8, so the 9th finds the block drawn in row 4 and the 10th
        // finds it cleared. This counts on no event processing before the game starts.
        const int verarbeitung = 2 * 4 + (nachDemZeichnen ? 1 : 2); // in row 4
        o.skript.emplace_back([&] { return o.verarbeitungen == verarbeitung; },
                              [&] { lauf.bedienung.ende(); });
        lauf.bedienung.rechenartGewaehlt(addition);
        EXPECT_EQ(o.beendet, 1);
        EXPECT_TRUE(lauf.bedienung.programmBeendet());
        EXPECT_FALSE(lauf.bedienung.spiel().laeuft());
        // The front end notes window operations here once programmBeenden was called; sagen and
        // standSetzen are not noted.
        EXPECT_EQ(o.nachDemEnde, std::vector<std::string>{});
        EXPECT_EQ(lauf.zustand.ungeloest, 0);
        // 21 is the last index of a 22-row column; a landed block would have changed the value of
        // its column.
        EXPECT_EQ(lauf.zustand.freizeilen, (std::array<std::int32_t, 4>{21, 21, 21, 21}));
    }
}

TEST(Ende, TheCloseBoxDuringAGameWaitsForItsEnd)
{
    Programmlauf lauf;
    lauf.schnell();
    auto &o = lauf.oberflaeche;
    // Empty until the step has run, so a step that never ran cannot pass for the expected false.
    std::optional<bool> schliesstSofort;
    int beendetImSpiel = -1;
    lauf.inZeile(2, [&] { schliesstSofort = lauf.bedienung.schliessen(); });
    lauf.inZeile(4, [&] {
        // Read two rows after the close request, to show that the game kept falling with the
        // program still open.
        beendetImSpiel = o.beendet;
        lauf.bedienung.stopp();
    });
    lauf.bedienung.rechenartGewaehlt(addition);
    EXPECT_EQ(schliesstSofort, std::optional<bool>(false));
    EXPECT_EQ(beendetImSpiel, 0);
    EXPECT_EQ(lauf.zustand.ungeloest, 1); // the game went on to the stop
    EXPECT_EQ(o.beendet, 1); // and then the program ended

    // With no game running it closes at once.
    Programmlauf ruhig;
    EXPECT_TRUE(ruhig.bedienung.schliessen());
    EXPECT_EQ(ruhig.oberflaeche.beendet, 1);
}

TEST(Fehler, APastedNonNumberEndsTheGameWithAnErrorBox)
{
    Programmlauf lauf;
    lauf.schnell();
    auto &o = lauf.oberflaeche;
    // Put into the field directly, past the key filter, as pasting would do; the running game then
    // fails to convert it.
    lauf.inZeile(2, [&] { o.felder[Feld::loesung] = "12a"; });
    lauf.bedienung.rechenartGewaehlt(addition);

    ASSERT_EQ(o.boxen.size(), 1u);
    EXPECT_EQ(o.boxen[0].art, Box::Art::fehler);
    EXPECT_EQ(o.boxen[0].text, "'12a' is not a valid integer value.");
    EXPECT_EQ(o.boxen[0].titel, "zifferfall");
    EXPECT_FALSE(lauf.bedienung.spiel().laeuft());
    EXPECT_FALSE(o.rechenartFrei); // until "Stop"
    // The block falling when the error struck is not counted as unsolved, unlike one that is
    // stopped.
    EXPECT_EQ(o.anzeigen[Anzeige::ungeloest], " 0");
    // The end is told, and the program goes on.
    ASSERT_FALSE(o.gesagt.empty());
    EXPECT_EQ(o.gesagt.back(), "Spiel beendet. richtig 0, ungelöst 0, Punkte 0");
    EXPECT_EQ(o.beendet, 0);
    lauf.bedienung.stopp();
    EXPECT_TRUE(o.rechenartFrei);
}

TEST(Fokus, PlayFieldAtStartAnswerFieldAtAGameStartDialogsWhereTheyWereLeft)
{
    Programmlauf lauf;
    lauf.schnell();
    auto &o = lauf.oberflaeche;
    EXPECT_EQ(o.fokus, Bedienelement::spielfeld);

    std::optional<Bedienelement> fokusImSpiel;
    lauf.inZeile(0, [&] {
        fokusImSpiel = o.fokus;
        lauf.bedienung.stopp();
    });
    lauf.bedienung.rechenartGewaehlt(addition);
    EXPECT_EQ(fokusImSpiel, Bedienelement::loesung);

    // Each dialog's first focus, then the control focused last.
    lauf.bedienung.voreinstellung();
    EXPECT_EQ(o.fokus, Bedienelement::von);
    o.fokusGeben(Bedienelement::tempo);
    // Closed on the front end alone, without telling Bedienung. What it remembers must come from
    // the focus report that fokussieren sent for the speed field, and opening the info dialog in
    // between must not overwrite it.
    o.dialogSchliessen(Dialog::voreinstellung); // its close box
    lauf.bedienung.inforoutine();
    EXPECT_EQ(o.fokus, Bedienelement::infoOk);
    lauf.bedienung.infoOk();
    EXPECT_FALSE(o.offen.contains(Dialog::info));
    lauf.bedienung.voreinstellung();
    EXPECT_EQ(o.fokus, Bedienelement::tempo);
    EXPECT_TRUE(o.offen.contains(Dialog::voreinstellung));
}

TEST(Fehlerbericht, TextCaptionAndMessages)
{
    const struct
    {
        std::string meldung, text;
    } texte[] = {
        {"'abc' is not a valid integer value", "'abc' is not a valid integer value."},
        {"Ende.", "Ende."}, // a period already
        {"Wert -", "Wert -"}, // '-' sorts below '.'
        {"Wert /", "Wert /."}, // '/' sorts above it
        {"Zahl 7", "Zahl 7."},
        {"Größe ü", "Größe ü."},
        {"", ""},
    };
    // A period is added when the last character sorts above '.'. In UTF-8 "ü" ends in byte 0xBC,
    // which is negative as a signed char, so a plain char comparison could wrongly leave the
    // period out.
    for (const auto &f : texte)
        EXPECT_EQ(fehlertext(f.meldung), f.text) << f.meldung;

    const struct
    {
        std::string datei, titel;
    } titel[] = {
        {"/usr/games/zifferfall", "zifferfall"},
        {"/build/tests/fenster_tests", "fenster_tests"},
        {"C:\\Programme\\Zifferfall\\ZIFFERFALL.EXE", "Zifferfall"},
        {"ÄPFEL.ÖL.exe", "Äpfel.öl"},
        {"Zifferfall", "Zifferfall"},
    };
    // Both kinds of path separator are cut off, then only the last extension: "ÄPFEL.ÖL.exe" keeps
    // ".ÖL". The first letter stays as it is and the rest becomes lower case, umlauts included.
    for (const auto &t : titel)
        EXPECT_EQ(fehlertitel(t.datei), t.titel) << t.datei;

    // The explicit lengths 3 and 34 keep the embedded null character; without them both strings
    // would end right after the 1, and the rest of the message would go unchecked.
    EXPECT_EQ(fehlermeldung(Fehler::keineZahl(std::string("1\0a", 3))),
              std::string("'1\0a' is not a valid integer value", 34));
    EXPECT_EQ(fehlermeldung(Fehler::teilerNull(-7, -6)),
              "Division durch Null: der Zahlbereich -7 bis -6 ergibt den Teiler 0");
}

TEST(Tastenfilter, PassesDigitsAndTheKeysThatTypeNothing)
{
    const struct
    {
        std::string getippt;
        bool durch;
    } faelle[] = {
        {"0", true},   {"9", true},     {"", true},      {"a", false},  {"-", false}, {" ", false},
        {"\r", false}, {"\x1b", false}, {"\x03", false}, {"12", false}, {"٣", false}, {"５", false},
    };
    // The filter judges the whole typed text: exactly one ASCII digit passes, while "12" and
    // digits of other scripts do not.
    for (const auto &f : faelle)
        EXPECT_EQ(keypress(f.getippt), f.durch) << "'" << f.getippt << "'";
    // Pasted text is filtered character by character instead, so the ASCII digits 1 and 2 survive
    // and are joined.
    EXPECT_EQ(nurZiffern("1a-٣2５"), "12");
}

TEST(Einstellungen, TheFieldsHintTheirRangesAndStartAtTheDefaults)
{
    for (const Einstellfeld &e : einstellfelder)
        EXPECT_NO_THROW(textZuZahl(e.anfang)) << e.name;
    // The order of einstellfelder matters here: lower bound, upper bound, speed. The starting
    // texts must be valid together, not just convertible one by one.
    EXPECT_TRUE(einstellungenGueltig(textZuZahl(einstellfelder[0].anfang),
                                     textZuZahl(einstellfelder[1].anfang),
                                     textZuZahl(einstellfelder[2].anfang)));
}
