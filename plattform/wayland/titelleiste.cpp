// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The title bar that Qt draws itself on Wayland desktops without server-side decorations
// (GNOME, weston). Qt's own ("bradient") draws minimise, maximise and close on every window
// whatever its flags ask for; this one has the same look and draws only the buttons the window's
// flags ask for: the main window, which asks for the close box only, gets just that, and a
// window of fixed size gets no maximise button, which could do nothing for it.
//
// It also makes sure that a change of what it shows reaches the screen. Qt's Wayland plugin only
// marks the title bar for drawing when the compositor activates or deactivates the window, and
// draws it with the next flush of the window's backing store. The compositor's configure event
// that carries the change is followed at once by an expose, whose flush, when no widget has
// anything to paint, hands the compositor the buffer it already holds: the title bar is drawn
// into that buffer and its damage committed without attaching it (Qt 6.8), or not committed at
// all (Qt 6.4). A compositor that has not released the buffer yet (weston) goes on showing the
// old title bar, and later pictures damage only the window's inside. So
// before such an expose is handled, the window is painted once more, into a buffer the
// compositor does not hold, and that picture carries the new title bar and its damage.

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QWidget>
#include <QWindow>
#include <QtWaylandClient/private/qwaylandabstractdecoration_p.h>
#include <QtWaylandClient/private/qwaylanddecorationplugin_p.h>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

#include <optional>

using QtWaylandClient::QWaylandAbstractDecoration;
using QtWaylandClient::QWaylandInputDevice;

namespace {

// Pixels, as Qt's own decoration has them.
constexpr QMargins raender{3, 30, 3, 3};
constexpr int knopfgroesse = 18;
constexpr int knopfabstand = 5;
constexpr int rechterRand = 8;

enum class Knopf { keiner, schliessen, maximieren, minimieren };

class Titelleiste : public QWaylandAbstractDecoration
{
public:
    QMargins margins(MarginsType art = Full) const override
    {
        return art == ShadowsOnly ? QMargins() : raender;
    }

    // The buttons from right to left.
    QList<Knopf> knoepfe() const
    {
        const Qt::WindowFlags flags = window()->flags();
        QList<Knopf> liste;
        if (flags & Qt::WindowCloseButtonHint)
            liste << Knopf::schliessen;
        if ((flags & Qt::WindowMaximizeButtonHint) &&
            window()->minimumSize() != window()->maximumSize())
            liste << Knopf::maximieren;
        if (flags & Qt::WindowMinimizeButtonHint)
            liste << Knopf::minimieren;
        return liste;
    }

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (objekt != window())
            return false;
        switch (ereignis->type()) {
        case QEvent::Hide:
            // Once shown again the window is painted whole anyway.
            m_gezeigt.reset();
            break;
        case QEvent::Expose:
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            if (m_gezeigt && *m_gezeigt != zustand() && window()->isExposed())
                neuZeichnen();
            break;
        default:
            break;
        }
        return false;
    }

protected:
    void paint(QPaintDevice *geraet) override
    {
        if (!m_beobachtet) {
            window()->installEventFilter(this);
            m_beobachtet = true;
        }
        m_gezeigt = zustand();
        const QRect flaeche = rahmen();
        const QPalette palette;
        const bool aktiv = m_gezeigt->aktiv;
        const QColor vorn =
            palette.color(aktiv ? QPalette::Active : QPalette::Disabled, QPalette::WindowText);
        QPainter maler(geraet);
        maler.setRenderHint(QPainter::Antialiasing);

        // The frame around the window's contents, with rounded corners.
        QPainterPath umriss;
        umriss.addRoundedRect(flaeche, 3, 3);
        const QMargins m = margins();
        const int innenhoehe = flaeche.height() - m.top() - m.bottom();
        for (const QRect &streifen :
             {QRect(0, 0, flaeche.width(), m.top()),
              QRect(0, flaeche.height() - m.bottom(), flaeche.width(), m.bottom()),
              QRect(0, m.top(), m.left(), innenhoehe),
              QRect(flaeche.width() - m.right(), m.top(), m.right(), innenhoehe)}) {
            maler.save();
            maler.setClipRect(streifen);
            maler.fillPath(umriss, palette.color(QPalette::Window));
            maler.restore();
        }

        const QList<Knopf> liste = knoepfe();
        if (!window()->title().isEmpty()) {
            maler.save();
            QFont schrift = maler.font();
            schrift.setPixelSize(14);
            maler.setFont(schrift);
            maler.setPen(vorn);
            // Centred on the bar, left of the buttons.
            const int rechts = int(knopfRechteck(int(liste.size())).right());
            maler.drawText(
                QRect(m.left() + knopfabstand, 0, rechts - m.left() - knopfabstand, m.top()),
                Qt::AlignCenter, window()->title());
            maler.restore();
        }

        for (int i = 0; i < liste.size(); ++i) {
            const QRectF r = knopfRechteck(i);
            QPen stift(vorn);
            maler.save();
            switch (liste[i]) {
            case Knopf::schliessen: {
                const qreal s = r.height() / 2.3;
                const QRectF x(r.center().x() - s / 2, r.center().y() - s / 2, s, s);
                stift.setWidth(2);
                maler.setPen(stift);
                maler.drawLine(x.topLeft(), x.bottomRight());
                maler.drawLine(x.bottomLeft(), x.topRight());
                break;
            }
            case Knopf::maximieren: {
                maler.setRenderHint(QPainter::Antialiasing, false);
                maler.setPen(stift);
                const QRectF kasten = r.adjusted(4, 5, -4, -5);
                maler.drawRect(kasten);
                maler.drawLine(QPointF(kasten.left(), kasten.top() + 1),
                               QPointF(kasten.right(), kasten.top() + 1));
                break;
            }
            case Knopf::minimieren: {
                maler.setRenderHint(QPainter::Antialiasing, false);
                stift.setWidth(2);
                maler.setPen(stift);
                const QRectF strich = r.adjusted(5, 5, -5, -5);
                maler.drawLine(strich.bottomLeft(), strich.bottomRight());
                break;
            }
            case Knopf::keiner:
                break;
            }
            maler.restore();
        }
    }

