// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sprechweise.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <utility>

namespace {

// Accepts only 0 to 9, so a sign, a decimal comma or an empty text makes it false.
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
    // Empty for an unknown sign; gesprochen then leaves the text as it is.
    return {};
}

// A number's German word, as far as its syllables go.
QString zahlwort(qint64 zahl)
{
    static const char *const einer[] = {"null", "eins",  "zwei",   "drei", "vier",
                                        "fünf", "sechs", "sieben", "acht", "neun"};
    static const char *const zehn_bis_19[] = {"zehn",     "elf",      "zwölf",    "dreizehn",
                                              "vierzehn", "fünfzehn", "sechzehn", "siebzehn",
                                              "achtzehn", "neunzehn"};
    static const char *const zehner[] = {"",        "",        "zwanzig", "dreißig", "vierzig",
                                         "fünfzig", "sechzig", "siebzig", "achtzig", "neunzig"};
    // Largest first: the first step that fits splits the number, and what remains is smaller than
    // that step.
    static const std::pair<qint64, const char *> stufen[] = {
        {1000000, "millionen"}, {1000, "tausend"}, {100, "hundert"}};
    for (const auto &[wert, wort] : stufen) {
        if (zahl >= wert) {
            // 2345 is split at 1000 into "zwei", "tausend" and the word for 345. A remainder of 0
            // is left out, or 100 would end in "null".
            const QString rest = zahl % wert ? zahlwort(zahl % wert) : QString();
            return zahlwort(zahl / wert) + QString::fromLatin1(wort) + rest;
        }
    }
    if (zahl >= 20) {
        const QString zehnerwort = QString::fromUtf8(zehner[zahl / 10]);
        // German puts the ones before the tens: 27 is "sieben" + "und" + "zwanzig".
        return zahl % 10 ? zahlwort(zahl % 10) + QStringLiteral("und") + zehnerwort : zehnerwort;
    }
    if (zahl >= 10)
        return QString::fromUtf8(zehn_bis_19[zahl - 10]);
    // Only 0 to 9 gets here, provided the number was not negative; a negative one would index
    // before the table. sprechdauer passes runs of digits, which carry no sign.
    return QString::fromUtf8(einer[zahl]);
}

bool vokal(QChar c)
{
    return QStringView(u"aeiouyäöüAEIOUYÄÖÜ").contains(c);
}

// The syllables of a German word: its groups of vowels ("ei", "au", "ie" count once).
int silben(QStringView wort)
{
    int anzahl = 0;
    bool zuvorVokal = false;
    for (const QChar c : wort) {
        const bool jetzt = vokal(c);
        // Only the start of a group counts: "sieben" has "ie" and "e", so two.
        if (jetzt && !zuvorVokal)
            ++anzahl;
        zuvorVokal = jetzt;
    }
    return anzahl;
}

} // namespace

int sprechdauer(const QString &text)
{
    int silbenZahl = 0;
    int pausen = 0;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        qsizetype ende = i + 1;
        if (c.isDigit()) {
            while (ende < text.size() && text[ende].isDigit())
                ++ende;
            // (Longer runs of digits than a qint64 holds are read digit by digit.)
            const QStringView ziffern = QStringView(text).sliced(i, ende - i);
            // Fifteen digits fit a qint64 with room to spare, so toLongLong cannot overflow.
            if (ziffern.size() <= 15) {
                silbenZahl += silben(zahlwort(ziffern.toLongLong()));
            } else {
                for (const QChar ziffer : ziffern)
                    silbenZahl += silben(zahlwort(ziffer.digitValue()));
            }
        } else if (c.isLetter()) {
            while (ende < text.size() && text[ende].isLetter())
                ++ende;
            // At least one, since a word without vowels, such as the "x" of a task, takes time to
            // say as well.
            silbenZahl += std::max(1, silben(QStringView(text).sliced(i, ende - i)));
        } else if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            // Blanks and other signs such as "+" add nothing, so a text should go through
            // gesprochen first if its operator is to count.
            ++pausen;
        }
        i = ende;
    }
    // With nothing to say the duration is 0, not the base amount of 600.
    if (silbenZahl == 0 && pausen == 0)
        return 0;
    // "27 plus 14, Spalte 2" has 5 + 1 + 2 + 2 + 1 = 11 syllables and one pause: 600 + 2200 + 370
    // = 3170.
    return 600 + 200 * silbenZahl + 370 * pausen;
}

QString gesprochen(const QString &zelle)
{
    // The parts below are views into this string, so it must live as long as they are used.
    const QString text = zelle.trimmed();
    // A task is "number operator number", one blank on each side of the operator.
    const QList<QStringView> teile = QStringView(text).split(u' ', Qt::SkipEmptyParts);
    // A result such as "41" or "-7" is a single part and comes back merely trimmed; "12 : 4" goes
    // on and becomes "12 geteilt durch 4".
    if (teile.size() != 3 || !nurZiffern(teile[0]) || !nurZiffern(teile[2]))
        return text;
    const QString wort = rechenzeichenInWorten(teile[1]);
    if (wort.isEmpty())
        return text;
    return teile[0].toString() + QLatin1Char(' ') + wort + QLatin1Char(' ') + teile[2].toString();
}
