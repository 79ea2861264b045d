// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <QList>
#include <QObject>

// Gives the menu's shortcuts precedence over the focused control in every window. Edit fields
// claim some of these keys for themselves (Ctrl+V pastes; with X11 key bindings Ctrl+E moves
// to the end of the line), which would win even over application-wide shortcuts. Installed on
// the application, this filter withholds the shortcut-override request for exactly these
// sequences from the focused widget, so the menu command runs and the field sees nothing.
class Kurzbefehle : public QObject
{
    Q_OBJECT
public:
    Kurzbefehle(QList<QKeySequence> folgen, QObject *eltern);

protected:
    bool eventFilter(QObject *ziel, QEvent *event) override;

private:
    QList<QKeySequence> m_folgen;
};
