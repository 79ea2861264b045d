// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sprechweise.h"

#include <QList>
#include <QStringView>

namespace {

bool nurZiffern(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

QString rechenzeichenInWorten(QStringView zeichen)
{
    if (zeichen == u"+")
        return QStringLiteral("plus");
    if (zeichen == u"-")
        return QStringLiteral("minus");
    if (zeichen == u"x")
        return QStringLiteral("mal");
    if (zeichen == u":")
        return QStringLiteral("geteilt durch");
    return {};
}

} // namespace

QString gesprochen(const QString &zelle)
{
    const QString text = zelle.trimmed();
    // A task is "number operator number", one blank on each side of the operator.
    const QList<QStringView> teile = QStringView(text).split(u' ', Qt::SkipEmptyParts);
    if (teile.size() != 3 || !nurZiffern(teile[0]) || !nurZiffern(teile[2]))
        return text;
    const QString wort = rechenzeichenInWorten(teile[1]);
    if (wort.isEmpty())
        return text;
    return teile[0].toString() + QLatin1Char(' ') + wort + QLatin1Char(' ') + teile[2].toString();
}
