// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Whole games of the game logic on a window that does nothing and never pauses, so that a
// regression in the logic shows at once. The baseline runs the same number of window calls
// without any game logic: the ratio of the two is the logic's own cost.
#include "fenster.h"
#include "spiel.h"
#include "zustand.h"

#include <benchmark/benchmark.h>

namespace {

class LeeresFenster : public Fensteroperationen
{
public:
    long aufrufe = 0;
    void zelleSchreiben(int, int, std::string_view) override { ++aufrufe; }
    void feldfarbeSetzen(Farbe) override { ++aufrufe; }
    void anzeigeSetzen(Anzeige, std::string_view) override { ++aufrufe; }
    std::string eingabeLesen() override
    {
        ++aufrufe;
        return {};
    }
    void eingabeLeeren() override { ++aufrufe; }
    void eingabeFokussieren() override { ++aufrufe; }
    void rechenartAbwaehlen() override { ++aufrufe; }
    void rechenartFreigeben(bool) override { ++aufrufe; }
    bool ereignisseVerarbeiten() override
    {
        ++aufrufe;
        return true;
    }
    void pausieren(int) override { ++aufrufe; }
};

// One game of additions without answers: 70 blocks, about 1470 fall steps.
void BM_SpielOhneAntworten(benchmark::State &state)
{
    long bloecke = 0;
    long aufrufe = 0;
    for (auto _ : state) {
        Spielzustand zustand;
        LeeresFenster fenster;
        Spiel spiel(zustand, fenster);
        spiel.rechenartGewaehlt(0);
        bloecke += zustand.ungeloest;
        aufrufe = fenster.aufrufe;
    }
    state.counters["bloecke_pro_s"] =
        benchmark::Counter(static_cast<double>(bloecke), benchmark::Counter::kIsRate);
    state.counters["fensteraufrufe"] = static_cast<double>(aufrufe);
}
BENCHMARK(BM_SpielOhneAntworten)->Unit(benchmark::kMicrosecond);

// The baseline: as many window calls as one game makes, and nothing else.
void BM_Grundlinie(benchmark::State &state)
{
    Spielzustand zustand;
    LeeresFenster zaehler;
    Spiel(zustand, zaehler).rechenartGewaehlt(0);
    const long aufrufe = zaehler.aufrufe;
    for (auto _ : state) {
        LeeresFenster fenster;
        Fensteroperationen *f = &fenster;
        benchmark::DoNotOptimize(f); // keeps the calls virtual, as the game's are
        for (long i = 0; i < aufrufe; i += 2) {
            f->zelleSchreiben(0, 0, "    ");
            benchmark::DoNotOptimize(f->ereignisseVerarbeiten());
        }
        benchmark::DoNotOptimize(fenster.aufrufe);
    }
}
BENCHMARK(BM_Grundlinie)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
