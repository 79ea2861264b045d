// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "anwendung.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <QWidget>
#include <QWindow>

#include <utility>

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
    // (A name filter costs a regular expression: only where there is a folder to filter.)
    const QDir schriften(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    if (schriften.exists()) {
        for (const QString &datei : schriften.entryList({QStringLiteral("*.ttf")}, QDir::Files))
            QFontDatabase::addApplicationFont(schriften.filePath(datei));
    }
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

namespace {

// Watches every event of the application until the task has run: the window's first expose
// (after it is handled, its picture is on screen) and any input that could reach a window the
// task builds (a pointer that merely enters or moves cannot).
class ErstesBild : public QObject
{
public:
    ErstesBild(QWidget *fenster, std::function<void()> aufgabe)
        : QObject(fenster)
        , m_fenster(fenster)
        , m_aufgabe(std::move(aufgabe))
    {
        QCoreApplication::instance()->installEventFilter(this);
    }

    bool eventFilter(QObject *ziel, QEvent *ereignis) override
    {
        if (eingabe(ereignis->type())) {
            ausfuehren();
        } else if (ereignis->type() == QEvent::Expose && ziel == m_fenster->windowHandle()) {
            // Queued: the expose is handled (and the picture sent) before the task runs.
            QTimer::singleShot(0, this, &ErstesBild::ausfuehren);
        }
        return false;
    }

private:
    static bool eingabe(QEvent::Type art)
    {
        switch (art) {
        case QEvent::ShortcutOverride:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
        case QEvent::ContextMenu:
        case QEvent::InputMethod:
            return true;
        default:
            return false;
        }
    }

    void ausfuehren()
    {
        if (!m_aufgabe)
            return;
        QCoreApplication::instance()->removeEventFilter(this);
        std::exchange(m_aufgabe, nullptr)();
        deleteLater();
    }

    QWidget *m_fenster;
    std::function<void()> m_aufgabe;
};

} // namespace

void nachDemErstenBild(QWidget *fenster, std::function<void()> aufgabe)
{
    new ErstesBild(fenster, std::move(aufgabe));
}
