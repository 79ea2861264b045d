// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fehlermeldung.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMessageBox>

// Two helpers derive an error box's text and caption, and fehlerMelden blocks until that box
// closes.
QString fehlertext(const QString &meldung)
{
    // The empty check comes first because back() needs a character; "!" (33) sorts below "." (46),
    // so it gets no period.
    if (!meldung.isEmpty() && meldung.back() > QLatin1Char('.'))
        return meldung + QLatin1Char('.');
    return meldung;
}

QString fehlertitel()
{
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return name.left(1) + name.mid(1).toLower();
}

void fehlerMelden(const QString &meldung)
{
    QMessageBox box(QMessageBox::Critical, fehlertitel(), fehlertext(meldung), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("Fehlermeldung"));
    // Runs a nested event loop: timers and repaints go on meanwhile.
    box.exec();
}
