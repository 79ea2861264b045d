// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <memory>

// One step of the program's start on a thread of its own, where Qt takes its fonts from
// fontconfig (Linux); elsewhere (Windows) it does nothing. The object waits for its thread when
// it goes. Should the thread not start, the program goes on without it, and Qt does the same
// work itself when it first needs it.
//
// fontconfig reads its configuration on first use, in whichever thread comes first; two threads
// reading it at once share its parser's state unguarded, and fontconfig can be left corrupt. So
// the steps run one after the other, and nothing else in the program may use fonts while the
// first one runs: the second waits for it, in the calling thread, before it starts.
class Schriftvorlauf
{
public:
    enum Schritt {
        // Reads the system's font configuration while the program goes on with the rest of
        // its start (the application object: the window system's connection and its plugins,
        // none of which uses fonts). Qt reads it with the first text it measures, and then
        // finds it read: alone, that reading is the largest single part of a Qt program's way
        // to its first picture.
        Konfiguration,
        // Fills Qt's font database from that configuration while the program builds its
        // windows; the first font the program itself uses waits for it. Made once the
        // application object exists, right after it, and gone before it goes; given the
        // configuration step, which it waits for.
        Datenbank,
    };

    explicit Schriftvorlauf(Schritt schritt, Schriftvorlauf *vorher = nullptr);
    ~Schriftvorlauf();
    Schriftvorlauf(const Schriftvorlauf &) = delete;
    Schriftvorlauf &operator=(const Schriftvorlauf &) = delete;

private:
    // Waits until this step's thread has ended, if it had one.
    void abwarten();

    struct Faden;
    std::unique_ptr<Faden> m_faden;
};
