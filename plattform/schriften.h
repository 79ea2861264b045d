#pragma once

#include <memory>

// One step of the program's start on a thread of its own, where Qt takes its fonts from
// fontconfig (Linux); elsewhere (Windows) it does nothing. The object waits for its thread when
// it goes. Should the thread not start, the program goes on without it, and Qt does the same
// work itself when it first needs it.
class Schriftvorlauf
{
public:
    enum Schritt {
        // Reads the system's font configuration while the program goes on with the rest of
        // its start (the application object: the window system's connection and its plugins).
        // Qt reads it with the first text it measures, and then finds it read: alone, that
        // reading is the largest single part of a Qt program's way to its first picture.
        Konfiguration,
        // Fills Qt's font database from that configuration while the program builds its
        // windows; the first font the program itself uses waits for it. Made once the
        // application object exists, and gone before it goes.
        Datenbank,
    };

    explicit Schriftvorlauf(Schritt schritt);
    ~Schriftvorlauf();
    Schriftvorlauf(const Schriftvorlauf &) = delete;
    Schriftvorlauf &operator=(const Schriftvorlauf &) = delete;

private:
    struct Faden;
    std::unique_ptr<Faden> m_faden;
};
