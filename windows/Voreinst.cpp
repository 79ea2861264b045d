// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Voreinst.h"

#include "bedienung.h"
#include "einstellungen.h"
#include "gestaltung.h"
#include "zifferfeld.h"

#include <QLabel>
#include <QPushButton>

#include <iterator>

using gestaltung::beschriftung;
using gestaltung::schrift;

TForm3::TForm3(Bedienung &bedienung)
    : Dialogfenster("TForm3", QStringLiteral("Voreinstellung"), 288, 201)
    , m_bedienung(bedienung)
{
    gestaltung::hintergrund(this, gestaltung::knopfflaeche);
    gestaltung::textfarbe(this, Qt::black);
    setFont(schrift(-11, false));

    const QFont fett = schrift(-16, true);
    const QFont hinweis = schrift(-13, false);
    beschriftung(this, "Label1", QStringLiteral("Einstellung des Zahlbereichs"), 40, 8, 220, 19,
                 fett);

    // Each field in its row: its caption, the field and the range hinted beside it.
    const struct
    {
        Zifferfeld *TForm3::*feld;
        const char *name;
        int x, y, b;
        const char *beschriftung;
        QString beschriftungstext;
        int bx, by, bb;
        const char *hinweis;
        int hx, hy, hb;
    } zeilen[] = {
        {&TForm3::Edit1, "Edit1", 88, 40, 49, "Label2", QStringLiteral("von"), 48, 48, 29, "Label3",
         152, 48, 53},
        {&TForm3::Edit2, "Edit2", 88, 80, 49, "Label4", QStringLiteral("bis"), 48, 88, 23, "Label5",
         152, 80, 67},
        {&TForm3::Edit3, "Edit3", 176, 120, 33, "Label6", QStringLiteral("Fallgeschwindigkeit:"), 8,
         128, 158, "Label7", 216, 128, 53},
    };
    for (std::size_t i = 0; i < std::size(zeilen); ++i) {
        const auto &z = zeilen[i];
        const Einstellfeld &e = einstellfelder[i];
        const QString name = gestaltung::qtext(e.name);
        const QString bereich = gestaltung::qtext(e.hinweis);
        // Screen readers read the texts as the dialog opens: without the brackets and the
        // colon, which they would name by their punctuation rules ("Runde Klammer auf").
        beschriftung(this, z.beschriftung, z.beschriftungstext, z.bx, z.by, z.bb, 19, fett)
            ->setAccessibleName(name);
        beschriftung(this, z.hinweis, QLatin1Char('(') + bereich + QLatin1Char(')'), z.hx, z.hy,
                     z.hb, 16, hinweis)
            ->setAccessibleName(bereich);

        auto *feld = new Zifferfeld(gestaltung::qtext(e.anfang), this);
        feld->setObjectName(QLatin1String(z.name));
        feld->setGeometry(z.x, z.y, z.b, 27);
        feld->setFont(fett);
        // Heard with its range: "von" and the range of its hint.
        feld->setAccessibleName(name);
        feld->setAccessibleDescription(bereich);
        this->*z.feld = feld;
    }

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("Button1"));
    m_ok->setGeometry(120, 160, 81, 25);
    m_ok->setFont(schrift(-16, true));
    // Enter on the focused button presses it; Enter in a field does not.
    m_ok->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TForm3::Button1Click);

    m_ok->setAccessibleName(QStringLiteral("OK"));

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, m_ok);
}

Zifferfeld *TForm3::feld(Feld feld) const
{
    switch (feld) {
    case Feld::von:
        return Edit1;
    case Feld::bis:
        return Edit2;
    case Feld::tempo:
        return Edit3;
    case Feld::loesung:
        break;
    }
    return nullptr;
}

void TForm3::Button1Click()
{
    m_bedienung.voreinstellungOk();
}
