// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Screen readers, keyboard-only play and high-DPI screens.
#include "ansage.h"
#include "programm.h"
#include "sprechweise.h"

#include <QAccessible>
#include <QMenuBar>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <memory>
#include <optional>

namespace {

QAccessibleInterface *zugang(QObject *objekt)
{
    return QAccessible::queryAccessibleInterface(objekt);
}

QString name(QObject *objekt)
{
    QAccessibleInterface *i = zugang(objekt);
    return i ? i->text(QAccessible::Name) : QStringLiteral("<none>");
}

// Collects the accessibility events of the play field, its cells and the answer field.
struct Ereignisse
{
    static inline QList<std::pair<QAccessible::Event, QString>> feld; // the play field's
    static inline QStringList zellen; // names of cells that changed
    static inline QStringList antwortfeld; // descriptions the answer field announced as changed
    static void handler(QAccessibleEvent *e)
    {
        QAccessibleInterface *i = e->accessibleInterface();
        if (e->object() && e->object()->objectName() == QLatin1String("Edit1") &&
            e->type() == QAccessible::DescriptionChanged)
            antwortfeld.append(i->text(QAccessible::Description));
        if (qobject_cast<Spielfeld *>(e->object()) != nullptr) {
            feld.append({e->type(),
                         e->type() == QAccessible::ValueChanged
                             ? i->text(QAccessible::Value)
                             : i->text(QAccessible::Description)});
        } else if (e->object() == nullptr && i && i->role() == QAccessible::Cell &&
                   e->type() == QAccessible::NameChanged) {
            zellen.append(i->text(QAccessible::Name));
        }
    }
};

// Accessibility switched on as a screen reader would, for one scope, with its events collected.
struct Bildschirmleser
{
    QPlatformAccessibility *plattform =
        QGuiApplicationPrivate::platformIntegration()->accessibility();
    Bildschirmleser()
    {
        Ereignisse::feld.clear();
        Ereignisse::zellen.clear();
        Ereignisse::antwortfeld.clear();
        QAccessible::installUpdateHandler(&Ereignisse::handler);
        plattform->setActive(true);
    }
    ~Bildschirmleser()
    {
        plattform->setActive(false);
        QAccessible::installUpdateHandler(nullptr);
    }
};

} // namespace

class Zugang : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyControlHasAGermanName();
    void displaysAreTiedToTheirCaptions();
    void playFieldIsATableWithTheFallingTaskAsItsValue();
    void screenReaderHearsEachEventOnce_data();
    void screenReaderHearsEachEventOnce();
    void tasksAreSpokenInWords_data();
    void tasksAreSpokenInWords();
    void speechLengthIsEstimatedAsTheVoiceSpeaks_data();
    void speechLengthIsEstimatedAsTheVoiceSpeaks();
    void aQueuingVoiceHearsOnlyTheFallingTask_data();
    void aQueuingVoiceHearsOnlyTheFallingTask();
    void focusReturnsToTheMainWindowWhenADialogCloses();
    void windowsGoWhileAScreenReaderListens();
    void dialogBuiltWhileAScreenReaderListensIsNewToItWhenItOpens();
    void scaledWindowLooksLikeTheUnscaledOneAtTwiceTheSize();
};

