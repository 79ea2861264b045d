// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fenster.h"
#include "oberflaeche.h"
#include "spiel.h"
#include "vorleser.h"
#include "zustand.h"

#include <array>
#include <string>
#include <string_view>

class Fehler;

// What the program's windows do when the player acts, whatever draws them: the handlers of the
// main window, the settings dialog and the info dialog, the modal boxes, the close request
// during a game, the error report and the focus rules, and what a screen reader is told. A
// front end draws, takes the player's input, calls the handler that belongs to it and carries
// out the operations of Oberflaeche; it decides nothing of its own.
//
// The game runs inside rechenartGewaehlt and reaches the front end through this class, which
// tells the Vorleser what the game draws.
class Bedienung : private Fensteroperationen
{
public:
    // The file the program runs from names the error boxes.
    Bedienung(Spielzustand &zustand, Oberflaeche &oberflaeche, std::string programmdatei);

    // The windows are built: the play field has the focus.
    void start();

    // The main window. The player chose operation `index` (0 "+", 1 "-", 2 "x", 3 ":", 4
    // mixed): plays the game to its end, or, during a game, has its game follow it.
    void rechenartGewaehlt(int index);
    // "Stop".
    void stopp();
    // The menu's commands ("Voreinstellung", "Info", "Ende") and their shortcuts; none does
    // anything while a modal box is shown. "Ende" ends the program at once, also mid-game.
    void voreinstellung();
    void inforoutine();
    void ende();
    // The main window's close box. Returns whether the window closes now: with no game running
    // the program ends; during a game the request is noted, the game plays on to its end and
    // then the program ends.
    bool schliessen();
    // A key was pressed in the answer field (it silences a screen reader).
    void tasteGedrueckt();

    // The settings dialog's "OK": the three fields converted and checked, and applied at once,
    // also while a game runs.
    void voreinstellungOk();
    // The info dialog's "OK".
    void infoOk();

    // The front end tells where the focus went, so that a dialog shown again has it where the
    // player left it.
    void fokusErhalten(Bedienelement element);

    bool boxOffen() const { return m_boxen > 0; }
    bool programmBeendet() const { return m_programmende; }
    const Spiel &spiel() const { return m_spiel; }
    Vorleser &vorleser() { return m_vorleser; }

private:
    // Fensteroperationen, for the game.
    void zelleSchreiben(int spalte, int zeile, std::string_view text) override;
    void feldfarbeSetzen(Farbe farbe) override;
    void anzeigeSetzen(Anzeige anzeige, std::string_view text) override;
    std::string eingabeLesen() override;
    void eingabeLeeren() override;
    void eingabeFokussieren() override;
    void rechenartAbwaehlen() override;
    void rechenartFreigeben(bool frei) override;
    bool ereignisseVerarbeiten() override;
    void pausieren(int millisekunden) override;

    void dialogZeigen(Dialog dialog);
    void boxZeigen(const Box &box);
    void fehlerMelden(std::string_view meldung);
    void beenden();

    Spielzustand &m_z;
    Oberflaeche &m_o;
    std::string m_programmdatei;
    Spiel m_spiel;
    Vorleser m_vorleser;

    int m_boxen = 0; // modal boxes shown now (one inside another is possible)
    bool m_programmende = false;
    bool m_schliessenAngefordert = false; // the close box was pressed during a game
    // The control of each dialog that has the focus when it is shown: its first one, later the
    // one focused last.
    std::array<Bedienelement, 2> m_dialogfokus{Bedienelement::von, Bedienelement::infoOk};
};
