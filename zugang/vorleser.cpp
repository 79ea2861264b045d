// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vorleser.h"

#include "sprechweise.h"
#include "zustand.h"

#include <algorithm>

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
    m_verpasst.clear();
    m_zusaetze.append(QStringLiteral("Neues Spiel, ") + m_rechenart);
}

void Vorleser::zelleGeschrieben(int spalte, int zeile, const QString &text)
{
    if (spalte < 0 || spalte >= spalten || zeile < 0 || zeile >= zeilen)
        return;
    const QString zelle = text.trimmed();
    m_belegt[std::size_t(spalte)][std::size_t(zeile)] = !zelle.isEmpty();
    if (zelle.isEmpty())
        return;
    m_letzteZelle = zelle;
    // Only a new block is drawn into the top row; results land further down.
    if (zeile == 0 && m_laeuft) {
        m_aufgabe = gesprochen(zelle);
        m_neu = m_aufgabe;
        m_neueSpalte = QStringLiteral("Spalte %1").arg(spalte + 1);
        m_neueFallzeit = fallzeit(spalte);
        m_fallend = m_aufgabe + QStringLiteral(", ") + m_neueSpalte;
        Q_EMIT standGeaendert();
    }
}

int Vorleser::fallzeit(int spalte) const
{
    // The block falls through the free rows below the top one, one step pause each; the pause
    // follows from the speed shown (as the game sets it) and is 500 ms at the default speed.
    int frei = 1;
    while (frei < zeilen && !m_belegt[std::size_t(spalte)][std::size_t(frei)])
        ++frei;
    bool gelesen = false;
    const int tempo = m_tempo.toInt(&gelesen);
    const int pause = pauseFuerTempo(gelesen && tempo >= 1 && tempo <= 10 ? tempo : 5);
    return frei * pause;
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
        } else if (anzeige == Anzeige::richtig) {
            // A counter that goes up tells how the falling block ended.
            m_fallend.clear();
            m_geloest = true;
        } else {
            m_fallend.clear();
            m_verpasst = m_aufgabe + QStringLiteral(" gleich ") + m_letzteZelle;
            m_zusaetze.append(QStringLiteral("Verpasst, ") + m_verpasst);
        }
        zaehler = wert;
        break;
    }
    case Anzeige::tempo:
        // Set before every block: the first time in a game it is the start level.
        if (!m_tempo.isEmpty() && wert != m_tempo && m_laeuft)
            m_zusaetze.append(QStringLiteral("Geschwindigkeit ") + wert);
        if (wert == m_tempo)
            return;
        m_tempo = wert;
        break;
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
    // What is still to be said of the ended game goes before its end.
    if (m_geloest)
        m_vorher.append(QStringLiteral("Gelöst"));
    m_geloest = false;
    m_vorher.append(m_zusaetze);
    m_zusaetze.clear();
    m_vorher.append(
        QStringLiteral("Spiel beendet. richtig %1, ungelöst %2, Punkte %3")
            .arg(m_richtig, m_ungeloest, m_punkteZuvor.isEmpty() ? m_punkte : m_punkteZuvor));
    m_punkteZuvor.clear();
    Q_EMIT standGeaendert();
}

void Vorleser::stimmeSchaetzen(std::function<qint64()> uhr)
{
    m_uhr = std::move(uhr);
}

void Vorleser::fokusKommt(const QString &feld)
{
    if (m_uhr)
        m_fokus = feld;
}

void Vorleser::tasteGedrueckt()
{
    // What comes next is queued behind only the echo of the key, a short word.
    if (m_uhr)
        m_stimmeFrei = m_uhr();
}

void Vorleser::sprechen(const QString &text, qint64 jetzt)
{
    // Said behind whatever the voice still has to say.
    m_stimmeFrei = std::max(m_stimmeFrei, jetzt) + sprechdauer(text);
    Q_EMIT sagen(text);
}

void Vorleser::ausgeben()
{
    QStringList vorher = std::move(m_vorher);
    QString block;
    QStringList sonst;
    if (!m_neu.isEmpty()) {
        // The task first; then, as far as the fall leaves time, its column and the additions.
        // (A solved block needs no words: its successor follows at once.)
        block = m_neu;
        if (m_neueFallzeit >= zeitFuerSpalte)
            block += QStringLiteral(", ") + m_neueSpalte;
        if (m_neueFallzeit >= zeitFuerZusaetze && !m_zusaetze.isEmpty())
            block += QStringLiteral(". ") + m_zusaetze.join(QStringLiteral(". "));
    } else {
        if (m_geloest)
            sonst.append(QStringLiteral("Gelöst"));
        sonst.append(m_zusaetze);
    }
    m_vorher.clear();
    m_neu.clear();
    m_zusaetze.clear();
    m_geloest = false;

    if (!m_uhr) {
        QStringList teile = vorher;
        if (!block.isEmpty())
            teile.append(block);
        teile.append(sonst);
        if (!teile.isEmpty())
            Q_EMIT sagen(teile.join(QStringLiteral(". ")));
        return;
    }

    const qint64 jetzt = m_uhr();
    if (!m_fokus.isEmpty()) {
        m_stimmeFrei = jetzt + sprechdauer(m_fokus + QStringLiteral(". ") + stand());
        m_fokus.clear();
    }
    if (!vorher.isEmpty()) {
        // The end of a game; whatever was held belonged to it.
        m_gehalten.clear();
        sprechen(vorher.join(QStringLiteral(". ")), jetzt);
    }
    if (!block.isEmpty()) {
        m_gehalten = block;
    } else if (!sonst.isEmpty() && m_gehalten.isEmpty() && jetzt >= m_stimmeFrei) {
        // Without a new task only while the voice is free: it is in the state on demand too.
        sprechen(sonst.join(QStringLiteral(". ")), jetzt);
    }
    if (m_gehalten.isEmpty())
        return;
    if (m_fallend.isEmpty()) {
        m_gehalten.clear(); // its block has gone: solved, landed or the game ended
    } else if (jetzt >= m_stimmeFrei) {
        sprechen(m_gehalten, jetzt);
        m_gehalten.clear();
    }
}

QString Vorleser::stand() const
{
    QStringList teile;
    if (!m_fallend.isEmpty())
        teile.append(QStringLiteral("Aufgabe ") + m_fallend);
    if (!m_verpasst.isEmpty())
        teile.append(QStringLiteral("Zuletzt verpasst, ") + m_verpasst);
    // The counters while there are any: at a game start, the screen reader reads this state
    // as the answer field gets the focus, before anything else can be heard.
    QStringList zahlen;
    if (m_richtig != QLatin1String("0") || m_ungeloest != QLatin1String("0") ||
        m_punkte != QLatin1String("0") || m_fallend.isEmpty()) {
        zahlen.append(QStringLiteral("richtig %1, ungelöst %2, Punkte %3")
                          .arg(m_richtig, m_ungeloest, m_punkte));
    }
    if (!m_tempo.isEmpty())
        zahlen.append(QStringLiteral("Geschwindigkeit ") + m_tempo);
    if (!zahlen.isEmpty())
        teile.append(zahlen.join(QStringLiteral(", ")));
    return teile.join(QStringLiteral(". "));
}
