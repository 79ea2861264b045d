// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogfenster.h"

struct Spielzustand;
class Zifferfeld;

// The settings dialog: number range and fall speed. "OK" checks the three values and writes
// them into the game state at once, also while a game runs.
class TForm3 : public Dialogfenster
{
    Q_OBJECT
public:
    explicit TForm3(Spielzustand &zustand);

    void Button1Click();

private:
    Spielzustand &m_zustand;
    Zifferfeld *Edit1; // lower bound
    Zifferfeld *Edit2; // upper bound
    Zifferfeld *Edit3; // speed level
};
