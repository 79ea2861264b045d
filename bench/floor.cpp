// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The toolkit's floor: a bare Qt Widgets main window of Zifferfall's size, with a menu bar of
// three commands and one label, built with the same flags. Start-up and memory of the game are
// measured against it.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow fenster;
    fenster.setFixedSize(567, 511);
    fenster.setWindowTitle(QStringLiteral("Boden"));
    for (const char *befehl : {"Voreinstellung", "Info", "Ende"})
        fenster.menuBar()->addAction(QString::fromLatin1(befehl));
    fenster.setCentralWidget(new QLabel(QStringLiteral("Zifferfall"), &fenster));
    fenster.show();
    return QApplication::exec();
}