    bool handleMouse(QWaylandInputDevice *geraet, const QPointF &ort, const QPointF &,
                     Qt::MouseButtons tasten, Qt::KeyboardModifiers) override
    {
        if (ort.y() >= margins().top()) {
            // Below the title bar: the window's own, unless it is on the thin border.
            setMouseButtons(tasten);
            return ort.x() < margins().left() || ort.x() >= rahmen().width() - margins().right() ||
                ort.y() >= rahmen().height() - margins().bottom();
        }
        const Knopf knopf = knopfBei(ort);
        if (isRightClicked(tasten)) {
            showWindowMenu(geraet);
        } else if (isLeftClicked(tasten)) {
            m_gedrueckt = knopf;
            if (knopf == Knopf::keiner)
                startMove(geraet, tasten);
        } else if (isLeftReleased(tasten)) {
            // A button acts when pressed and released on it, as on every desktop.
            if (knopf != Knopf::keiner && knopf == m_gedrueckt)
                ausloesen(knopf);
            m_gedrueckt = Knopf::keiner;
        }
        setMouseButtons(tasten);
        return true;
    }

    bool handleTouch(QWaylandInputDevice *geraet, const QPointF &ort, const QPointF &,
                     QEventPoint::State zustand, Qt::KeyboardModifiers) override
    {
        if (zustand != QEventPoint::Pressed || ort.y() >= margins().top())
            return false;
        const Knopf knopf = knopfBei(ort);
        if (knopf == Knopf::keiner)
            startMove(geraet, Qt::LeftButton);
        else
            ausloesen(knopf);
        return true;
    }

private:
    // What the title bar shows that the compositor or the program can change while the window
    // stays on screen.
    struct Zustand
    {
        // Active as the compositor last said: Qt marks the title bar for drawing when it says
        // so, before it tells the window itself (QWindow::isActive() would still give the state
        // before).
        bool aktiv = false;
        QString titel;
        bool operator==(const Zustand &) const = default;
    };

    Zustand zustand() const
    {
        return {window()->handle() != nullptr && window()->handle()->isActive(), window()->title()};
    }

    // Paints the window's widgets once more, now: the backing store takes a buffer that the
    // compositor does not hold, copies the last picture into it, and its flush draws the title
    // bar anew and attaches the buffer with the title bar's damage.
    void neuZeichnen()
    {
        const auto fenster = QApplication::topLevelWidgets();
        for (QWidget *widget : fenster) {
            if (widget->windowHandle() == window()) {
                update();
                widget->repaint();
                return;
            }
        }
    }

    QRect rahmen() const { return QRect(QPoint(), window()->frameGeometry().size()); }

    // The place of the i-th button from the right.
    QRectF knopfRechteck(int i) const
    {
        return QRectF(rahmen().width() - rechterRand - knopfgroesse * (i + 1) - knopfabstand * i,
                      (margins().top() - knopfgroesse) / 2, knopfgroesse, knopfgroesse);
    }

    Knopf knopfBei(const QPointF &ort) const
    {
        const QList<Knopf> liste = knoepfe();
        for (int i = 0; i < liste.size(); ++i) {
            if (knopfRechteck(i).contains(ort))
                return liste[i];
        }
        return Knopf::keiner;
    }

    void ausloesen(Knopf knopf)
    {
        switch (knopf) {
        case Knopf::schliessen:
            QWindowSystemInterface::handleCloseEvent(window());
            break;
        case Knopf::maximieren:
            window()->setWindowStates(window()->windowStates() ^ Qt::WindowMaximized);
            break;
        case Knopf::minimieren:
            window()->setWindowState(Qt::WindowMinimized);
            break;
        case Knopf::keiner:
            break;
        }
    }

    Knopf m_gedrueckt = Knopf::keiner;
    // What the title bar last drawn shows, none while the window is hidden.
    std::optional<Zustand> m_gezeigt;
    bool m_beobachtet = false;
};

} // namespace

class TitelleistePlugin : public QtWaylandClient::QWaylandDecorationPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QWaylandDecorationFactoryInterface_iid FILE "titelleiste.json")
public:
    QWaylandAbstractDecoration *create(const QString &, const QStringList &) override
    {
        return new Titelleiste;
    }
};

#include "titelleiste.moc"
