#include "dialogfenster.h"

#include "gestaltung.h"
#include "zugang.h"

#include <QCloseEvent>
#include <QShowEvent>

#include <utility>

Dialogfenster::Dialogfenster(const char *name, const QString &titel, int breite, int hoehe)
{
    zugangEinrichten();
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
