#include "schriften.h"

#ifdef ZIFFERFALL_FONTCONFIG

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <functional>
#include <system_error>
#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

struct Schriftvorlauf::Faden
{
    std::jthread faden;
};

namespace {

// A thread for the work, or none where the system has none to give.
std::unique_ptr<Schriftvorlauf::Faden> starten(std::function<void()> arbeit)
{
    try {
        return std::make_unique<Schriftvorlauf::Faden>(
            Schriftvorlauf::Faden{std::jthread(std::move(arbeit))});
    } catch (const std::system_error &) {
        return nullptr;
    }
}

} // namespace

Schriftvorlauf::Schriftvorlauf()
{
#ifdef __GLIBC__
    // The threads allocate from the arena of the program's main thread: an arena of their own
    // would stay resident, some 200 KiB, for the whole run, for the work of a few milliseconds
    // at start. This holds for every thread of the process (Qt's own allocate little), unless
    // the player set glibc's MALLOC_ARENA_MAX.
    if (!std::getenv("MALLOC_ARENA_MAX"))
        mallopt(M_ARENA_MAX, 1);
#endif
    // fontconfig keeps one configuration per process and sets it atomically: should Qt ask for
    // it before this thread is done, it reads one of its own, and one of the two is kept.
    m_faden = starten([] { FcInit(); });
}

Schriftdatenbankvorlauf::Schriftdatenbankvorlauf()
    : m_faden(starten([] { QFontDatabase::families(); }))
{ }

#else

struct Schriftvorlauf::Faden
{ };

Schriftvorlauf::Schriftvorlauf() = default;
Schriftdatenbankvorlauf::Schriftdatenbankvorlauf() = default;

#endif

Schriftvorlauf::~Schriftvorlauf() = default;
Schriftdatenbankvorlauf::~Schriftdatenbankvorlauf() = default;
