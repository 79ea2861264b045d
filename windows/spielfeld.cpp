// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spielfeld.h"

#include "gestaltung.h"

#include <QAccessible>

#include <QPaintEvent>
#include <QPainter>

namespace {

const QColor hell{255, 255, 255}; // light tile edge, top and left
const QColor dunkel{128, 128, 128}; // dark tile edge, bottom and right
const QColor randDunkel{64, 64, 64};
const QColor randSchatten{128, 128, 128};
const QColor randLicht{212, 208, 200};

std::size_t index(int i)
{
    return static_cast<std::size_t>(i);
}

} // namespace

Spielfeld::Spielfeld(QWidget *eltern)
    : QWidget(eltern)
{
    setObjectName(QStringLiteral("grdfallen"));
    setFocusPolicy(Qt::StrongFocus); // a click or Tab gives it the focus
    setFont(gestaltung::schrift(-16, true));
    setAttribute(Qt::WA_OpaquePaintEvent); // every pixel is painted: no background fill
    setAccessibleName(QStringLiteral("Spielfeld"));
}

QRect Spielfeld::zellenrechteck(int spalte, int zeile)
{
    return {rand + spalte * zellenbreite, rand + zeile * zellenhoehe, zellenbreite, zellenhoehe};
}

void Spielfeld::zelleSetzen(int spalte, int zeile, const QString &text)
{
    QString &zelle = m_zellen.at(index(spalte)).at(index(zeile));
    if (zelle == text)
        return;
    zelle = text;
    update(zellenrechteck(spalte, zeile));
    if (QAccessible::isActive()) {
        // The cell's name is its text.
        QAccessibleInterface *feld = QAccessible::queryAccessibleInterface(this);
        QAccessibleTableInterface *tabelle = feld ? feld->tableInterface() : nullptr;
        if (QAccessibleInterface *z = tabelle ? tabelle->cellAt(zeile, spalte) : nullptr) {
            QAccessibleEvent geaendert(z, QAccessible::NameChanged);
            QAccessible::updateAccessibility(&geaendert);
        }
    }
}

void Spielfeld::ansagen(const QString &ansage, const QString &fallend)
{
    fallendSetzen(fallend);
    const bool neueAnsage = ansage != m_ansage;
    m_ansage = ansage;
    if (!neueAnsage || !QAccessible::isActive())
        return;
    QAccessibleEvent beschreibung(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&beschreibung);
}

void Spielfeld::fallendSetzen(const QString &fallend)
{
    if (fallend == m_fallend)
        return;
    m_fallend = fallend;
    if (!QAccessible::isActive())
        return;
    QAccessibleValueChangeEvent wert(this, m_fallend);
    QAccessible::updateAccessibility(&wert);
}

const QString &Spielfeld::zelle(int spalte, int zeile) const
{
    return m_zellen.at(index(spalte)).at(index(zeile));
}

void Spielfeld::textfarbeSetzen(const QColor &farbe)
{
    if (farbe == m_textfarbe)
        return;
    m_textfarbe = farbe;
    update();
}

void Spielfeld::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    const QRect innen = rect().adjusted(rand, rand, -rand, -rand);

    // Every line is a filled rectangle of one pixel: it stays on whole pixels at any device
    // pixel ratio, where a line of width 1 would straddle two rows of device pixels.
    // Sunken border: shadow outside, dark inside at the top left; light at the bottom right.
    if (!innen.contains(event->rect())) {
        const int b = width();
        const int h = height();
        p.fillRect(0, 0, b - 1, 1, randSchatten);
        p.fillRect(0, 0, 1, h - 1, randSchatten);
        p.fillRect(1, 1, b - 3, 1, randDunkel);
        p.fillRect(1, 1, 1, h - 3, randDunkel);
        p.fillRect(0, h - 1, b, 1, hell);
        p.fillRect(b - 1, 0, 1, h, hell);
        p.fillRect(1, h - 2, b - 2, 1, randLicht);
        p.fillRect(b - 2, 1, 1, h - 2, randLicht);
    }

    p.setClipRect(innen.intersected(event->rect()));
    p.fillRect(innen, petrol); // only the line below the last row stays visible
    p.setFont(font());
    const int ersteZeile = std::max(0, (event->rect().top() - rand) / zellenhoehe);
    const int letzteZeile = std::min(zeilen - 1, (event->rect().bottom() - rand) / zellenhoehe);
    const int ersteSpalte = std::max(0, (event->rect().left() - rand) / zellenbreite);
    const int letzteSpalte = std::min(spalten - 1, (event->rect().right() - rand) / zellenbreite);
    for (int s = ersteSpalte; s <= letzteSpalte; ++s) {
        for (int z = ersteZeile; z <= letzteZeile; ++z) {
            const QRect kachel = zellenrechteck(s, z);
            const int x = kachel.x();
            const int y = kachel.y();
            p.fillRect(kachel, marine);
            p.fillRect(x, y, zellenbreite, 1, hell);
            p.fillRect(x, y, 1, zellenhoehe, hell);
            p.fillRect(x + 1, y + zellenhoehe - 1, zellenbreite - 1, 1, dunkel);
            p.fillRect(x + zellenbreite - 1, y + 1, 1, zellenhoehe - 1, dunkel);
            const QString &text = zelle(s, z);
            if (text.trimmed().isEmpty())
                continue;
            p.save();
            p.setClipRect(kachel.intersected(innen).intersected(event->rect()));
            p.setPen(m_textfarbe);
            p.drawText(kachel.adjusted(2, 2, 0, 0),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
            p.restore();
        }
    }
}
