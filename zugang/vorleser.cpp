#include "vorleser.h"

namespace {

const QString rechenarten[] = {
    QStringLiteral("Addition"), QStringLiteral("Subtraktion"), QStringLiteral("Multiplikation"),
    QStringLiteral("Division"), QStringLiteral("Gemischt"),
};

} // namespace

void Vorleser::rechenartGewaehlt(int index)
{
    if (index >= 0 && index < int(std::size(rechenarten)))
        m_rechenart = rechenarten[index];
}

void Vorleser::rechenartFreigegeben(bool frei)
{
    // The game disables the group when it starts a game, and only then.
    if (frei)
        return;
    if (m_laeuft)
        ende(); // the next game follows at once (chosen during the last one)
    m_laeuft = true;
    m_punkteZuvor.clear();
    m_tempo.clear();
    teil(QStringLiteral("Neues Spiel: ") + m_rechenart);
}

void Vorleser::zelleGeschrieben(int spalte, int zeile, const QString &text)
{
    const QString zelle = text.trimmed();
    if (zelle.isEmpty())
        return;
    m_letzteZelle = zelle;
    // Only a new block is drawn into the top row; results land further down.
    if (zeile == 0 && m_laeuft) {
        m_fallend = zelle + QStringLiteral(", Spalte %1").arg(spalte + 1);
        teil(m_fallend);
        Q_EMIT standGeaendert();
    }
}

void Vorleser::anzeigeGesetzt(Anzeige anzeige, const QString &text)
{
    const QString wert = text.trimmed();
    const QLatin1String null("0");
    switch (anzeige) {
    case Anzeige::richtig:
    case Anzeige::ungeloest: {
        QString &zaehler = anzeige == Anzeige::richtig ? m_richtig : m_ungeloest;
        if (wert == zaehler)
            return;
        if (wert == null) {
            // Only a game start sets a counter back to 0. Still running, the last game ends
            // here: the next one was chosen during it and starts at once.
            if (m_laeuft)
                ende();
        } else {
            // A counter that goes up tells how the falling block ended.
            m_fallend.clear();
            teil(anzeige == Anzeige::richtig ? QStringLiteral("gelöst")
                                             : QStringLiteral("gelandet: ") + m_letzteZelle);
        }
        zaehler = wert;
        break;
    }
    case Anzeige::tempo:
        // Set before every block: the first time in a game it is the start level.
        if (!m_tempo.isEmpty() && wert != m_tempo && m_laeuft)
            teil(QStringLiteral("Geschwindigkeit ") + wert);
        m_tempo = wert;
        return;
    case Anzeige::punkte:
        if (wert == m_punkte)
            return;
        // A game start sets the score back before the counters: the last game's score is
        // kept for its end until a counter tells that a new game starts.
        m_punkteZuvor = wert == null ? m_punkte : QString();
        m_punkte = wert;
        break;
    case Anzeige::zahlbereich:
        return;
    }
    Q_EMIT standGeaendert();
}

void Vorleser::spielBeendet()
{
    ende();
    ausgeben();
}

void Vorleser::ende()
{
    if (!m_laeuft)
        return;
    m_laeuft = false;
    m_fallend.clear();
    teil(QStringLiteral("Spiel beendet. richtig: %1, ungelöst: %2, Punkte: %3")
             .arg(m_richtig, m_ungeloest, m_punkteZuvor.isEmpty() ? m_punkte : m_punkteZuvor));
    m_punkteZuvor.clear();
    Q_EMIT standGeaendert();
}

void Vorleser::teil(const QString &text)
{
    m_teile.append(text);
}

void Vorleser::ausgeben()
{
    if (m_teile.isEmpty())
        return;
    const QString text = m_teile.join(QStringLiteral(". "));
    m_teile.clear();
    Q_EMIT sagen(text);
}

QString Vorleser::stand() const
{
    const QString zaehler = QStringLiteral("richtig: %1, ungelöst: %2, Punkte: %3")
                                .arg(m_richtig, m_ungeloest, m_punkte);
    if (m_fallend.isEmpty())
        return zaehler;
    return QStringLiteral("Aufgabe: ") + m_fallend + QStringLiteral(". ") + zaehler;
}
