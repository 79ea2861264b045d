// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "zugang.h"

#include "dialogfenster.h"
#include "menuezugang.h"
#include "spielfeldzugang.h"

#include <QAccessibleWidget>

namespace {

// The two dialogs are windows of their own kind for screen readers, which then read out their
// texts when they open.
QAccessibleInterface *dialogzugang(const QString &, QObject *objekt)
{
    if (auto *dialog = qobject_cast<Dialogfenster *>(objekt))
        return new QAccessibleWidget(dialog, QAccessible::Dialog);
    return nullptr;
}

} // namespace

void zugangEinrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(&Spielfeldzugang::fabrik);
        QAccessible::installFactory(&Menueleistenzugang::fabrik);
        QAccessible::installFactory(&dialogzugang);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}
