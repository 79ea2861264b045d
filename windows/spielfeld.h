// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <array>

// The play field: 4 columns by 22 rows of 64 x 18-pixel navy tiles inside a sunken two-pixel
// border, each tile with a light edge top and left and a dark edge bottom and right, and its
// text drawn 2 pixels in from the tile's top left corner, cut at the tile. The grid it imitates
// is 4 pixels wider than its inner width of 255, so the fourth column loses its last pixel
// column; a teal line of one pixel shows below the last row. Only changed cells are repainted.
class Spielfeld : public QWidget
{
    Q_OBJECT
public:
    static constexpr int spalten = 4;
    static constexpr int zeilen = 22;
    static constexpr int zellenbreite = 64; // pixels
    static constexpr int zellenhoehe = 18; // pixels
    static constexpr int rand = 2; // sunken border, pixels
    static constexpr int breite = 259; // outer size, pixels
    static constexpr int hoehe = 401;

    static inline const QColor marine{0, 0, 128}; // tiles
    static inline const QColor petrol{0, 128, 128}; // the area outside the tiles
    static inline const QColor anfangsfarbe{85, 255, 127}; // text colour before the first block

    explicit Spielfeld(QWidget *eltern);

    void zelleSetzen(int spalte, int zeile, const QString &text);
    const QString &zelle(int spalte, int zeile) const;
    void textfarbeSetzen(const QColor &farbe);
    const QColor &textfarbe() const { return m_textfarbe; }

    // What a screen reader is told: the falling task with its column (empty while none falls),
    // and the latest announcement. Sends the matching accessibility events.
    void ansagen(const QString &ansage, const QString &fallend);
    // The falling task alone, as it changes, whether or not anything is said of it.
    void fallendSetzen(const QString &fallend);
    const QString &fallend() const { return m_fallend; }
    const QString &ansage() const { return m_ansage; }

    // The tile of a cell in widget coordinates, before the border cuts it.
    static QRect zellenrechteck(int spalte, int zeile);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::array<std::array<QString, zeilen>, spalten> m_zellen;
    QColor m_textfarbe = anfangsfarbe;
    QString m_fallend;
    QString m_ansage;
};
