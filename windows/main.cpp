#include "Voreinst.h"
#include "Zifferfall.h"
#include "anwendung.h"
#include "info.h"
#include "zustand.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    anwendungEinrichten(app);
    // Lets the desktop match the windows to the desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("de.zifferfall.Zifferfall"));
    QIcon symbol;
    for (const int groesse : {16, 24, 32, 48, 64, 128, 256})
        symbol.addFile(QStringLiteral(":/icons/%1.png").arg(groesse), QSize(groesse, groesse));
    QApplication::setWindowIcon(symbol);

    // The one game state of this run; the settings live in it until the program ends.
    Spielzustand zustand;
    TForm1 form1(zustand);
    TForm2 form2;
    TForm3 form3(zustand);
    form1.dialogeSetzen(&form2, &form3);
    form1.show();
    return QApplication::exec();
}