void Zugang::everyControlHasAGermanName()
{
    Programm p;
    QCOMPARE(name(p.edit1()), QStringLiteral("Lösung"));
    QCOMPARE(name(p.rechenartGruppe()), QStringLiteral("Rechenart"));
    // Without the symbols, which screen readers would read by their own punctuation rules.
    const QString rechenarten[] = {"Addition", "Subtraktion", "Multiplikation", "Division",
                                   "Gemischt"};
    for (int i = 0; i < 5; ++i)
        QCOMPARE(name(p.rechenart(i)), rechenarten[i]);
    QCOMPARE(name(p.stop()), QStringLiteral("Stop"));
    QCOMPARE(name(p.feld()), QStringLiteral("Spielfeld"));

    QAccessibleInterface *leiste = zugang(p.form1.menuBar());
    QStringList befehle;
    for (int i = 0; i < leiste->childCount(); ++i)
        befehle << leiste->child(i)->text(QAccessible::Name);
    QCOMPARE(befehle, (QStringList{"Voreinstellung", "Info", "Ende"}));

    QCOMPARE(name(p.kind<QLineEdit>(p.form3, "Edit1")), QStringLiteral("von"));
    QCOMPARE(name(p.kind<QLineEdit>(p.form3, "Edit2")), QStringLiteral("bis"));
    QCOMPARE(name(p.kind<QLineEdit>(p.form3, "Edit3")), QStringLiteral("Fallgeschwindigkeit"));
    QCOMPARE(name(p.kind<QPushButton>(p.form3, "Button1")), QStringLiteral("OK"));
    QCOMPARE(name(p.kind<QPushButton>(p.form2, "Button1")), QStringLiteral("OK"));

    // The dialogs are dialogs for a screen reader, which then reads their texts on opening;
    // each settings field tells its range.
    QCOMPARE(zugang(&p.form2)->role(), QAccessible::Dialog);
    QCOMPARE(zugang(&p.form3)->role(), QAccessible::Dialog);
    QCOMPARE(name(&p.form3), QStringLiteral("Voreinstellung"));
    QCOMPARE(zugang(p.kind<QLineEdit>(p.form3, "Edit1"))->text(QAccessible::Description),
             QStringLiteral("2 bis 50"));
    QCOMPARE(zugang(p.kind<QLineEdit>(p.form3, "Edit3"))->text(QAccessible::Description),
             QStringLiteral("1 bis 10"));
}

void Zugang::displaysAreTiedToTheirCaptions()
{
    Programm p;
    const std::pair<const char *, const char *> paare[] = {{"Label3", "Label6"},
                                                           {"Label5", "Label7"},
                                                           {"Label8", "Label9"},
                                                           {"Label10", "Label11"},
                                                           {"Label12", "Label13"}};
    for (const auto &[beschriftung, anzeige] : paare) {
        QAccessibleInterface *i = zugang(p.label(anzeige));
        bool gefunden = false;
        for (const auto &[andere, art] : i->relations(QAccessible::Label))
            gefunden = gefunden || andere->object() == p.label(beschriftung);
        QVERIFY2(gefunden, anzeige);
    }
}

