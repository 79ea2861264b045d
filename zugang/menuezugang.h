// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>
#include <QHash>

class QAction;

class QMenuBar;

// The menu bar for screen readers. Qt names a command after its caption, and the captions here
// carry blanks for spacing ("    Info    "); this interface names each command by its caption
// without blanks and access-key marker, and lets a screen reader press it.
class Menueleistenzugang : public QAccessibleWidget
{
public:
    explicit Menueleistenzugang(QMenuBar *leiste);
    ~Menueleistenzugang() override;

    static QAccessibleInterface *fabrik(const QString &klasse, QObject *objekt);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *kind) const override;

private:
    QMenuBar *leiste() const;
    mutable QHash<QAction *, QAccessible::Id> m_befehle; // registered on first use
};
