// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fenster.h"

#include <string>
#include <string_view>

// The edit fields: the main window's answer field and the settings dialog's three.
enum class Feld {
    loesung, // "Lösung", the answer field
    von, // lower bound
    bis, // upper bound
    tempo, // speed level
};

// The two dialogs, neither of them modal.
enum class Dialog {
    voreinstellung, // "Voreinstellung", the settings
    info,
};

// What can take the input focus.
enum class Bedienelement {
    loesung,
    stop,
    spielfeld,
    von,
    bis,
    tempo,
    voreinstellungOk,
    infoOk,
};

// A modal box with one "OK" button: while it is shown the program waits in it, a falling block
// stands still and the menu's shortcuts do nothing.
struct Box
{
    enum class Art {
        falscheWerte, // the settings were rejected (information icon)
        fehler, // an error ended what the player did (stop icon)
    };
    Art art;
    std::string titel;
    std::string text;
};

// What a front end does for the program, below its drawing and its input: the game's window
// operations, and these few more. A Qt window implements it, and so can a web page or a test.
// Every text is UTF-8.
class Oberflaeche
{
public:
    virtual ~Oberflaeche() = default;

    // The play field and the displays.
    virtual void zelleSchreiben(int spalte, int zeile, std::string_view text) = 0;
    virtual void feldfarbeSetzen(Farbe farbe) = 0;
    virtual void anzeigeSetzen(Anzeige anzeige, std::string_view text) = 0;

    virtual std::string feldLesen(Feld feld) = 0;
    virtual void feldSetzen(Feld feld, std::string_view text) = 0;

    // The operation group: no item selected, and enabled or not. Neither counts as the player
    // choosing an operation.
    virtual void rechenartAbwaehlen() = 0;
    virtual void rechenartFreigeben(bool frei) = 0;

    // Gives the control the focus within its window (an edit field then has its whole text
    // selected); a window not active yet gives it that control once it becomes active.
    virtual void fokussieren(Bedienelement element) = 0;
    virtual bool hatFokus(Bedienelement element) = 0;

    // Shows the dialog where it was last (centred the first time) and brings it to the front
    // with its window active; shown already, it only comes to the front.
    virtual void dialogZeigen(Dialog dialog) = 0;
    // Hides it; it keeps its fields and its place.
    virtual void dialogSchliessen(Dialog dialog) = 0;

    // Shows the box and returns when the player has closed it.
    virtual void boxZeigen(const Box &box) = 0;

    // Handles every event already queued, then returns.
    virtual void ereignisseVerarbeiten() = 0;
    // Pauses for the given milliseconds; input made meanwhile waits for the next event
    // processing.
    virtual void pausieren(int millisekunden) = 0;
    // Ends the program with exit code 0 as soon as control returns to the event loop.
    virtual void programmBeenden() = 0;

    // The screen reader: an utterance, said now; and the state read on demand ("where am I")
    // with the falling task and its column, which are read when asked for and never said on
    // their own.
    virtual void sagen(std::string_view text) = 0;
    virtual void standSetzen(std::string_view stand, std::string_view fallend) = 0;
};
