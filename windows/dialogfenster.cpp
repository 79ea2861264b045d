// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogfenster.h"

#include "gestaltung.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QShowEvent>
#include <QWindow>

#include <utility>

Dialogfenster::Dialogfenster(const char *name, const QString &titel, int breite, int hoehe)
{
    setObjectName(QLatin1String(name));
    setWindowTitle(titel);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(breite, hoehe);
}

void Dialogfenster::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_ersteAnzeige)
        return;
    m_ersteAnzeige = false;
    gestaltung::zentrieren(this);
    // A Wayland compositor places windows itself and knows a dialog only by its parent: set
    // before the window is mapped, so that it is placed and stacked as the main window's
    // dialog. X11 and Windows keep the centred position above.
    if (m_rueckkehr && QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        windowHandle()->setTransientParent(m_rueckkehr->window()->windowHandle());
}

void Dialogfenster::closeEvent(QCloseEvent *event)
{
    m_fokusZurueck = isActiveWindow(); // by the time it is hidden, it is no longer active
    QWidget::closeEvent(event);
}

void Dialogfenster::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Back to the main window, whose focus is where the player left it: only when the player
    // closed this dialog while working in it, and never into a minimised or hidden main window.
    if (std::exchange(m_fokusZurueck, false) && m_rueckkehr && m_rueckkehr->isVisible() &&
        !m_rueckkehr->isMinimized())
        m_rueckkehr->activateWindow();
}
