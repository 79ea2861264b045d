// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fenster.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Decides what a screen reader says while the player's focus stays in the answer field. It
// follows the window operations of the game and the operation chosen. Each new block is said
// once, its task first and in words ("16 plus 18"), as one utterance with what else has come
// together since the last event processing. After the task come its column, the start of a
// game, a missed block with its result and a change of speed, as far as the block's fall leaves
// time to hear them; they are in the state on demand as well. A solved block is told by the
// next task, which follows it at once. The end of a game with its counters and score is always
// said, before anything of a next game. Every text is UTF-8.
class Vorleser
{
public:
    // Where an utterance goes, and who is told that the state on demand (stand(), fallend())
    // changed. Either may be left empty.
    std::function<void(const std::string &text)> sagen;
    std::function<void()> standGeaendert;

    // The operation the player chose (0 "+", 1 "-", 2 "x", 3 ":", 4 mixed), before its game
    // starts; a choice made during a game starts the next one.
    void rechenartGewaehlt(int index);
    // The window operations, as the game calls them (every display set, changed or not).
    void zelleGeschrieben(int spalte, int zeile, std::string_view text);
    void anzeigeGesetzt(Anzeige anzeige, std::string_view text);
    void rechenartFreigegeben(bool frei);
    // The game hands control to the event loop: what has come together is said now.
    void ausgeben();
    // The game has returned: its end is told, with what is still to be said before it.
    void spielBeendet();

    // Screen readers on Linux (Orca) queue every announcement behind what they are still
    // saying, whatever its politeness: at high speeds each task would come later than the last,
    // long after its block has gone. Given a clock (milliseconds, steady), the reader estimates
    // when the voice is free, and a new block's task waits for that instead of joining the
    // queue: while it waits, a newer block takes its place, and a block that is gone is not
    // said at all. The end of a game is never held back.
    void stimmeSchaetzen(std::function<std::int64_t()> uhr);
    // The focus moves to a field: the screen reader cuts off what it was saying and presents
    // the field as it next handles events, its name and role (`feld`, as it says them) and its
    // description, which is the state (stand()) by then.
    void fokusKommt(std::string_view feld);
    // A key press silences the screen reader, which then echoes the key: the voice is free.
    void tasteGedrueckt();

    // What a player asks for on demand ("where am I"): the falling task with its column, the
    // last missed block, the counters, the score and the speed.
    std::string stand() const;
    // The falling task in words with its column, empty while none falls.
    const std::string &fallend() const { return m_fallend; }

    // How long a block falls before the column and the other additions are said after its
    // task, and before all of them are (milliseconds): at the default speech rate the task
    // takes up to 2.5 s, the column 1 s, a missed block with its result 2.5 s.
    static constexpr int zeitFuerSpalte = 4000;
    static constexpr int zeitFuerZusaetze = 7000;

private:
    void ende();
    void sprechen(const std::string &text, std::int64_t jetzt);
    void standMelden();
    int fallzeit(int spalte) const;

    static constexpr int spalten = 4;
    static constexpr int zeilen = 22;

    bool m_laeuft = false;
    std::string m_rechenart;
    std::string m_fallend;
    std::string m_letzteZelle; // the last text drawn into the play field
    std::string m_aufgabe; // the falling task in words
    std::string m_verpasst; // the last block that landed in this game, with its result
    std::string m_richtig = "0";
    std::string m_ungeloest = "0";
    std::string m_punkte = "0";
    std::string m_punkteZuvor; // the score before a game start set it back, until the end is told
    std::string m_tempo;
    std::array<std::array<bool, zeilen>, spalten> m_belegt{}; // cells that show a text

    // What is to be said at the next event processing: the end of the last game (and what
    // came before it), the new block with its column and fall time, and the additions.
    std::vector<std::string> m_vorher;
    std::string m_neu;
    std::string m_neueSpalte;
    int m_neueFallzeit = 0;
    std::vector<std::string> m_zusaetze;
    bool m_geloest = false; // the last block was solved, told only where no task follows

    std::function<std::int64_t()> m_uhr; // set where the voice is estimated
    std::int64_t m_stimmeFrei = 0; // when the voice has presumably said everything it was given
    std::string m_gehalten; // the falling block's utterance, waiting for the voice to be free
    std::string m_fokus; // a field the focus moved to, not yet presented
};
