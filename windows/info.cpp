// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "info.h"

#include "bedienung.h"
#include "gestaltung.h"

#include <QLabel>
#include <QPushButton>

using gestaltung::beschriftung;
using gestaltung::schrift;

TForm2::TForm2(Bedienung &bedienung)
    : Dialogfenster("TForm2", QStringLiteral("Info"), 285, 125)
    , m_bedienung(bedienung)
{
    gestaltung::hintergrund(this, QColor(192, 192, 192));
    setFont(schrift(-11, false));

    const QFont zeilenschrift = schrift(15, true);
    const struct
    {
        const char *name;
        QString text;
        int x, y, b, h;
        QColor farbe;
    } zeilen[] = {
        {"Label1", QStringLiteral("Zifferfall Version " ZIFFERFALL_VERSION), 14, 14, 170, 15,
         Qt::black},
        {"Label2", QStringLiteral("Geschrieben in C++ mit Qt 6"), 14, 35, 249, 15, Qt::black},
        {"Label4", QStringLiteral("für Linux, Windows und macOS"), 16, 48, 252, 15,
         palette().color(QPalette::WindowText)},
        {"Label3", QStringLiteral("Zifferfall-Team, 2026"), 14, 71, 179, 15, Qt::black},
    };
    for (const auto &zeile : zeilen) {
        QLabel *label = beschriftung(this, zeile.name, zeile.text, zeile.x, zeile.y, zeile.b,
                                     zeile.h, zeilenschrift);
        gestaltung::textfarbe(label, zeile.farbe);
    }
    // Screen readers read out the lines of a dialog that opens, but only lines of three words
    // or more (shorter ones are taken for captions of controls); the author's line has two.
    findChild<QLabel *>(QStringLiteral("Label3"))
        ->setAccessibleName(QStringLiteral("Zifferfall-Team, im Jahr 2026"));

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setGeometry(104, 90, 77, 29);
    m_ok->setFont(schrift(-13, true));
    gestaltung::textfarbe(m_ok, Qt::black);
    m_ok->setAutoDefault(true); // Enter on the focused button presses it
    m_ok->setAccessibleName(QStringLiteral("OK"));
    connect(m_ok, &QPushButton::clicked, this, &TForm2::Button1Click);
}

void TForm2::Button1Click()
{
    m_bedienung.infoOk();
}
