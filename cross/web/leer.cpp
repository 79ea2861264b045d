// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// A bare Qt window of the game's size and nothing else: what any Qt Widgets page costs, as the
// measure for the game's page. Opened with "#takt" in its address, it also moves one block of
// the play field's cell size down a column, one row every 50 ms (the game's fastest step):
// what the browser and Qt for WebAssembly cost for a picture that changes as often as the
// game's, with nothing of the game behind it.
#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <emscripten/val.h>

namespace {

class Fallfeld : public QWidget
{
public:
    Fallfeld()
    {
        if (emscripten::val::global("location")["hash"].as<std::string>() != "#takt")
            return;
        connect(&m_takt, &QTimer::timeout, this, [this] {
            update(zelle(m_zeile));
            m_zeile = (m_zeile + 1) % zeilen;
            update(zelle(m_zeile));
        });
        m_takt.start(50);
    }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        if (!m_takt.isActive())
            return;
        QPainter p(this);
        p.fillRect(event->rect(), QColor(0, 0, 128));
        p.fillRect(zelle(m_zeile), Qt::yellow);
    }

private:
    static constexpr int zeilen = 22;

    static QRect zelle(int zeile) { return {32, 10 + zeile * 18, 64, 18}; }

    QTimer m_takt;
    int m_zeile = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    Fallfeld fenster;
    fenster.setWindowTitle(QStringLiteral("Leer"));
    fenster.setFixedSize(567, 511);
    fenster.show();
    return QApplication::exec();
}