void Zugang::playFieldIsATableWithTheFallingTaskAsItsValue()
{
    Programm p;
    p.schnell();
    // Every utterance as it comes, as to a screen reader that speaks each at once: no voice is
    // estimated (that is the Vorleser's own test).
    p.form1.vorleser().stimmeSchaetzen({});
    QAccessibleInterface *feld = zugang(p.feld());
    QCOMPARE(feld->role(), QAccessible::Table);
    QAccessibleTableInterface *tabelle = feld->tableInterface();
    QVERIFY(tabelle);
    QCOMPARE(tabelle->rowCount(), 22);
    QCOMPARE(tabelle->columnCount(), 4);
    QCOMPARE(feld->childCount(), 88);

    auto leser = std::make_unique<Bildschirmleser>();
    Regie regie(p.stoppen());
    std::optional<QString> wertImFall;
    std::optional<QString> zelleImFall;
    std::optional<QString> standImFall;
    regie
        .wenn(
            [&] {
                // Read while the block is shown, from row 2 on: where the pause handles no
                // events (Windows), a step's action only runs once the block has moved on, and
                // on a busy machine a step may pass without a check.
                const int zeile = p.zustand.zeile;
                if (zeile < 2 || p.feld()->zelle(3, zeile).trimmed().isEmpty())
                    return false;
                wertImFall = feld->text(QAccessible::Value);
                zelleImFall = tabelle->cellAt(zeile, 3)->text(QAccessible::Name);
                standImFall = zugang(p.edit1())->text(QAccessible::Description);
                return true;
            },
            [&] { QTest::keyClicks(p.edit1(), "20"); }) // 10 + 10 solved
        .wenn([&] { return p.zustand.richtig == 1 && p.zustand.zeile >= 3; },
              [&] { QTest::mouseClick(p.stop(), Qt::LeftButton); }); // 16 + 18 lands
    QTest::mouseClick(p.rechenart(0), Qt::LeftButton);
    leser.reset();
    QVERIFY(regie.fertig());

    QCOMPARE(wertImFall, std::optional<QString>(QStringLiteral("10 plus 10, Spalte 4")));
    QCOMPARE(zelleImFall, std::optional<QString>(QStringLiteral("10 plus 10")));
    // Block 2 landed in column 3, below the row where the stop caught it (row 4 where the
    // pause handles events, later where it sleeps).
    QStringList spalte3;
    for (int zeile = 0; zeile < 22; ++zeile)
        spalte3 << tabelle->cellAt(zeile, 2)->text(QAccessible::Name).trimmed();
    QCOMPARE(spalte3.count(QStringLiteral("34")), 1);
    QVERIFY(spalte3.indexOf(QStringLiteral("34")) >= 4);
    // The value follows the falling block; the description is what a screen reader is told,
    // one utterance for what comes together between two event processings: at speed 10, with
    // a fall of about a second, the task alone.
    const QList<std::pair<QAccessible::Event, QString>> erwartet = {
        {QAccessible::ValueChanged, "10 plus 10, Spalte 4"},
        {QAccessible::DescriptionChanged, "10 plus 10"},
        {QAccessible::ValueChanged, ""}, // solved
        {QAccessible::ValueChanged, "16 plus 18, Spalte 3"},
        {QAccessible::DescriptionChanged, "16 plus 18"},
        {QAccessible::ValueChanged, ""},
        {QAccessible::DescriptionChanged,
         "Verpasst, 16 plus 18 gleich 34. Spiel beendet. richtig 1, ungelöst 1, Punkte 50"},
    };
    QList<std::pair<QAccessible::Event, QString>> gesehen;
    for (const auto &e : Ereignisse::feld) {
        if (e.first == QAccessible::ValueChanged || e.first == QAccessible::DescriptionChanged)
            gesehen.append(e);
    }
    QCOMPARE(gesehen, erwartet);
    // The answer field, where the player's focus is, tells the state on demand.
    // (Nothing counted yet: the counters are left out.)
    QCOMPARE(
        standImFall,
        std::optional<QString>(QStringLiteral("Aufgabe 10 plus 10, Spalte 4. Geschwindigkeit 10")));
    QCOMPARE(p.edit1()->accessibleDescription(),
             QStringLiteral("Zuletzt verpasst, 16 plus 18 gleich 34. richtig 1, ungelöst 1, "
                            "Punkte 50, Geschwindigkeit 10"));
    // ... and only then: a change of it is never announced, or a screen reader that speaks the
    // focused field's new description would say each task a second time.
    QCOMPARE(Ereignisse::antwortfeld, QStringList());
    // Every step renames the cells it draws into and clears.
    QCOMPARE(Ereignisse::zellen.count(QStringLiteral("10 plus 10")), 3);
    QVERIFY(Ereignisse::zellen.contains(QStringLiteral("34")));
}

using Ablauf = std::function<void(Vorleser &)>;
Q_DECLARE_METATYPE(Ablauf)

