// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "dialogfenster.h"

// The info dialog: the program's name and version, and how it was made.
class TForm2 : public Dialogfenster
{
    Q_OBJECT
public:
    TForm2();

    void Button1Click();
};
