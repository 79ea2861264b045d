// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Voreinst.h"

#include "einstellungen.h"
#include "fehlermeldung.h"
#include "gestaltung.h"
#include "text.h"
#include "zifferfeld.h"
#include "zustand.h"

#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

using gestaltung::beschriftung;
using gestaltung::schrift;

TForm3::TForm3(Spielzustand &zustand)
    : Dialogfenster("TForm3", QStringLiteral("Voreinstellung"), 288, 201)
    , m_zustand(zustand)
{
    gestaltung::hintergrund(this, gestaltung::knopfflaeche);
    gestaltung::textfarbe(this, Qt::black);
    setFont(schrift(-11, false));

    const QFont fett = schrift(-16, true);
    const QFont hinweis = schrift(-13, false);
    beschriftung(this, "Label1", QStringLiteral("Einstellung des Zahlbereichs"), 40, 8, 220, 19,
                 fett);
    beschriftung(this, "Label2", QStringLiteral("von"), 48, 48, 29, 19, fett);
    QLabel *hinweise[] = {
        beschriftung(this, "Label3", QStringLiteral("(2 bis 50)"), 152, 48, 53, 16, hinweis),
        beschriftung(this, "Label4", QStringLiteral("bis"), 48, 88, 23, 19, fett),
        beschriftung(this, "Label5", QStringLiteral("(10 bis 100)"), 152, 80, 67, 16, hinweis),
        beschriftung(this, "Label6", QStringLiteral("Fallgeschwindigkeit:"), 8, 128, 158, 19, fett),
        beschriftung(this, "Label7", QStringLiteral("(1 bis 10)"), 216, 128, 53, 16, hinweis),
    };
    // Screen readers read the texts as the dialog opens: without the brackets and the colon,
    // which they would name by their punctuation rules ("Runde Klammer auf").
    // (Character by character: a regular expression would bring its whole engine into play.)
    for (QLabel *label : hinweise) {
        QString name = label->text();
        name.removeIf([](QChar z) { return z == u'(' || z == u')' || z == u':'; });
        label->setAccessibleName(name);
    }

    const struct
    {
        Zifferfeld *TForm3::*feld;
        const char *name;
        QString text;
        int x, y, b;
        QString zugangsname; // for screen readers
        QString bereich; // the hint beside the field, heard with it ("von, 2 bis 50")
    } felder[] = {
        {&TForm3::Edit1, "Edit1", QStringLiteral("10"), 88, 40, 49, QStringLiteral("von"),
         QStringLiteral("2 bis 50")},
        {&TForm3::Edit2, "Edit2", QStringLiteral("40"), 88, 80, 49, QStringLiteral("bis"),
         QStringLiteral("10 bis 100")},
        {&TForm3::Edit3, "Edit3", QStringLiteral("5"), 176, 120, 33,
         QStringLiteral("Fallgeschwindigkeit"), QStringLiteral("1 bis 10")},
    };
    for (const auto &f : felder) {
        auto *feld = new Zifferfeld(f.text, this);
        feld->setObjectName(QLatin1String(f.name));
        feld->setGeometry(f.x, f.y, f.b, 27);
        feld->setFont(fett);
        feld->setAccessibleName(f.zugangsname);
        feld->setAccessibleDescription(f.bereich);
        this->*f.feld = feld;
    }

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("Button1"));
    ok->setGeometry(120, 160, 81, 25);
    ok->setFont(schrift(-16, true));
    ok->setAutoDefault(true); // Enter on the focused button presses it; Enter in a field does not
    connect(ok, &QPushButton::clicked, this, &TForm3::Button1Click);

    ok->setAccessibleName(QStringLiteral("OK"));

    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, ok);
    Edit1->setFocus();
}

void TForm3::Button1Click()
{
    Edit1->setFocus();
    std::int32_t von = 0;
    std::int32_t bis = 0;
    std::int32_t tempo = 0;
    // All three fields are converted before anything is stored: a field that does not convert
    // changes no setting.
    try {
        von = textZuZahl(Edit1->text().toStdString());
        bis = textZuZahl(Edit2->text().toStdString());
        tempo = textZuZahl(Edit3->text().toStdString());
    } catch (const Fehler &fehler) {
        fehlerMelden(gestaltung::qtext(fehler.meldung()));
        return;
    }

    if (einstellungenGueltig(von, bis, tempo)) {
        close();
    } else {
        // The box is modal: a running game stands still until it is closed. Then the fields
        // and the settings go back to the defaults, which apply.
        QMessageBox box(QMessageBox::Information, QStringLiteral("Information"),
                        QStringLiteral("Falsche Werte"), QMessageBox::Ok);
        box.setObjectName(QStringLiteral("FalscheWerte"));
        // Wide enough for a window manager to show the whole caption above the short text.
        if (auto *raster = qobject_cast<QGridLayout *>(box.layout())) {
            raster->addItem(new QSpacerItem(220, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                            raster->rowCount(), 0, 1, raster->columnCount());
        }
        box.exec();
        Edit1->setText(QStringLiteral("10"));
        Edit2->setText(QStringLiteral("40"));
        Edit3->setText(QStringLiteral("5"));
        von = 10;
        bis = 40;
        tempo = 5;
    }
    m_zustand.zahlvon = von;
    m_zustand.zahlbis = bis;
    m_zustand.tempo = tempo;
    m_zustand.schrittpause = pauseFuerTempo(tempo);
    m_zustand.voreingestellt = 1;
}
