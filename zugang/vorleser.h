#pragma once

#include "fenster.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Decides what a screen reader says while the player's focus stays in the answer field. It
// follows the window operations of the game and the operation chosen, and tells, each once:
// a game's start with its operation, each new block's task and column, a solved block, a
// landed block with its result, a change of speed, and the end of a game with the counters
// and the score. What comes together between two event processings (a solved block, a change
// of speed, the next task) is said as one utterance, so that no part cuts another off.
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

    // What a player asks for on demand ("where am I"): the falling task with its column, the
    // counters and the score.
    QString stand() const;
    // The falling task with its column, empty while none falls.
    const QString &fallend() const { return m_fallend; }

Q_SIGNALS:
    // One utterance.
    void sagen(const QString &text);
    // The falling task or the counters changed (see stand()).
    void standGeaendert();

private:
    void teil(const QString &text);
    void ende();

    bool m_laeuft = false;
    QString m_rechenart;
    QString m_fallend;
    QString m_letzteZelle; // the last text drawn into the play field
    QString m_richtig = QStringLiteral("0");
    QString m_ungeloest = QStringLiteral("0");
    QString m_punkte = QStringLiteral("0");
    QString m_punkteZuvor; // the score before a game start set it back, until the end is told
    QString m_tempo;
    QStringList m_teile; // what is to be said at the next event processing
};
