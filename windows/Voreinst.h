// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogfenster.h"
#include "oberflaeche.h"

class Bedienung;
class QPushButton;
class Zifferfeld;

// The settings dialog: number range and fall speed. "OK" hands the three values to Bedienung,
// which checks them and writes them into the game state at once, also while a game runs.
class TForm3 : public Dialogfenster
{
    Q_OBJECT
public:
    explicit TForm3(Bedienung &bedienung);

    void Button1Click();

    // The field for `feld` (von, bis or tempo) and the "OK" button.
    Zifferfeld *feld(Feld feld) const;
    QPushButton *ok() const { return m_ok; }

private:
    Bedienung &m_bedienung;
    Zifferfeld *Edit1; // lower bound
    Zifferfeld *Edit2; // upper bound
    Zifferfeld *Edit3; // speed level
    QPushButton *m_ok;
};
