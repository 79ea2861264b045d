// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogfenster.h"

class Bedienung;
class QPushButton;

// The info dialog: the program's name and version, and how it was made.
class TForm2 : public Dialogfenster
{
    Q_OBJECT
public:
    explicit TForm2(Bedienung &bedienung);

    void Button1Click();
    QPushButton *ok() const { return m_ok; }

private:
    Bedienung &m_bedienung;
    QPushButton *m_ok;
};
