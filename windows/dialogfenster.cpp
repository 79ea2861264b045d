#include "dialogfenster.h"

#include "gestaltung.h"

#include <QShowEvent>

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
}

void Dialogfenster::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Back to the main window, whose focus is where the player left it.
    if (m_rueckkehr && m_rueckkehr->isVisible() && !event->spontaneous())
        m_rueckkehr->activateWindow();
}
