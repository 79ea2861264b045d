// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "rahmen.h"

#include <QWidget>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

QSize rahmengroesse(const QWidget *fenster)
{
#ifdef Q_OS_WIN
    // What GetWindowRect reports, borders included: Qt's own frame margins can leave out the
    // sizing borders of a window whose size is fixed.
    const auto hwnd = reinterpret_cast<HWND>(fenster->effectiveWinId());
    RECT aussen;
    RECT innen;
    if (hwnd != nullptr && GetWindowRect(hwnd, &aussen) && GetClientRect(hwnd, &innen)) {
        const qreal pixelverhaeltnis = fenster->devicePixelRatioF(); // device to Qt pixels
        return QSize(qRound((aussen.right - aussen.left - innen.right) / pixelverhaeltnis),
                     qRound((aussen.bottom - aussen.top - innen.bottom) / pixelverhaeltnis));
    }
#endif
    return fenster->frameGeometry().size() - fenster->geometry().size();
}
