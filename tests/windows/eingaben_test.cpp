// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Hostile text pasted into the answer field and the settings fields: each gives its value or
// the exact conversion error, and the program goes on.
#include "programm.h"

#include <QClipboard>

#include <optional>

namespace {

// The tests only ask whether wert is set, to choose between the two expected outcomes; the number
// itself documents what the text converts to.
struct Eingabe
{
    const char *name;
    QString text;
    std::optional<std::int32_t> wert; // nullopt: the conversion fails
};

// QLineEdit keeps at most 32767 characters, as the platform's edit fields do: a longer paste
// is cut there.
const int feldlaenge = 32767;

// Rows are passed around by index into this list, which is static, so references to its entries
// stay valid. A new entry with a number must not be 20, the answer to the first task 10 + 10, and
// must lie outside the ranges of all three settings fields, because the tests expect such numbers
// to be wrong answers and refused settings.
const QList<Eingabe> &eingaben()
{
    // The smallest value is written as -2147483647 - 1 because 2147483648 alone does not fit an
    // int. Hexadecimal text fills all 32 bits, so $FFFFFFFF is -1 and not an overflow.
    static const QList<Eingabe> liste = {
        {"blank", QStringLiteral(" "), std::nullopt},
        {"minus", QStringLiteral("-"), std::nullopt},
        {"plus", QStringLiteral("+"), std::nullopt},
        {"letters", QStringLiteral("abc"), std::nullopt},
        {"digits and a letter", QStringLiteral("12a"), std::nullopt},
        {"inner blank", QStringLiteral("1 2"), std::nullopt},
        {"largest", QStringLiteral("2147483647"), 2147483647},
        {"one above the largest", QStringLiteral("2147483648"), std::nullopt},
        {"smallest", QStringLiteral("-2147483648"), -2147483647 - 1},
        {"one below the smallest", QStringLiteral("-2147483649"), std::nullopt},
        {"dollar alone", QStringLiteral("$"), std::nullopt},
        {"0x alone", QStringLiteral("0x"), std::nullopt},
        {"hex all ones", QStringLiteral("$FFFFFFFF"), -1},
        {"hex after x", QStringLiteral("x7fffffff"), 2147483647},
        {"umlaut", QStringLiteral("ä"), std::nullopt},
        {"Arabic-Indic digit", QStringLiteral("٣"), std::nullopt},
        {"full-width digits", QStringLiteral("１２"), std::nullopt},
        {"NUL character", QString(QChar(u'\0')), std::nullopt},
        {"100 000 digits", QString(100000, QLatin1Char('1')), std::nullopt},
    };
    return liste;
}

// The message quotes what the field holds, not what was pasted: for the 100 000 digits it contains
// 32767 ones. Shorter texts come back from left() unchanged.
QString fehlertextFuer(const QString &text)
{
    return QStringLiteral("'") + text.left(feldlaenge) +
        QStringLiteral("' is not a valid integer value.");
}

// Goes through the clipboard because typed keys are filtered and would not let most of these texts
// in. The field is cleared first, since paste() inserts at the cursor and would otherwise mix the
// text with what is there.
void einfuegen(QLineEdit *feld, const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
    feld->clear();
    feld->paste();
}

} // namespace

class FeindlicheEingaben : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Both data slots build the same table, so each entry is tried in the answer field and in the
    // settings.
    void answerFieldDuringAGame_data() { tabelle(); }
    void answerFieldDuringAGame();
    void answerFieldWhileIdleDoesNothing();
    void settingsFields_data() { tabelle(); }
    void settingsFields();

private:
    // One row per entry, named after it. The column carries just the index, so Eingabe need not be
    // known to Qt's meta-type system.
    static void tabelle()
    {
        QTest::addColumn<int>("nummer");
        for (int i = 0; i < eingaben().size(); ++i)
            QTest::newRow(eingaben()[i].name) << i;
    }
};