void Zugang::screenReaderHearsEachEventOnce_data()
{
    QTest::addColumn<Ablauf>("ablauf");
    QTest::addColumn<QStringList>("gesagt");

    // The window operations of a game start, as the game calls them: the field is cleared.
    const auto start = [](Vorleser &v, int rechenart, const char *tempo = "5") {
        v.rechenartGewaehlt(rechenart);
        for (int spalte = 0; spalte < 4; ++spalte) {
            for (int zeile = 0; zeile < 22; ++zeile)
                v.zelleGeschrieben(spalte, zeile, QStringLiteral("  "));
        }
        v.anzeigeGesetzt(Anzeige::punkte, QStringLiteral("      0"));
        v.anzeigeGesetzt(Anzeige::richtig, QStringLiteral(" 0"));
        v.anzeigeGesetzt(Anzeige::ungeloest, QStringLiteral(" 0"));
        v.rechenartFreigegeben(false);
        v.anzeigeGesetzt(Anzeige::tempo, QString::fromLatin1(tempo));
    };
    // One block falling from row 0 to row `bis`, with an event processing after each draw.
    const auto fallen = [](Vorleser &v, int spalte, const QString &aufgabe, int bis) {
        for (int zeile = 0; zeile <= bis; ++zeile) {
            v.zelleGeschrieben(spalte, zeile, aufgabe);
            v.ausgeben();
            v.zelleGeschrieben(spalte, zeile, QStringLiteral("    "));
            v.ausgeben();
        }
    };
    // A block that falls to row `zeile` unanswered and lands there with its result.
    const auto landen = [=](Vorleser &v, int spalte, const QString &aufgabe, int zeile,
                            const QString &ergebnis, const QString &ungeloest) {
        fallen(v, spalte, aufgabe, zeile - 1);
        v.zelleGeschrieben(spalte, zeile, ergebnis);
        v.anzeigeGesetzt(Anzeige::ungeloest, ungeloest);
    };

    QTest::newRow("each block once, task first, however far it falls") << Ablauf([=](Vorleser &v) {
        start(v, 0);
        fallen(v, 3, QStringLiteral(" 10 + 10"), 5);
    }) << QStringList{"10 plus 10, Spalte 4. Neues Spiel, Addition"};
    QTest::newRow("solved: the next task follows at once") << Ablauf([=](Vorleser &v) {
        start(v, 2);
        fallen(v, 3, QStringLiteral(" 4 x 2"), 1);
        v.anzeigeGesetzt(Anzeige::richtig, QStringLiteral(" 1"));
        v.anzeigeGesetzt(Anzeige::punkte, QStringLiteral("    500"));
        v.anzeigeGesetzt(Anzeige::tempo, QStringLiteral("5"));
        fallen(v, 0, QStringLiteral(" 6 x 7"), 0);
    }) << QStringList{"4 mal 2, Spalte 4. Neues Spiel, Multiplikation", "6 mal 7, Spalte 1"};
    QTest::newRow("missed with its own task and result, after the new task; a slower speed")
        << Ablauf([=](Vorleser &v) {
               start(v, 1);
               landen(v, 1, QStringLiteral(" 30 - 12"), 21, QStringLiteral("     18"),
                      QStringLiteral(" 1"));
               v.anzeigeGesetzt(Anzeige::tempo, QStringLiteral("4"));
               fallen(v, 2, QStringLiteral(" 21 - 3"), 0);
           })
        << QStringList{"30 minus 12, Spalte 2. Neues Spiel, Subtraktion",
                       "21 minus 3, Spalte 3. Verpasst, 30 minus 12 gleich 18. Geschwindigkeit 4"};
    QTest::newRow("the end with counters and score, once")
        << Ablauf([=](Vorleser &v) {
               start(v, 3);
               fallen(v, 0, QStringLiteral(" 8 : 2"), 0);
               v.anzeigeGesetzt(Anzeige::richtig, QStringLiteral(" 1"));
               v.anzeigeGesetzt(Anzeige::punkte, QStringLiteral("    500"));
               v.spielBeendet();
               v.spielBeendet();
           })
        << QStringList{"8 geteilt durch 2, Spalte 1. Neues Spiel, Division",
                       "Gelöst. Spiel beendet. richtig 1, ungelöst 0, Punkte 500"};
    QTest::newRow("a game chosen during the last one: its end with its figures, then the next")
        << Ablauf([=](Vorleser &v) {
               start(v, 0);
               fallen(v, 0, QStringLiteral(" 10 + 10"), 0);
               v.anzeigeGesetzt(Anzeige::richtig, QStringLiteral(" 1"));
               v.anzeigeGesetzt(Anzeige::punkte, QStringLiteral("    500"));
               // stopped in row 3: lands below
               landen(v, 1, QStringLiteral(" 16 + 18"), 4, QStringLiteral("     34"),
                      QStringLiteral(" 1"));
               start(v, 4); // the game start resets the score and the counters first
               fallen(v, 1, QStringLiteral(" 12 - 2"), 0);
           })
        << QStringList{"10 plus 10, Spalte 1. Neues Spiel, Addition", "16 plus 18, Spalte 2",
                       "Verpasst, 16 plus 18 gleich 34. Spiel beendet. richtig 1, ungelöst 1, "
                       "Punkte 500. 12 minus 2, Spalte 2. Neues Spiel, Gemischt"};
    QTest::newRow("the first change of speed in a game that starts at the last one's speed")
        << Ablauf([=](Vorleser &v) {
               start(v, 0);
               fallen(v, 0, QStringLiteral(" 10 + 10"), 0);
               v.spielBeendet();
               start(v, 0);
               fallen(v, 1, QStringLiteral(" 16 + 18"), 0);
               v.anzeigeGesetzt(Anzeige::tempo, QStringLiteral("4"));
               fallen(v, 2, QStringLiteral(" 19 + 14"), 0);
           })
        << QStringList{"10 plus 10, Spalte 1. Neues Spiel, Addition",
                       "Spiel beendet. richtig 0, ungelöst 0, Punkte 0",
                       "16 plus 18, Spalte 2. Neues Spiel, Addition",
                       "19 plus 14, Spalte 3. Geschwindigkeit 4"};
    // What follows the task must be over before the block lands: a fall of 22 rows takes 3.1 s
    // at speed 9 and 5.1 s at speed 8; a column filled up to row 8 leaves 4 s at speed 5.
    QTest::newRow("the faster the fall, the less after the task")
        << Ablauf([=](Vorleser &v) {
               start(v, 4, "9");
               landen(v, 0, QStringLiteral(" 12 : 3"), 21, QStringLiteral("      4"),
                      QStringLiteral(" 1"));
               v.anzeigeGesetzt(Anzeige::tempo, QStringLiteral("8"));
               landen(v, 1, QStringLiteral(" 3 x 4"), 21, QStringLiteral("     12"),
                      QStringLiteral(" 2"));
               v.anzeigeGesetzt(Anzeige::tempo, QStringLiteral("5"));
               for (int zeile = 8; zeile < 21; ++zeile)
                   v.zelleGeschrieben(2, zeile, QStringLiteral("      1"));
               fallen(v, 2, QStringLiteral(" 20 - 10"), 0);
               fallen(v, 3, QStringLiteral(" 11 + 12"), 0);
           })
        << QStringList{"12 geteilt durch 3", "3 mal 4, Spalte 2", "20 minus 10, Spalte 3",
                       "11 plus 12, Spalte 4"};
}

