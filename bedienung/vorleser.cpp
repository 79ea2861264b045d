// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "vorleser.h"

#include "sprechweise.h"
#include "zustand.h"

#include <algorithm>
#include <charconv>
#include <iterator>

namespace {

const char *const rechenarten[] = {
    "Addition", "Subtraktion", "Multiplikation", "Division", "Gemischt",
};

std::string verbunden(const std::vector<std::string> &teile, std::string_view zwischen)
{
    std::string text;
    for (std::size_t i = 0; i < teile.size(); ++i) {
        if (i > 0)
            text += zwischen;
        text += teile[i];
    }
    return text;
}

void anhaengen(std::vector<std::string> &ziel, const std::vector<std::string> &teile)
{
    ziel.insert(ziel.end(), teile.begin(), teile.end());
}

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
    m_zusaetze.push_back("Neues Spiel, " + m_rechenart);
}

void Vorleser::standMelden()
{
    if (standGeaendert)
        standGeaendert();
}

void Vorleser::zelleGeschrieben(int spalte, int zeile, std::string_view text)
{
    if (spalte < 0 || spalte >= spalten || zeile < 0 || zeile >= zeilen)
        return;
    const std::string_view zelle = getrimmt(text);
    m_belegt[std::size_t(spalte)][std::size_t(zeile)] = !zelle.empty();
    if (zelle.empty())
        return;
    m_letzteZelle = zelle;
    // Only a new block is drawn into the top row; results land further down.
    if (zeile == 0 && m_laeuft) {
        m_aufgabe = gesprochen(zelle);
        m_neu = m_aufgabe;
        m_neueSpalte = "Spalte " + std::to_string(spalte + 1);
        m_neueFallzeit = fallzeit(spalte);
        m_fallend = m_aufgabe + ", " + m_neueSpalte;
        standMelden();
    }
}

int Vorleser::fallzeit(int spalte) const
{
    // The block falls through the free rows below the top one, one step pause each; the pause
    // follows from the speed shown (as the game sets it) and is 500 ms at the default speed.
    int frei = 1;
    while (frei < zeilen && !m_belegt[std::size_t(spalte)][std::size_t(frei)])
        ++frei;
    int tempo = 0;
    const char *ende = m_tempo.data() + m_tempo.size();
    const auto [stelle, fehler] = std::from_chars(m_tempo.data(), ende, tempo);
    const bool gelesen = !m_tempo.empty() && fehler == std::errc() && stelle == ende;
    const int pause = pauseFuerTempo(gelesen && tempo >= 1 && tempo <= 10 ? tempo : 5);
    return frei * pause;
}

void Vorleser::anzeigeGesetzt(Anzeige anzeige, std::string_view text)
{
    const std::string_view wert = getrimmt(text);
    const std::string_view null = "0";
    switch (anzeige) {
    case Anzeige::richtig:
    case Anzeige::ungeloest: {
        std::string &zaehler = anzeige == Anzeige::richtig ? m_richtig : m_ungeloest;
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
            m_verpasst = m_aufgabe + " gleich " + m_letzteZelle;
            m_zusaetze.push_back("Verpasst, " + m_verpasst);
        }
        zaehler = wert;
        break;
    }
    case Anzeige::tempo:
        // Set before every block: the first time in a game it is the start level.
        if (!m_tempo.empty() && wert != m_tempo && m_laeuft) {
            // The game may adapt the speed again before anything is said (after a stop, the
            // last block's adaptation repeats): a change not said yet is no longer the speed.
            std::erase_if(m_zusaetze, [](const std::string &zusatz) {
                return zusatz.starts_with("Geschwindigkeit ");
            });
            m_zusaetze.push_back("Geschwindigkeit " + std::string(wert));
        }
        if (wert == m_tempo)
            return;
        m_tempo = wert;
        break;
    case Anzeige::punkte:
        if (wert == m_punkte)
            return;
        // A game start sets the score back before the counters: the last game's score is
        // kept for its end until a counter tells that a new game starts.
        m_punkteZuvor = wert == null ? m_punkte : std::string();
        m_punkte = wert;
        break;
    case Anzeige::zahlbereich:
        return;
    }
    standMelden();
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
        m_vorher.push_back("Gelöst");
    m_geloest = false;
    anhaengen(m_vorher, m_zusaetze);
    m_zusaetze.clear();
    m_vorher.push_back("Spiel beendet. richtig " + m_richtig + ", ungelöst " + m_ungeloest +
                       ", Punkte " + (m_punkteZuvor.empty() ? m_punkte : m_punkteZuvor));
    m_punkteZuvor.clear();
    standMelden();
}

