// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// Screen readers, keyboard-only play and high-DPI screens.
#include "ansage.h"
#include "programm.h"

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
    p.form1.bedienung().vorleser().stimmeSchaetzen({});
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
    int zeileBeimTippen = -1;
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
            [&] {
                zeileBeimTippen = p.zustand.zeile;
                QTest::keyClicks(p.edit1(), "20"); // 10 + 10 solved
            })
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
    // Every step renames the cells it draws into and clears: the first block was drawn into
    // rows 0 to the one where the answer was typed, and solved at the end of that step (row 2,
    // or a later one where a busy machine let a step pass before the typing ran).
    QCOMPARE(Ereignisse::zellen.count(QStringLiteral("10 plus 10")), zeileBeimTippen + 1);
    QVERIFY(Ereignisse::zellen.contains(QStringLiteral("34")));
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
    Programm p;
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
        info = std::make_unique<TForm2>(p.form1.bedienung());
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
