// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// A text of the play field as it is to be heard: a task with its operation in words ("34 - 16"
// becomes "34 minus 16", "12 x 7" "12 mal 7", "54 : 6" "54 geteilt durch 6"), anything else
// (a result, a blank cell) trimmed and otherwise as it is. The numbers stay digits, which
// screen readers speak in the player's language; the symbols do not, since each screen reader
// and speech server reads them by its own punctuation rules, or not at all.
QString gesprochen(const QString &zelle);
