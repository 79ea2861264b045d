#include "schriften.h"

#ifdef ZIFFERFALL_FONTCONFIG

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <thread>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// fontconfig keeps one configuration per process and sets it atomically: should Qt ask for it
// before this thread is done, it reads one of its own, and one of the two is kept.
struct Schriftvorlauf::Faden
{
    std::jthread faden{[] { FcInit(); }};
    std::jthread datenbank;
};

void Schriftvorlauf::anwendungSteht()
{
    // Qt's font database is filled under a lock of its own; the first font the program uses on
    // its own thread waits for it there.
    m_faden->datenbank = std::jthread([] { QFontDatabase::families(); });
}

Schriftvorlauf::Schriftvorlauf()
{
#ifdef __GLIBC__
    // The threads allocate from the arena of the program's main thread: an arena of their own
    // would stay resident, some 200 KiB, for the whole run, for the work of a few milliseconds
    // at start. Qt's own threads share it too; none of them allocates much.
    mallopt(M_ARENA_MAX, 1);
#endif
    m_faden = std::make_unique<Faden>();
}

#else

struct Schriftvorlauf::Faden
{ };

Schriftvorlauf::Schriftvorlauf() = default;

void Schriftvorlauf::anwendungSteht() { }

#endif

Schriftvorlauf::~Schriftvorlauf() = default;