void Zugang::tasksAreSpokenInWords_data()
{
    QTest::addColumn<QString>("zelle");
    QTest::addColumn<QString>("gehoert");
    QTest::newRow("addition") << " 27 + 14"
                              << "27 plus 14";
    QTest::newRow("subtraction") << "34 - 16"
                                 << "34 minus 16";
    QTest::newRow("multiplication") << " 0 x 7"
                                    << "0 mal 7";
    QTest::newRow("division") << "54 : 6"
                              << "54 geteilt durch 6";
    QTest::newRow("a result") << "     34"
                              << "34";
    QTest::newRow("a blank cell") << "    "
                                  << "";
    QTest::newRow("no task: an unknown sign") << "3 ? 4"
                                              << "3 ? 4";
    QTest::newRow("no task: not numbers") << "a + b"
                                          << "a + b";
}

void Zugang::tasksAreSpokenInWords()
{
    QFETCH(QString, zelle);
    QFETCH(QString, gehoert);
    QCOMPARE(gesprochen(zelle), gehoert);
}

void Zugang::speechLengthIsEstimatedAsTheVoiceSpeaks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gemessen");
    // Lengths of espeak-ng's German voice at its default rate (espeak-ng -v de -w).
    QTest::newRow("short numbers") << "12 mal 7" << 1420;
    QTest::newRow("teens") << "16 plus 18" << 1574;
    QTest::newRow("compound numbers") << "85 minus 47" << 2521;
    QTest::newRow("with its column") << "27 plus 14, Spalte 2" << 3206;
    QTest::newRow("a missed block") << "Verpasst, 16 plus 18 gleich 34" << 3373;
    QTest::newRow("thousands, three pauses")
        << "Spiel beendet. richtig 5, ungelöst 2, Punkte 1250" << 5492;
    QTest::newRow("one word") << "Gelöst" << 678;
}

