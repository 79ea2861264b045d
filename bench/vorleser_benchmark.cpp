// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// What the screen-reader part costs a fall step when no screen reader listens, next to the
// window's own work for that step. A step of a falling block draws the task into its row,
// processes events (the paint), clears the row and processes events again; the main window
// hands each drawing to the Vorleser and has it say what came together before each event
// processing.
#include "spielfeld.h"
#include "vorleser.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <string>

namespace {

// The window's own work for one step: the play field drawn and painted twice.
void BM_SchrittFeld(benchmark::State &state)
{
    const QString block = QStringLiteral(" 10 + 10");
    const QString leer = QStringLiteral("    ");
    QWidget fenster;
    fenster.resize(Spielfeld::breite, Spielfeld::hoehe);
    Spielfeld feld(&fenster);
    fenster.show();
    QCoreApplication::processEvents();
    int zeile = 1;
    for (auto _ : state) {
        feld.zelleSetzen(3, zeile, block);
        QCoreApplication::processEvents();
        feld.zelleSetzen(3, zeile, leer);
        QCoreApplication::processEvents();
        zeile = zeile % 20 + 1;
    }
}
BENCHMARK(BM_SchrittFeld)->Unit(benchmark::kNanosecond);

// The screen-reader part of the same step.
void BM_SchrittVorleser(benchmark::State &state)
{
    const std::string block = " 10 + 10";
    const std::string leer = "    ";
    Vorleser vorleser;
    vorleser.rechenartGewaehlt(0);
    vorleser.rechenartFreigegeben(false);
    vorleser.zelleGeschrieben(3, 0, block);
    vorleser.ausgeben();
    int zeile = 1;
    for (auto _ : state) {
        vorleser.zelleGeschrieben(3, zeile, block);
        vorleser.ausgeben();
        vorleser.zelleGeschrieben(3, zeile, leer);
        vorleser.ausgeben();
        zeile = zeile % 20 + 1;
    }
}
BENCHMARK(BM_SchrittVorleser)->Unit(benchmark::kNanosecond);

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
