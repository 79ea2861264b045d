#pragma once

#include <memory>

// Two steps of the program's start that run on threads of their own where Qt takes its fonts
// from fontconfig (Linux); elsewhere (Windows) they do nothing. Each object waits for its
// thread when it goes. Should a thread not start, the program goes on without it, and Qt does
// the same work itself when it first needs it.

// Reads the system's font configuration while the program goes on with the rest of its start
// (the application object: the window system's connection and its plugins). Qt reads that
// configuration with the first text it measures, and then finds it read: alone, that reading
// is the largest single part of a Qt program's way to its first picture.
class Schriftvorlauf
{
public:
    Schriftvorlauf();
    ~Schriftvorlauf();
    Schriftvorlauf(const Schriftvorlauf &) = delete;
    Schriftvorlauf &operator=(const Schriftvorlauf &) = delete;

    struct Faden;

private:
    std::unique_ptr<Faden> m_faden;
};

// Fills Qt's font database from that configuration while the program builds its windows; the
// first font the program itself uses waits for it. Made once the application object exists,
// and gone before it goes.
class Schriftdatenbankvorlauf
{
public:
    Schriftdatenbankvorlauf();
    ~Schriftdatenbankvorlauf();
    Schriftdatenbankvorlauf(const Schriftdatenbankvorlauf &) = delete;
    Schriftdatenbankvorlauf &operator=(const Schriftdatenbankvorlauf &) = delete;

private:
    std::unique_ptr<Schriftvorlauf::Faden> m_faden;
};
