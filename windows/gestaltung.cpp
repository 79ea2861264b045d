// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "gestaltung.h"

#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QWidget>

namespace gestaltung {

QFont schrift(int hoehe, bool fett)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setStyleHint(QFont::SansSerif);
    // A cell height of 19 gives characters of 16 pixels: the size at which the design's labels
    // fill exactly the widths it gives them ("Lösungen:" 84 pixels, "Geschwindigkeit:" 133).
    f.setPixelSize(hoehe < 0 ? -hoehe : (hoehe * 16 + 9) / 19);
    f.setBold(fett);
    return f;
}

QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, int x, int y, int b,
                     int h, const std::optional<QFont> &schrift)
{
    auto *label = new QLabel(text, eltern);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    if (schrift)
        label->setFont(*schrift);
    label->setGeometry(x, y, std::max(b, label->fontMetrics().horizontalAdvance(text)), h);
    return label;
}

void zentrieren(QWidget *fenster)
{
    if (const QScreen *schirm = fenster->screen()) {
        QRect r = fenster->frameGeometry();
        r.moveCenter(schirm->availableGeometry().center());
        fenster->move(r.topLeft());
    }
}

void hintergrund(QWidget *widget, const QColor &farbe)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, farbe);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void textfarbe(QWidget *widget, const QColor &farbe)
{
    // Active and inactive only: a disabled control keeps the style's grey text.
    QPalette p = widget->palette();
    for (const auto gruppe : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(gruppe, QPalette::WindowText, farbe);
        p.setColor(gruppe, QPalette::Text, farbe);
        p.setColor(gruppe, QPalette::ButtonText, farbe);
    }
    widget->setPalette(p);
}

} // namespace gestaltung
