#include "Voreinst.h"
#include "Zifferfall.h"
#include "anwendung.h"
#include "info.h"
#include "zustand.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    anwendungEinrichten(app);

    // The one game state of this run; the settings live in it until the program ends.
    Spielzustand zustand;
    TForm1 form1(zustand);
    TForm2 form2;
    TForm3 form3(zustand);
    form1.dialogeSetzen(&form2, &form3);
    form1.show();
    return QApplication::exec();
}