void FeindlicheEingaben::answerFieldDuringAGame()
{
    QFETCH(int, nummer);
    const Eingabe &e = eingaben()[nummer];
    Programm p;
    p.schnell();
    Regie regie(p.stoppen());
    // Stays empty if no box appears, which differs from a box with an empty message.
    std::optional<QString> meldung;
    // The text arrives while the first block is falling, on row 1. What must follow depends on
    // whether it converts, so the second step is chosen below.
    regie.wenn([&] { return p.zustand.zeile == 1; }, [&] { einfuegen(p.edit1(), e.text); });
    if (e.wert) {
        // A number goes on as a wrong answer to 10 + 10, until "Stop".
        regie.wenn([&] { return p.zustand.zeile == 3; },
                   [&] { QTest::mouseClick(p.stop(), Qt::LeftButton); });
    } else {
        regie.wenn([] { return modaleBox() != nullptr; },
                   [&] {
                       meldung = modaleBox()->text();
                       QTest::keyClick(modaleBox(), Qt::Key_Return);
                   });
    }
    QTest::mouseClick(p.rechenart(0), Qt::LeftButton);
    // The click above returns after the game has ended, so both steps must have run by now.
    QVERIFY(regie.fertig());
    QVERIFY(!p.form1.spiel().laeuft());
    QCOMPARE(p.zustand.richtig, 0);
    if (e.wert) {
        // The state keeps the text as entered, for example $FFFFFFFF, and not the number -1 it
        // stands for.
        QCOMPARE(p.zustand.eingabe, e.text.toStdString());
        QCOMPARE(p.zustand.ungeloest, 1); // landed by the stop
        QVERIFY(!meldung);
    } else {
        QCOMPARE(meldung, std::optional<QString>(fehlertextFuer(e.text)));
        QCOMPARE(p.zustand.ungeloest, 0); // the game ended where it stood
        // All 4 columns of 22 rows are blank: the falling block was taken off the field and not
        // left standing or landed.
        for (int s = 0; s < 4; ++s) {
            for (int z = 0; z < 22; ++z)
                QCOMPARE(p.feld()->zelle(s, z), QStringLiteral("    "));
        }
        // After an error the choice of a new game stays locked, although no game is running.
        QVERIFY(!p.rechenartGruppe()->isEnabled());
    }
}

void FeindlicheEingaben::answerFieldWhileIdleDoesNothing()
{
    Programm p;
    // One program takes all the entries in turn, so it must also stay usable after the previous
    // ones.
    for (const Eingabe &e : eingaben()) {
        einfuegen(p.edit1(), e.text);
        // Gives anything queued by the paste the chance to run before the check for a box.
        QCoreApplication::processEvents();
        QVERIFY(modaleBox() == nullptr);
        QCOMPARE(p.edit1()->text(), e.text.left(feldlaenge));
    }
    QCOMPARE(p.zustand.zahlvon, 0);
    QVERIFY(p.rechenartGruppe()->isEnabled());
}

void FeindlicheEingaben::settingsFields()
{
    QFETCH(int, nummer);
    const Eingabe &e = eingaben()[nummer];
    // One field at a time, each in a new program, so that the message can be traced to the field
    // that got the text.
    for (const char *name : {"Edit1", "Edit2", "Edit3"}) {
        Programm p;
        // 20, 30 and speed 10 differ from the defaults 10, 40 and 5, so the checks below can tell
        // "nothing stored" from "defaults applied".
        p.schnell(20, 30);
        p.form3.show();
        einfuegen(p.kind<QLineEdit>(p.form3, name), e.text);
        Regie regie(p.stoppen());
        std::optional<QString> meldung;
        regie.wenn([] { return modaleBox() != nullptr; },
                   [&] {
                       meldung = modaleBox()->text();
                       QTest::keyClick(modaleBox(), Qt::Key_Return);
                   });
        QTest::mouseClick(p.kind<QPushButton>(p.form3, "Button1"), Qt::LeftButton);
        // Unlike in the idle case, a box must appear for every entry, either the refusal or the
        // conversion error.
        QVERIFY(regie.fertig());
        QVERIFY(p.form3.isVisible());
        if (e.wert) {
            // Every value here is out of range: refused, and the defaults apply.
            QCOMPARE(meldung, std::optional<QString>(QStringLiteral("Falsche Werte")));
            QCOMPARE(p.zustand.zahlvon, 10);
            QCOMPARE(p.zustand.tempo, 5);
            QCOMPARE(p.zustand.voreingestellt, 1);
        } else {
            QCOMPARE(meldung, std::optional<QString>(fehlertextFuer(e.text)));
            QCOMPARE(p.zustand.zahlvon, 20); // nothing stored
            QCOMPARE(p.zustand.zahlbis, 30);
            QCOMPARE(p.zustand.tempo, 10);
        }
    }
}

// Runs each slot with a data table once per entry, all in one process with one QApplication.
QTEST_MAIN(FeindlicheEingaben)
#include "eingaben_test.moc"
