#include "schriften.h"

#ifdef ZIFFERFALL_FONTCONFIG

#include <fontconfig/fontconfig.h>

#include <thread>

// fontconfig keeps one configuration per process and sets it atomically: should Qt ask for it
// before this thread is done, it reads one of its own, and one of the two is kept.
struct Schriftvorlauf::Faden
{
    std::jthread faden{[] { FcInit(); }};
};

Schriftvorlauf::Schriftvorlauf()
    : m_faden(std::make_unique<Faden>())
{ }

#else

struct Schriftvorlauf::Faden
{ };

Schriftvorlauf::Schriftvorlauf() = default;

#endif

Schriftvorlauf::~Schriftvorlauf() = default;