void Vorleser::stimmeSchaetzen(std::function<std::int64_t()> uhr)
{
    m_uhr = std::move(uhr);
}

void Vorleser::fokusKommt(std::string_view feld)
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

void Vorleser::sprechen(const std::string &text, std::int64_t jetzt)
{
    // Said behind whatever the voice still has to say.
    m_stimmeFrei = std::max(m_stimmeFrei, jetzt) + sprechdauer(text);
    if (sagen)
        sagen(text);
}

void Vorleser::ausgeben()
{
    const std::vector<std::string> vorher = std::move(m_vorher);
    std::string block;
    std::vector<std::string> sonst;
    if (!m_neu.empty()) {
        // The task first; then, as far as the fall leaves time, its column and the additions.
        // (A solved block needs no words: its successor follows at once.)
        block = m_neu;
        if (m_neueFallzeit >= zeitFuerSpalte)
            block += ", " + m_neueSpalte;
        if (m_neueFallzeit >= zeitFuerZusaetze && !m_zusaetze.empty())
            block += ". " + verbunden(m_zusaetze, ". ");
    } else {
        if (m_geloest)
            sonst.push_back("Gelöst");
        anhaengen(sonst, m_zusaetze);
    }
    m_vorher.clear();
    m_neu.clear();
    m_zusaetze.clear();
    m_geloest = false;

    if (!m_uhr) {
        std::vector<std::string> teile = vorher;
        if (!block.empty())
            teile.push_back(block);
        anhaengen(teile, sonst);
        if (!teile.empty() && sagen)
            sagen(verbunden(teile, ". "));
        return;
    }

    const std::int64_t jetzt = m_uhr();
    if (!m_fokus.empty()) {
        m_stimmeFrei = jetzt + sprechdauer(m_fokus + ". " + stand());
        m_fokus.clear();
    }
    if (!vorher.empty()) {
        // The end of a game; whatever was held belonged to it.
        m_gehalten.clear();
        sprechen(verbunden(vorher, ". "), jetzt);
    }
    if (!block.empty()) {
        m_gehalten = block;
    } else if (!sonst.empty() && m_gehalten.empty() && jetzt >= m_stimmeFrei) {
        // Without a new task only while the voice is free: it is in the state on demand too.
        sprechen(verbunden(sonst, ". "), jetzt);
    }
    if (m_gehalten.empty())
        return;
    if (m_fallend.empty()) {
        m_gehalten.clear(); // its block has gone: solved, landed or the game ended
    } else if (jetzt >= m_stimmeFrei) {
        sprechen(m_gehalten, jetzt);
        m_gehalten.clear();
    }
}

std::string Vorleser::stand() const
{
    std::vector<std::string> teile;
    if (!m_fallend.empty())
        teile.push_back("Aufgabe " + m_fallend);
    if (!m_verpasst.empty())
        teile.push_back("Zuletzt verpasst, " + m_verpasst);
    // The counters while there are any: at a game start, the screen reader reads this state
    // as the answer field gets the focus, before anything else can be heard.
    std::vector<std::string> zahlen;
    if (m_richtig != "0" || m_ungeloest != "0" || m_punkte != "0" || m_fallend.empty()) {
        zahlen.push_back("richtig " + m_richtig + ", ungelöst " + m_ungeloest + ", Punkte " +
                         m_punkte);
    }
    if (!m_tempo.empty())
        zahlen.push_back("Geschwindigkeit " + m_tempo);
    if (!zahlen.empty())
        teile.push_back(verbunden(zahlen, ", "));
    return verbunden(teile, ". ");
}
