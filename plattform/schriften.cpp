// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "schriften.h"

#ifdef ZIFFERFALL_FONTCONFIG

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <clocale>
#include <cstdlib>
#include <system_error>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

struct Schriftvorlauf::Faden
{
    std::jthread faden;
};

Schriftvorlauf::Schriftvorlauf(Schritt schritt, Schriftvorlauf *vorher)
{
    if (vorher)
        vorher->abwarten();
#ifdef __GLIBC__
    // glibc keeps one arena beside the main thread's: this step's thread, the first to
    // allocate, gets it, and later threads take turns between the two. With the main thread's
    // arena alone, the main thread's allocations at start could wait for its lock while a
    // thread held it, and on two cores, with the X server wanting one, the holder is not
    // always running: 1.1 ms later to the first picture. An arena for each thread would keep
    // some 170 KiB more resident for the whole run, for the work of a few milliseconds at start.
    // This holds for every thread of the process (Qt's own allocate little), unless the player
    // set glibc's MALLOC_ARENA_MAX.
    if (schritt == Konfiguration && !std::getenv("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 2);
#endif
    try {
        if (schritt == Konfiguration) {
            // fontconfig reads the numbers in its files by the locale's decimal point. The
            // application object sets the locale from the environment, as is done here first,
            // so that the decimal point does not change under the thread while it reads.
            std::setlocale(LC_ALL, "");
            m_faden = std::make_unique<Faden>(Faden{std::jthread([] { FcInit(); })});
        } else {
            // Qt fills its font database under a lock of its own.
            m_faden =
                std::make_unique<Faden>(Faden{std::jthread([] { QFontDatabase::families(); })});
        }
    } catch (const std::system_error &) {
        // No thread to be had: Qt does the work when it first needs it.
    }
}

void Schriftvorlauf::abwarten()
{
    if (m_faden && m_faden->faden.joinable())
        m_faden->faden.join();
}

#else

struct Schriftvorlauf::Faden
{ };

Schriftvorlauf::Schriftvorlauf(Schritt, Schriftvorlauf *) { }

void Schriftvorlauf::abwarten() { }

#endif

Schriftvorlauf::~Schriftvorlauf() = default;
