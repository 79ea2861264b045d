#include "schriften.h"

#ifdef ZIFFERFALL_FONTCONFIG

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <thread>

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
    : m_faden(std::make_unique<Faden>())
{ }

#else

struct Schriftvorlauf::Faden
{ };

Schriftvorlauf::Schriftvorlauf() = default;

void Schriftvorlauf::anwendungSteht() { }

#endif

Schriftvorlauf::~Schriftvorlauf() = default;
