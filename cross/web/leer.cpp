// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// A bare Qt window of the game's size and nothing else: what any Qt Widgets page costs, as the
// measure for the game's page.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget fenster;
    fenster.setWindowTitle(QStringLiteral("Leer"));
    fenster.setFixedSize(567, 511);
    fenster.show();
    return QApplication::exec();
}
