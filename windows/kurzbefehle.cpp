// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "kurzbefehle.h"

#include <QKeyEvent>

Kurzbefehle::Kurzbefehle(QList<QKeySequence> folgen, QObject *eltern)
    : QObject(eltern)
    , m_folgen(std::move(folgen))
{ }

bool Kurzbefehle::eventFilter(QObject *ziel, QEvent *event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        const auto *taste = static_cast<QKeyEvent *>(event);
        if (m_folgen.contains(QKeySequence(taste->keyCombination()))) {
            event->ignore(); // not overridden: the shortcut map runs the menu command
            return true;
        }
    }
    return QObject::eventFilter(ziel, event);
}
