// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include <optional>
#include <string_view>

class QLabel;
class QWidget;

// Fonts and colours of the window design, shared by the three windows.
namespace gestaltung {

// Every family of the design (Arial, Helvetica, MS Sans Serif) is drawn in Liberation Sans,
// the metric twin of Arial and Helvetica, so texts have the same widths everywhere. A negative
// height is the character height in pixels, a positive one the cell height (character plus
// internal leading).
QFont schrift(int hoehe, bool fett);

inline const QColor knopfflaeche{212, 208, 200}; // button face, background of the dialogs
inline const QColor rahmenfarbe{180, 180, 180}; // active border, background of the main window

// A label at its design place, plain text, in the given font or else its window's. Like the
// design's labels it is as wide as its text at least: the width given is the one measured with
// the design's own fonts, which can differ by a pixel or two from their metric twins.
QLabel *beschriftung(QWidget *eltern, const char *name, const QString &text, int x, int y, int b,
                     int h, const std::optional<QFont> &schrift = std::nullopt);

// Moves a window so that its frame is centred on its screen's available area.
void zentrieren(QWidget *fenster);

// A text of the game (UTF-8) for Qt.
inline QString qtext(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Sets a widget's background colour and makes it paint it.
void hintergrund(QWidget *widget, const QColor &farbe);
void textfarbe(QWidget *widget, const QColor &farbe);

} // namespace gestaltung
