#include "schriften.h"

#ifdef ZIFFERFALL_FONTCONFIG

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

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

Schriftvorlauf::Schriftvorlauf(Schritt schritt)
{
#ifdef __GLIBC__
    // The threads allocate from the arena of the program's main thread: an arena of their own
    // would stay resident, some 200 KiB, for the whole run, for the work of a few milliseconds
    // at start. This holds for every thread of the process (Qt's own allocate little), unless
    // the player set glibc's MALLOC_ARENA_MAX.
    if (schritt == Konfiguration && !std::getenv("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 1);
#endif
    try {
        if (schritt == Konfiguration) {
            // fontconfig keeps one configuration per process and sets it atomically: should
            // Qt ask for it before this thread is done, it reads one of its own, and one of
            // the two is kept.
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

#else

struct Schriftvorlauf::Faden
{ };

Schriftvorlauf::Schriftvorlauf(Schritt) { }

#endif

Schriftvorlauf::~Schriftvorlauf() = default;
