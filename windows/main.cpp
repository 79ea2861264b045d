// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Voreinst.h"
#include "Zifferfall.h"
#include "ansage.h"
#include "anwendung.h"
#include "fokus.h"
#include "info.h"
#include "schriften.h"
#include "zugang.h"
#include "zustand.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

#include <memory>

int main(int argc, char *argv[])
{
    anwendungVorbereiten();
#ifdef ZIFFERFALL_TITELLEISTE
    // On Wayland, Qt draws the title bar with the decoration this names, unless the player
    // named another; X11 and Windows never read it.
    if (!qEnvironmentVariableIsSet("QT_WAYLAND_DECORATION"))
        qputenv("QT_WAYLAND_DECORATION", "zifferfall");
#endif
    // Meanwhile the application object below connects to the window system. Started after the
    // environment is set: adding a variable can move the environment, which the thread reads.
    Schriftvorlauf konfiguration(Schriftvorlauf::Konfiguration);
    QApplication app(argc, argv);
    // Waits for the configuration before anything here uses fonts; goes before the
    // application object does.
    const Schriftvorlauf datenbank(Schriftvorlauf::Datenbank, &konfiguration);
#ifdef ZIFFERFALL_TITELLEISTE
    // Where that decoration lies: beside the program in the build tree, and in the program's
    // own plugin folder where it is installed. Qt loads it with the first window, on Wayland
    // only.
    const QDir programmordner(QCoreApplication::applicationDirPath());
    for (const QString &ordner :
         {QStringLiteral("plugins"), QStringLiteral(ZIFFERFALL_PLUGINS_RELATIV)}) {
        if (programmordner.exists(ordner))
            QCoreApplication::addLibraryPath(programmordner.absoluteFilePath(ordner));
    }
#endif
    anwendungEinrichten(app);
    fokusAbgleichen();
    // Lets the desktop match the windows to the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.zifferfall.Zifferfall"));
    // The accessible interfaces of the program's own widgets, before any of them is built.
    zugangEinrichten();
    // The one game state of this run; the settings live in it until the program ends.
    Spielzustand zustand;
    // The window icon and the two dialogs come after the main window's first picture (see
    // nachDemErstenBild); the dialogs outlive the main window, which refers to them.
    std::unique_ptr<TForm2> form2;
    std::unique_ptr<TForm3> form3;
    TForm1 form1(zustand);
    nachDemErstenBild(&form1, [&] {
        // The sizes a title bar or task bar shows; menus and docks take the installed theme
        // icon. Qt decodes every size given, and converts each for the window system, when the
        // icon is set: here the window system gets it a moment after the first picture.
        QIcon symbol;
        for (const int groesse : {16, 32, 48})
            symbol.addFile(QStringLiteral(":/icons/%1.png").arg(groesse), QSize(groesse, groesse));
        QApplication::setWindowIcon(symbol);
        {
            // A screen reader meets them when they open.
            const Ungemeldet still;
            form2 = std::make_unique<TForm2>(form1.bedienung());
            form3 = std::make_unique<TForm3>(form1.bedienung());
        }
        form1.dialogeSetzen(form2.get(), form3.get());
    });
    form1.show();
    return QApplication::exec();
}
