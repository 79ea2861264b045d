// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fokus.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#ifdef ZIFFERFALL_FOKUSABGLEICH

#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

bool ohneAktivesFenster()
{
    const QWindow *fokus = QGuiApplication::focusWindow();
    return fokus == nullptr || !fokus->isVisible();
}

// A shown top-level window that the compositor has activated, as Qt's Wayland plugin records it
// (QPlatformWindow::isActive()), or none: a modal dialog before any other; never a menu or a
// tooltip, which take no focus of their own.
QWindow *vomKompositorAktiviert()
{
    const auto aktiv = [](const QWindow *f) {
        return f != nullptr && f->isVisible() && f->handle() != nullptr &&
            f->handle()->isActive() && f->type() != Qt::Popup && f->type() != Qt::ToolTip;
    };
    if (QWindow *modal = QGuiApplication::modalWindow(); aktiv(modal))
        return modal;
    const auto fenster = QGuiApplication::topLevelWindows();
    for (QWindow *f : fenster) {
        if (aktiv(f))
            return f;
    }
    return nullptr;
}

// Tells Qt that the window has the focus, as a platform plugin does; the call's name changed
// between Qt releases.
template<typename Plattform = QWindowSystemInterface> void fokusMelden(QWindow *fenster)
{
    if constexpr (requires { Plattform::handleFocusWindowChanged(fenster); })
        Plattform::handleFocusWindowChanged(fenster, Qt::ActiveWindowFocusReason);
    else
        Plattform::handleWindowActivated(fenster, Qt::ActiveWindowFocusReason);
}

} // namespace

void fokusAbgleichen()
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, [](QWindow *) {
        if (!ohneAktivesFenster())
            return;
        // Once the focus change under way is handled. Should the compositor's next activation
        // come in later still, Qt's Wayland plugin hands it on itself as before.
        QTimer::singleShot(0, qGuiApp, [] {
            if (!ohneAktivesFenster())
                return;
            if (QWindow *aktiv = vomKompositorAktiviert())
                fokusMelden(aktiv);
        });
    });
}

#else

void fokusAbgleichen() { }

#endif
