#pragma once

#include <memory>

// Reads the system's font configuration on a thread of its own, while the program goes on
// with the rest of its start (the application object: the window system's connection and its
// plugins). Qt reads that configuration with the first text it measures, and then finds it
// read: on Linux that reading is the largest single part of the way to the first picture.
// Where Qt takes its fonts from elsewhere (Windows), it does nothing. Ending, it waits for the
// thread.
class Schriftvorlauf
{
public:
    Schriftvorlauf();
    ~Schriftvorlauf();
    Schriftvorlauf(const Schriftvorlauf &) = delete;
    Schriftvorlauf &operator=(const Schriftvorlauf &) = delete;

    // Once the application object exists: fills Qt's font database from that configuration on
    // a thread of its own, while the program goes on to build its windows.
    void anwendungSteht();

private:
    struct Faden;
    std::unique_ptr<Faden> m_faden;
};
