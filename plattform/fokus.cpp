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

// The shown top-level window the compositor last activated, as Qt's Wayland plugin records it
// (QPlatformWindow::isActive()), or none.
QWindow *vomKompositorAktiviert()
{
    const auto fenster = QGuiApplication::topLevelWindows();
    for (QWindow *f : fenster) {
        if (f->isVisible() && f->handle() != nullptr && f->handle()->isActive())
            return f;
    }
    return nullptr;
}

// Tells Qt that the window has the focus, as a platform plugin does; the call's name changed
// between Qt releases.
template <typename Plattform = QWindowSystemInterface>
void fokusMelden(QWindow *fenster)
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
        // Once the focus change under way is handled: the compositor's next activation, if it
        // is on its way, is then in, and Qt's view is checked against it.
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
