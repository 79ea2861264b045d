// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Plays one game at the fastest speed (50 ms a step) without answers in the real main window
// and measures how exactly the steps keep time and what the game costs in CPU. As a baseline
// it first runs the bare toolkit loop the same number of steps: event processing, a 50 ms pause
// in an event loop without input, event processing again. Prints key=value figures for both.
#include "Voreinst.h"
#include "Zifferfall.h"
#include "anwendung.h"
#include "info.h"
#include "text.h"
#include "zugang.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

namespace {

using Uhr = std::chrono::steady_clock;
constexpr int pauseMs = 50;
constexpr int schritte = 200;

double cpuSekunden()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return static_cast<double>(r.ru_utime.tv_sec + r.ru_stime.tv_sec) +
        static_cast<double>(r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e6;
}

struct Messung
{
    std::vector<double> ueberhangMs; // step period minus the pause
    double cpuAnteil = 0; // CPU time / wall time
};

double quantil(std::vector<double> werte, double q)
{
    std::sort(werte.begin(), werte.end());
    return werte[static_cast<std::size_t>(q * static_cast<double>(werte.size() - 1) + 0.5)];
}

void ausgeben(const char *name, const Messung &m)
{
    std::printf("%s_median_ms=%.3f %s_p99_ms=%.3f %s_cpu_prozent=%.2f ", name,
                quantil(m.ueberhangMs, 0.5), name, quantil(m.ueberhangMs, 0.99), name,
                100.0 * m.cpuAnteil);
}

// The main window, timing every step of a falling block: from its drawing in one row to its
// drawing in the next.
class Messfenster : public TForm1
{
public:
    explicit Messfenster(Spielzustand &zustand)
        : TForm1(zustand)
        , m_zustand(zustand)
    { }
    std::vector<double> ueberhangMs;

    double verarbeitenMs = 0; // time spent processing events, in all
    double pausenUeberhangMs = 0; // time the pauses overran, in all

    void zelleSchreiben(int spalte, int zeile, std::string_view text) override
    {
        if (zeile == 0) {
            // Keeps the speed at 10 against the adaptation, as the settings dialog would.
            m_zustand.tempo = 10;
            m_zustand.schrittpause = pauseMs;
        }
        if (text == rechtsbuendig(m_zustand.aufgabe)) {
            const Uhr::time_point jetzt = Uhr::now();
            if (spalte == m_spalte && zeile == m_zeile + 1) {
                ueberhangMs.push_back(
                    std::chrono::duration<double, std::milli>(jetzt - m_zuletzt).count() - pauseMs);
            }
            m_spalte = spalte;
            m_zeile = zeile;
            m_zuletzt = jetzt;
        }
        TForm1::zelleSchreiben(spalte, zeile, text);
    }

    void ereignisseVerarbeiten() override
    {
        const Uhr::time_point start = Uhr::now();
        TForm1::ereignisseVerarbeiten();
        verarbeitenMs += std::chrono::duration<double, std::milli>(Uhr::now() - start).count();
    }
    void pausieren(int millisekunden) override
    {
        const Uhr::time_point start = Uhr::now();
        TForm1::pausieren(millisekunden);
        pausenUeberhangMs +=
            std::chrono::duration<double, std::milli>(Uhr::now() - start).count() - millisekunden;
    }

private:
    Spielzustand &m_zustand;
    int m_spalte = -1;
    int m_zeile = -1;
    Uhr::time_point m_zuletzt;
};

Messung grundlinie()
{
    Messung m;
    const double cpu0 = cpuSekunden();
    const Uhr::time_point wand0 = Uhr::now();
    Uhr::time_point vorher = wand0;
    for (int i = 0; i < schritte; ++i) {
        QCoreApplication::processEvents();
        QEventLoop warten;
        QTimer::singleShot(pauseMs, Qt::PreciseTimer, &warten, &QEventLoop::quit);
        warten.exec(QEventLoop::ExcludeUserInputEvents);
        QCoreApplication::processEvents();
        const Uhr::time_point jetzt = Uhr::now();
        if (i > 0)
            m.ueberhangMs.push_back(
                std::chrono::duration<double, std::milli>(jetzt - vorher).count() - pauseMs);
        vorher = jetzt;
    }
    m.cpuAnteil =
        (cpuSekunden() - cpu0) / std::chrono::duration<double>(Uhr::now() - wand0).count();
    return m;
}

} // namespace

int main(int argc, char *argv[])
{
    anwendungVorbereiten();
    QApplication app(argc, argv);
    anwendungEinrichten(app);
    zugangEinrichten();
    Spielzustand zustand;
    Messfenster form1(zustand);
    TForm2 form2(form1.bedienung());
    TForm3 form3(form1.bedienung());
    form1.dialogeSetzen(&form2, &form3);
    form1.show();

    Messung basis;
    Messung spiel;
    QTimer::singleShot(200, [&] {
        basis = grundlinie();
        zustand.voreingestellt = 1; // as if the settings dialog had set speed 10
        zustand.zahlvon = 10;
        zustand.zahlbis = 40;
        zustand.tempo = 10;
        zustand.schrittpause = pauseMs;
        // Stop after about as many steps as the baseline ran.
        QTimer::singleShot(schritte * pauseMs, [&] { form1.Button1Click(); });
        const double cpu0 = cpuSekunden();
        const Uhr::time_point wand0 = Uhr::now();
        form1.RadioGroup1Click(0);
        spiel.cpuAnteil =
            (cpuSekunden() - cpu0) / std::chrono::duration<double>(Uhr::now() - wand0).count();
        spiel.ueberhangMs = form1.ueberhangMs;
        QCoreApplication::quit();
    });
    QApplication::exec();
    if (spiel.ueberhangMs.size() < 10)
        return 1;
    ausgeben("basis", basis);
    ausgeben("spiel", spiel);
    std::printf("schritte=%zu verarbeiten_ms_je_schritt=%.3f pause_ueberhang_ms_je_schritt=%.3f\n",
                spiel.ueberhangMs.size(),
                form1.verarbeitenMs / static_cast<double>(spiel.ueberhangMs.size()),
                form1.pausenUeberhangMs / static_cast<double>(spiel.ueberhangMs.size()));
    if (qEnvironmentVariableIsSet("SPIELTAKT_ALLE")) {
        for (std::size_t i = 0; i < spiel.ueberhangMs.size(); ++i)
            std::printf("%zu %.3f\n", i, spiel.ueberhangMs[i]);
    }
    return 0;
}
