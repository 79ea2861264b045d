// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Many games of random play through the scripted window, with the game's invariants checked
// at the start of every block and after every game.
#include "einstellungen.h"
#include "skriptfenster.h"
#include "text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

// An independent model of the task sequence: the random source and the operand rules written
// out with floating point, as the rules state them.
struct Aufgabenmodell
{
    std::uint32_t keim = 0;

    std::int32_t zufall(std::int32_t n)
    {
        keim = keim * 134775813u + 1u;
        return static_cast<std::int32_t>((std::uint64_t{keim} * static_cast<std::uint32_t>(n)) >>
                                         32);
    }
    std::int32_t r(const Spielzustand &z) { return z.zahlvon + zufall(z.zahlbis - z.zahlvon); }
    static std::int32_t naechste(double x) { return static_cast<std::int32_t>(std::nearbyint(x)); }

    // Draws the next task the way the game must, and returns its text and result.
    std::pair<std::string, std::int32_t> aufgabe(const Spielzustand &z, char zeichen)
    {
        std::int32_t a = 0, b = 0, e = 0;
        switch (zeichen) {
        case '+':
            a = r(z);
            b = r(z);
            e = a + b;
            break;
        case '-':
            b = r(z);
            e = r(z);
            a = e + b;
            break;
        case 'x':
            a = naechste(r(z) / 5.0);
            b = naechste(r(z) / 5.0);
            e = a * b;
            break;
        default:
            b = naechste(r(z) / 5.0 + 1);
            a = naechste(r(z) / 5.0 + 1) * b;
            e = static_cast<std::int32_t>(std::trunc(static_cast<double>(a) / b));
            break;
        }
        return {std::to_string(a) + ' ' + zeichen + ' ' + std::to_string(b), e};
    }
};

// Counts games and blocks, and checks the structural invariants whenever the speed label is
// written: at the start of every falling block and as the last step of every block.
class ZufallsFenster : public SkriptFenster
{
public:
    using SkriptFenster::SkriptFenster;
    int spielbeginne = 0; // the game start gives the answer field the focus, once
    int bloeckeImSpiel = 0;
    std::function<void()> nachBlock;

    void eingabeFokussieren() override
    {
        ++spielbeginne;
        bloeckeImSpiel = 0;
        SkriptFenster::eingabeFokussieren();
    }
    void anzeigeSetzen(Anzeige anzeige, std::string_view text) override
    {
        SkriptFenster::anzeigeSetzen(anzeige, text);
        if (anzeige == Anzeige::tempo && nachBlock)
            nachBlock();
    }
};

int belegteZellen(const SkriptFenster &f, int spalte)
{
    int n = 0;
    for (int z = 0; z < 22; ++z) {
        if (f.zelle(spalte, z) != "    ")
            ++n;
    }
    return n;
}

} // namespace

TEST(LangesSpiel, TenThousandRandomGamesKeepEveryInvariant)
{
    Spielzustand z;
    ZufallsFenster f(z);
    Spiel spiel(z, f);
    f.spiel = &spiel;
    Aufgabenmodell modell;
    std::mt19937 zufall(20261215);
    auto chance = [&](double p) { return std::uniform_real_distribution<>(0, 1)(zufall) < p; };
    auto zahl = [&](int lo, int hi) { return std::uniform_int_distribution<>(lo, hi)(zufall); };

    std::string letzteAufgabe;
    int fehler = 0;
    auto pruefe = [&](bool bedingung, const char *was) {
        if (!bedingung && ++fehler <= 10) {
            ADD_FAILURE() << "game " << f.spielbeginne << ", block " << f.bloeckeImSpiel << ": "
                          << was;
        }
    };

    f.nachBlock = [&] {
        pruefe(z.richtig + z.ungeloest == f.bloeckeImSpiel, "counters = blocks settled");
        pruefe(f.anzeigen[Anzeige::richtig] == ' ' + std::to_string(z.richtig), "solved label");
        pruefe(f.anzeigen[Anzeige::ungeloest] == ' ' + std::to_string(z.ungeloest),
               "unsolved label");
        pruefe(z.tempo >= 1 && z.tempo <= 10, "speed level 1 to 10");
        pruefe(z.schrittpause == pauseFuerTempo(z.tempo), "pause belongs to the level");
        for (int s = 0; s < 4; ++s) {
            const std::int32_t frei = z.freizeilen[static_cast<std::size_t>(s)];
            pruefe(frei >= 0 && frei <= 21, "free rows 0 to 21");
            pruefe(belegteZellen(f, s) == 21 - frei, "free rows match landed blocks");
        }
    };

    f.spieler = [&](SkriptFenster &, int phase) {
        if (phase == 1 && z.zeile == 0) {
            ++f.bloeckeImSpiel;
            // Only the extra block after the task loop starts with a column at one free row.
            bool extra = false;
            for (const std::int32_t frei : z.freizeilen) {
                pruefe(frei >= 1, "a falling block finds a free row in every column");
                extra = extra || frei == 1;
            }
            // The task and column follow the fixed random sequence, whatever the player did.
            if (extra) {
                pruefe(z.aufgabe == letzteAufgabe, "extra block repeats the last task");
            } else {
                const char zeichen = z.modus == 'g' ? "+-x:"[modell.zufall(4)] : z.zeichen;
                const auto [text, ergebnis] = modell.aufgabe(z, zeichen);
                pruefe(z.aufgabe == text && z.ergebnis == ergebnis, "task of the sequence");
            }
            pruefe(z.spalte == modell.zufall(4) + 1, "column of the sequence");
            letzteAufgabe = z.aufgabe;
        }

        // The player's random part.
        if (chance(0.12))
            f.eingabe = std::to_string(z.ergebnis);
        else if (chance(0.04))
            f.eingabe = std::to_string(z.ergebnis + 1);
        else if (chance(0.03))
            f.eingabe.clear();
        if (chance(0.004)) {
            // The settings dialog's "OK": valid values apply, others give the defaults.
            const std::int32_t von = zahl(0, 55), bis = zahl(5, 105), tempo = zahl(0, 11);
            const bool gut = einstellungenGueltig(von, bis, tempo);
            z.zahlvon = gut ? von : 10;
            z.zahlbis = gut ? bis : 40;
            z.tempo = gut ? tempo : 5;
            z.schrittpause = pauseFuerTempo(z.tempo);
            z.voreingestellt = 1;
        }
        if (chance(0.008))
            spiel.stopp();
        if (f.rechenartFrei && chance(0.05))
            spiel.rechenartGewaehlt(zahl(0, 4)); // remembered, starts after the stopped game
        return true;
    };

    int gespielt = 0;
    while (f.spielbeginne < 10000) {
        spiel.rechenartGewaehlt(zahl(0, 4));
        ++gespielt;
        ASSERT_FALSE(spiel.laeuft());
        if (!f.rechenartFrei)
            spiel.stopp(); // a full column: the player presses Stop before the next game
        if (fehler > 10)
            break;
    }
    EXPECT_EQ(fehler, 0);
    EXPECT_GE(f.spielbeginne, 10000);
    EXPECT_LT(gespielt, f.spielbeginne); // some games started from a remembered choice
}
