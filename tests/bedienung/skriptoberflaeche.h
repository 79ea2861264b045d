// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "bedienung.h"
#include "oberflaeche.h"
#include "zustand.h"

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// A scripted front end. It records what the program does to its windows, and its event
// processing plays the player's part: each scripted step waits until its condition holds at an
// event processing, then acts once; steps run in order. While a box is shown, `beiBox` acts for
// the player before the box is closed.
class SkriptOberflaeche : public Oberflaeche
{
public:
    using Bedingung = std::function<bool()>;
    using Handlung = std::function<void()>;

    std::deque<std::pair<Bedingung, Handlung>> skript;
    std::function<void(const Box &)> beiBox;
    Bedienung *bedienung = nullptr; // the player reports the focus to it, as a front end does

    // The recorded windows.
    std::array<std::array<std::string, 22>, 4> zellen{};
    std::map<Anzeige, std::string> anzeigen;
    std::map<Feld, std::string> felder{
        {Feld::loesung, "0"}, {Feld::von, "10"}, {Feld::bis, "40"}, {Feld::tempo, "5"}};
    std::optional<Bedienelement> fokus;
    std::set<Dialog> offen;
    std::vector<Box> boxen;
    bool rechenartFrei = true;
    int pausen = 0;
    int verarbeitungen = 0;
    int beendet = 0; // how often the program was ended
    std::vector<std::string> gesagt;
    std::string stand;
    // Every operation after the program was ended, which must be none.
    std::vector<std::string> nachDemEnde;

    void zelleSchreiben(int spalte, int zeile, std::string_view text) override
    {
        notieren("zelleSchreiben");
        zellen.at(std::size_t(spalte)).at(std::size_t(zeile)) = text;
    }
    void feldfarbeSetzen(Farbe) override { notieren("feldfarbeSetzen"); }
    void anzeigeSetzen(Anzeige anzeige, std::string_view text) override
    {
        notieren("anzeigeSetzen");
        anzeigen[anzeige] = text;
    }
    std::string feldLesen(Feld feld) override
    {
        notieren("feldLesen");
        return felder.at(feld);
    }
    void feldSetzen(Feld feld, std::string_view text) override
    {
        notieren("feldSetzen");
        felder[feld] = text;
    }
    void rechenartAbwaehlen() override { notieren("rechenartAbwaehlen"); }
    void rechenartFreigeben(bool frei) override
    {
        notieren("rechenartFreigeben");
        rechenartFrei = frei;
    }
    void fokussieren(Bedienelement element) override
    {
        notieren("fokussieren");
        fokus = element;
        if (bedienung)
            bedienung->fokusErhalten(element);
    }
    bool hatFokus(Bedienelement element) override { return fokus == element; }
    void dialogZeigen(Dialog dialog) override
    {
        notieren("dialogZeigen");
        offen.insert(dialog);
    }
    void dialogSchliessen(Dialog dialog) override
    {
        notieren("dialogSchliessen");
        offen.erase(dialog);
    }
    void boxZeigen(const Box &box) override
    {
        notieren("boxZeigen");
        boxen.push_back(box);
        if (beiBox)
            beiBox(box);
    }
    void ereignisseVerarbeiten() override
    {
        notieren("ereignisseVerarbeiten");
        ++verarbeitungen;
        while (!skript.empty() && skript.front().first()) {
            const Handlung handlung = std::move(skript.front().second);
            skript.pop_front();
            handlung();
        }
    }
    void pausieren(int) override
    {
        notieren("pausieren");
        ++pausen;
    }
    void programmBeenden() override { ++beendet; }
    void sagen(std::string_view text) override { gesagt.emplace_back(text); }
    void standSetzen(std::string_view text, std::string_view) override { stand = text; }

    // The player moves the focus (a click, Tab).
    void fokusGeben(Bedienelement element) { fokussieren(element); }

private:
    void notieren(const char *operation)
    {
        if (beendet > 0)
            nachDemEnde.emplace_back(operation);
    }
};

// One run of the program with the scripted front end.
struct Programmlauf
{
    Spielzustand zustand;
    SkriptOberflaeche oberflaeche;
    Bedienung bedienung{zustand, oberflaeche, "/usr/games/zifferfall"};

    Programmlauf()
    {
        oberflaeche.bedienung = &bedienung;
        bedienung.start();
    }

    // Fast settings, as applied in the settings dialog: speed 10.
    void schnell()
    {
        zustand.zahlvon = 10;
        zustand.zahlbis = 40;
        zustand.tempo = 10;
        zustand.schrittpause = pauseFuerTempo(10);
        zustand.voreingestellt = 1;
    }

    // A step that acts once the falling block is shown in the row (and its cell drawn).
    void inZeile(int zeile, SkriptOberflaeche::Handlung handlung)
    {
        oberflaeche.skript.emplace_back([this, zeile] { return zustand.zeile == zeile; },
                                        std::move(handlung));
    }
};