void Zugang::speechLengthIsEstimatedAsTheVoiceSpeaks()
{
    QFETCH(QString, text);
    QFETCH(int, gemessen);
    // Never much shorter than the voice (a task would be sent into speech still going on),
    // and not so long that tasks the player could hear are held back.
    const int geschaetzt = sprechdauer(text);
    QVERIFY2(geschaetzt >= gemessen * 0.9 && geschaetzt <= gemessen * 1.5,
             qPrintable(QStringLiteral("%1 ms for %2 ms").arg(geschaetzt).arg(gemessen)));
}

using AblaufMitUhr = std::function<void(Vorleser &, qint64 &)>;
Q_DECLARE_METATYPE(AblaufMitUhr)

void Zugang::aQueuingVoiceHearsOnlyTheFallingTask_data()
{
    QTest::addColumn<AblaufMitUhr>("ablauf");
    QTest::addColumn<QStringList>("gesagt");

    const auto start = [](Vorleser &v) {
        v.rechenartGewaehlt(4);
        v.anzeigeGesetzt(Anzeige::richtig, QStringLiteral(" 0"));
        v.anzeigeGesetzt(Anzeige::ungeloest, QStringLiteral(" 0"));
        v.rechenartFreigegeben(false);
        v.anzeigeGesetzt(Anzeige::tempo, QStringLiteral("10"));
    };
    // A block falling through all 22 rows, 100 ms a step, and landing unanswered.
    const auto landen = [](Vorleser &v, qint64 &uhr, int spalte, const QString &aufgabe,
                           const QString &ergebnis, int ungeloest) {
        for (int zeile = 0; zeile < 21; ++zeile) {
            v.zelleGeschrieben(spalte, zeile, aufgabe);
            v.ausgeben();
            uhr += 100;
            v.zelleGeschrieben(spalte, zeile, QStringLiteral("    "));
        }
        v.zelleGeschrieben(spalte, 21, ergebnis);
        v.anzeigeGesetzt(Anzeige::ungeloest, QString::number(ungeloest));
        v.ausgeben();
    };
    QTest::newRow("blocks that fall while the voice is busy are not said; the end is")
        << AblaufMitUhr([=](Vorleser &v, qint64 &uhr) {
               start(v);
               // The game start moves the focus: the screen reader presents the field with the
               // state, the first task in it, in about 5.5 s.
               v.fokusKommt(QStringLiteral("Lösung, Text"));
               landen(v, uhr, 0, QStringLiteral("10 + 10"), QStringLiteral("20"), 1);
               landen(v, uhr, 1, QStringLiteral("16 + 18"), QStringLiteral("34"), 2);
               // The voice is free during this block's fall: it is said then.
               landen(v, uhr, 2, QStringLiteral("19 - 14"), QStringLiteral("5"), 3);
               v.spielBeendet();
           })
        << QStringList{"19 minus 14", "Spiel beendet. richtig 0, ungelöst 3, Punkte 0"};
    QTest::newRow("a newer block takes the place of one still waiting")
        << AblaufMitUhr([=](Vorleser &v, qint64 &uhr) {
               start(v);
               landen(v, uhr, 0, QStringLiteral("96 : 8"), QStringLiteral("12"), 1);
               // Said as it appears, and still being said when it lands (2.1 s of fall, 2.2 s
               // of words): of the next two, only the one still falling is said, once the
               // voice is free.
               v.zelleGeschrieben(1, 0, QStringLiteral("77 - 38"));
               v.ausgeben();
               v.zelleGeschrieben(1, 0, QStringLiteral("    "));
               v.anzeigeGesetzt(Anzeige::richtig, QStringLiteral("1"));
               v.zelleGeschrieben(2, 0, QStringLiteral("85 - 47"));
               v.ausgeben();
               uhr += 3000;
               v.ausgeben();
           })
        << QStringList{"96 geteilt durch 8", "85 minus 47"};
    QTest::newRow("a key press silences the voice: the next task is said at once")
        << AblaufMitUhr([=](Vorleser &v, qint64 &uhr) {
               start(v);
               v.fokusKommt(QStringLiteral("Lösung, Text"));
               v.ausgeben();
               uhr += 200;
               // The player answers the task heard in the field's state: the block is solved
               // and the next one appears at once, then is solved in its first row.
               v.tasteGedrueckt();
               v.zelleGeschrieben(0, 0, QStringLiteral("10 + 10"));
               v.ausgeben();
               uhr += 50;
               v.zelleGeschrieben(0, 0, QStringLiteral("    "));
               v.anzeigeGesetzt(Anzeige::richtig, QStringLiteral("1"));
               v.ausgeben();
           })
        << QStringList{"10 plus 10"};
}

