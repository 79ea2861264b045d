// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "Voreinst.h"
#include "Zifferfall.h"
#include "info.h"
#include "spielfeld.h"
#include "zugang.h"
#include "zustand.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <utility>

// Makes a window the active one, as a click on it would, and waits until it is. An X server
// without a window manager can refuse the request (its focus timestamps may be older than the
// last change); the application then just takes the window as active.
inline bool aktivieren(QWidget *fenster)
{
    fenster->raise();
    fenster->activateWindow();
    if (QTest::qWaitForWindowActive(fenster, 1000))
        return true;
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(fenster);
    QT_WARNING_POP
    return QApplication::activeWindow() == fenster;
}

// The program as main builds it: one game state and the three windows, main window shown.
struct Programm
{
    // The accessible interfaces of the program's own widgets, installed before they are built.
    bool zugang = (zugangEinrichten(), true);
    Spielzustand zustand;
    TForm1 form1{zustand};
    TForm2 form2{form1.bedienung()};
    TForm3 form3{form1.bedienung()};

    Programm()
    {
        form1.dialogeSetzen(&form2, &form3);
        form1.show();
        aktivieren(&form1);
    }

    // Fast settings as if applied in the settings dialog: speed 10, 50 ms a step.
    void schnell(std::int32_t von = 10, std::int32_t bis = 40)
    {
        zustand.zahlvon = von;
        zustand.zahlbis = bis;
        zustand.tempo = 10;
        zustand.schrittpause = pauseFuerTempo(10);
        zustand.voreingestellt = 1;
    }

    template<typename T> T *kind(QWidget &fenster, const char *name)
    {
        auto *w = fenster.findChild<T *>(QLatin1String(name));
        if (w == nullptr)
            qFatal("no widget %s", name);
        return w;
    }
    QLineEdit *edit1() { return kind<QLineEdit>(form1, "Edit1"); }
    QPushButton *stop() { return kind<QPushButton>(form1, "Button1"); }
    QLabel *label(const char *name) { return kind<QLabel>(form1, name); }
    Spielfeld *feld() { return kind<Spielfeld>(form1, "grdfallen"); }
    QRadioButton *rechenart(int i)
    {
        return kind<QRadioButton>(form1, QStringLiteral("RadioGroup1_%1").arg(i).toLatin1());
    }
    QWidget *rechenartGruppe() { return kind<QWidget>(form1, "RadioGroup1"); }
    // Ends a running game, for a test that has failed.
    std::function<void()> stoppen()
    {
        return [this] { form1.Button1Click(); };
    }
};

// Plays the player's part while a game runs inside a click: each step waits until its
// condition holds (checked every millisecond, also while the game processes its events), then
// acts once. Steps run in order. Once a check has failed, the remaining steps are dropped and
// the game is stopped, so that a failure ends the test instead of letting it play on.
class Regie : public QObject
{
public:
    using Bedingung = std::function<bool()>;
    using Handlung = std::function<void()>;

    explicit Regie(Handlung abbruch = {})
        : m_abbruch(std::move(abbruch))
    {
        m_uhr.setInterval(1);
        QObject::connect(&m_uhr, &QTimer::timeout, this, [this] { pruefen(); });
        m_uhr.start();
    }

    Regie &wenn(Bedingung bedingung, Handlung handlung)
    {
        m_schritte.push_back({std::move(bedingung), std::move(handlung)});
        return *this;
    }
    Regie &sofort(Handlung handlung)
    {
        return wenn([] { return true; }, std::move(handlung));
    }

    bool fertig() const { return m_schritte.empty(); }

private:
    void pruefen()
    {
        if (QTest::currentTestFailed() && m_abbruch) {
            m_schritte.clear();
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
            std::exchange(m_abbruch, {})();
            return;
        }
        if (m_schritte.empty() || m_angesetzt)
            return;
        if (!m_schritte.front().first())
            return;
        auto handlung = std::move(m_schritte.front().second);
        m_schritte.pop_front();
        // A timer does not fire again while its handler runs, and a handling may block in a
        // game or a modal box: it runs from a timer of its own, so the next steps still can.
        m_angesetzt = true;
        QTimer::singleShot(0, this, [this, handlung = std::move(handlung)] {
            m_angesetzt = false;
            handlung();
        });
    }

    QTimer m_uhr;
    Handlung m_abbruch;
    std::deque<std::pair<Bedingung, Handlung>> m_schritte;
    bool m_angesetzt = false;
};

// The modal box shown now, if any.
inline QMessageBox *modaleBox()
{
    return qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
}
