// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fenster.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

// Decides what a screen reader says while the player's focus stays in the answer field. It
// follows the window operations of the game and the operation chosen. Each new block is said
// once, its task first and in words ("16 plus 18"), as one utterance with what else has come
// together since the last event processing. After the task come its column, the start of a
// game, a missed block with its result and a change of speed, as far as the block's fall leaves
// time to hear them; they are in the state on demand as well. A solved block is told by the
// next task, which follows it at once. The end of a game with its counters and score is always
// said, before anything of a next game.
class Vorleser : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // The operation the player chose (0 "+", 1 "-", 2 "x", 3 ":", 4 mixed), before its game
    // starts; a choice made during a game starts the next one.
    void rechenartGewaehlt(int index);
    // The window operations, as the game calls them (every display set, changed or not).
    void zelleGeschrieben(int spalte, int zeile, const QString &text);
    void anzeigeGesetzt(Anzeige anzeige, const QString &text);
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
    void stimmeSchaetzen(std::function<qint64()> uhr);
    // The focus moves to a field: the screen reader cuts off what it was saying and presents
    // the field as it next handles events, its name and role (`feld`, as it says them) and its
    // description, which is the state (stand()) by then.
    void fokusKommt(const QString &feld);
    // A key press silences the screen reader, which then echoes the key: the voice is free.
    void tasteGedrueckt();

    // What a player asks for on demand ("where am I"): the falling task with its column, the
    // last missed block, the counters, the score and the speed.
    QString stand() const;
    // The falling task in words with its column, empty while none falls.
    const QString &fallend() const { return m_fallend; }

    // How long a block falls before the column and the other additions are said after its
    // task, and before all of them are (milliseconds): at the default speech rate the task
    // takes up to 2.5 s, the column 1 s, a missed block with its result 2.5 s.
    static constexpr int zeitFuerSpalte = 4000;
    static constexpr int zeitFuerZusaetze = 7000;

Q_SIGNALS:
    // One utterance.
    void sagen(const QString &text);
    // The falling task or the counters changed (see stand()).
    void standGeaendert();

private:
    void ende();
    void sprechen(const QString &text, qint64 jetzt);
    int fallzeit(int spalte) const;

    static constexpr int spalten = 4;
    static constexpr int zeilen = 22;

    bool m_laeuft = false;
    QString m_rechenart;
    QString m_fallend;
    QString m_letzteZelle; // the last text drawn into the play field
    QString m_aufgabe; // the falling task in words
    QString m_verpasst; // the last block that landed in this game, with its result
    QString m_richtig = QStringLiteral("0");
    QString m_ungeloest = QStringLiteral("0");
    QString m_punkte = QStringLiteral("0");
    QString m_punkteZuvor; // the score before a game start set it back, until the end is told
    QString m_tempo;
    std::array<std::array<bool, zeilen>, spalten> m_belegt{}; // cells that show a text

    // What is to be said at the next event processing: the end of the last game (and what
    // came before it), the new block with its column and fall time, and the additions.
    QStringList m_vorher;
    QString m_neu;
    QString m_neueSpalte;
    int m_neueFallzeit = 0;
    QStringList m_zusaetze;
    bool m_geloest = false; // the last block was solved, told only where no task follows

    std::function<qint64()> m_uhr; // set where the voice is estimated
    qint64 m_stimmeFrei = 0; // when the voice has presumably said everything it was given
    QString m_gehalten; // the falling block's utterance, waiting for the voice to be free
    QString m_fokus; // a field the focus moved to, not yet presented
};