void Zugang::aQueuingVoiceHearsOnlyTheFallingTask()
{
    QFETCH(AblaufMitUhr, ablauf);
    QFETCH(QStringList, gesagt);
    Vorleser vorleser;
    qint64 uhr = 1000;
    vorleser.stimmeSchaetzen([&uhr] { return uhr; });
    QStringList gehoert;
    connect(&vorleser, &Vorleser::sagen, this, [&](const QString &text) { gehoert << text; });
    ablauf(vorleser, uhr);
    QCOMPARE(gehoert, gesagt);
}

void Zugang::screenReaderHearsEachEventOnce()
{
    QFETCH(Ablauf, ablauf);
    QFETCH(QStringList, gesagt);
    Vorleser vorleser;
    QStringList gehoert;
    connect(&vorleser, &Vorleser::sagen, this, [&](const QString &text) { gehoert << text; });
    ablauf(vorleser);
    QCOMPARE(gehoert, gesagt);
}

void Zugang::focusReturnsToTheMainWindowWhenADialogCloses()
{
    Programm p;
    p.edit1()->setFocus();
    QTest::keyClick(p.edit1(), Qt::Key_V, Qt::ControlModifier);
    QVERIFY(p.form3.isVisible());
    QVERIFY(aktivieren(&p.form3));
    QTest::mouseClick(p.kind<QPushButton>(p.form3, "Button1"), Qt::LeftButton); // accepted
    QVERIFY(!p.form3.isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), &p.form1);
    QCOMPARE(QApplication::focusWidget(), p.edit1());
}

void Zugang::windowsGoWhileAScreenReaderListens()
{
    // Interfaces of the play field, its cells and the menu commands are registered with Qt;
    // they must go with their windows, also right after a game.
    Bildschirmleser leser;
    for (int runde = 0; runde < 3; ++runde) {
        auto p = std::make_unique<Programm>();
        p->schnell();
        QAccessibleInterface *feld = zugang(p->feld());
        QCOMPARE(feld->tableInterface()->cellAt(0, 0)->text(QAccessible::Name), QString());
        QAccessibleInterface *leiste = zugang(p->form1.menuBar());
        QCOMPARE(leiste->child(2)->text(QAccessible::Name), QStringLiteral("Ende"));
        Regie regie(p->stoppen());
        regie.wenn([&] { return p->zustand.zeile == 2; },
                   [&] { QTest::mouseClick(p->stop(), Qt::LeftButton); });
        QTest::mouseClick(p->rechenart(runde), Qt::LeftButton);
        QVERIFY(regie.fertig());
    }
    QVERIFY(!Ereignisse::zellen.isEmpty());
}

