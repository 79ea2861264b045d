#include "spielfeld.h"

#include "gestaltung.h"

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

    // Sunken border: shadow outside, dark inside at the top left; light at the bottom right.
    if (!innen.contains(event->rect())) {
        const int r = width() - 1;
        const int u = height() - 1;
        p.setPen(randSchatten);
        p.drawLine(0, 0, r - 1, 0);
        p.drawLine(0, 0, 0, u - 1);
        p.setPen(randDunkel);
        p.drawLine(1, 1, r - 2, 1);
        p.drawLine(1, 1, 1, u - 2);
        p.setPen(hell);
        p.drawLine(0, u, r, u);
        p.drawLine(r, 0, r, u);
        p.setPen(randLicht);
        p.drawLine(1, u - 1, r - 1, u - 1);
        p.drawLine(r - 1, 1, r - 1, u - 1);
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
            p.fillRect(kachel, marine);
            p.setPen(hell);
            p.drawLine(kachel.topLeft(), kachel.topRight());
            p.drawLine(kachel.topLeft(), kachel.bottomLeft());
            p.setPen(dunkel);
            p.drawLine(kachel.bottomLeft(), kachel.bottomRight());
            p.drawLine(kachel.topRight(), kachel.bottomRight());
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
