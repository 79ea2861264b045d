// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Reports an error that ended an event handler, the way the program reports every failure: a
// modal box with a stop icon and one "OK" button. The text is the message, with a period added
// when the message does not already end in one or in a character that sorts below it; the
// caption is the program's file name, without directory and extension, in lower case after
// its first character. Returns when the player has closed the box.
void fehlerMelden(const QString &meldung);

QString fehlertext(const QString &meldung);
QString fehlertitel();
