#include "anwendung.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void anwendungVorbereiten()
{
    // Every fall step repaints two small cells. Through X shared memory each such paint first
    // waits for the server to finish the one before; sent over the connection, none waits,
    // which halves the time a step spends painting. A setting of the player's own wins.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
}

void anwendungEinrichten(QApplication &app)
{
    // The windows are laid out for Liberation Sans. A build that brings its own copy (the
    // Windows one, in "fonts" beside the program) loads it; without it, Windows draws Arial,
    // whose metrics Liberation Sans copies.
    const QDir schriften(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString &datei : schriften.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(schriften.filePath(datei));
#ifdef Q_OS_WIN
    QFont::insertSubstitution(QStringLiteral("Liberation Sans"), QStringLiteral("Arial"));
#endif

    // The program speaks German whatever the desktop's language.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    auto *uebersetzung = new QTranslator(&app);
    if (uebersetzung->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(uebersetzung);
}