void Zugang::dialogBuiltWhileAScreenReaderListensIsNewToItWhenItOpens()
{
    Bildschirmleser leser;
    // What a screen reader hears of the info dialog and its lines.
    static QList<QAccessible::Event> gehoert;
    gehoert.clear();
    QAccessible::installUpdateHandler([](QAccessibleEvent *e) {
        const auto *widget = qobject_cast<const QWidget *>(e->object());
        if (widget && qobject_cast<const TForm2 *>(widget->window()))
            gehoert.append(e->type());
    });

    std::unique_ptr<TForm2> info;
    {
        const Ungemeldet still;
        info = std::make_unique<TForm2>();
    }
    QVERIFY2(gehoert.isEmpty(), "the screen reader heard of the dialog while it was built");
    // Asked, it finds the whole dialog: its kind and its lines.
    QAccessibleInterface *dialog = zugang(info.get());
    QCOMPARE(dialog->role(), QAccessible::Dialog);
    QCOMPARE(dialog->child(0)->text(QAccessible::Name),
             QStringLiteral("Zifferfall Version " ZIFFERFALL_VERSION));
    // Built, the dialog is heard again: opening it, and its lines becoming visible.
    info->show();
    QVERIFY(QTest::qWaitForWindowExposed(info.get()));
    QVERIFY(gehoert.count(QAccessible::ObjectShow) >= 5);
}

void Zugang::scaledWindowLooksLikeTheUnscaledOneAtTwiceTheSize()
{
    Programm p;
    if (p.form1.devicePixelRatio() != 2)
        QSKIP("runs with QT_SCALE_FACTOR=2 (test zugang_hidpi)");
    QCOMPARE(p.form1.frameGeometry().size() * 2, QSize(1134, 1022));

    p.form1.feldfarbeSetzen({255, 255, 0});
    p.form1.zelleSchreiben(1, 3, " 88 + 88");
    const QImage bild = p.feld()->grab().toImage();
    QCOMPARE(bild.size(), QSize(518, 802));
    const QRect kachel = Spielfeld::zellenrechteck(1, 3);
    const auto farbe = [&](int x, int y) { return QColor(bild.pixel(x, y)); };
    // Each edge is two device pixels wide; the fill and the text sit inside them.
    for (int d : {0, 1}) {
        QCOMPARE(farbe(2 * kachel.left() + 60, 2 * kachel.top() + d), QColor(255, 255, 255));
        QCOMPARE(farbe(2 * kachel.left() + d, 2 * kachel.top() + 18), QColor(255, 255, 255));
        QCOMPARE(farbe(2 * kachel.left() + 60, 2 * kachel.bottom() + d), QColor(128, 128, 128));
    }
    QCOMPARE(farbe(2 * kachel.left() + 80, 2 * kachel.bottom() - 2), QColor(0, 0, 128));
    QCOMPARE(farbe(200, 2 * 398), QColor(0, 128, 128));
    QCOMPARE(farbe(200, 2 * 398 + 1), QColor(0, 128, 128));
    int gelb = 0;
    for (int y = 2 * kachel.top(); y < 2 * (kachel.bottom() + 1); ++y) {
        for (int x = 2 * kachel.left(); x < 2 * (kachel.right() + 1); ++x)
            gelb += farbe(x, y) == QColor(255, 255, 0) ? 1 : 0;
    }
    QVERIFY2(gelb > 160, qPrintable(QString::number(gelb))); // text at twice the size
}

QTEST_MAIN(Zugang)
#include "zugang_test.moc"
