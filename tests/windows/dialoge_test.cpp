// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings and info dialogs, and the design sizes of all three windows.
#include "anwendung.h"
#include "programm.h"
#include "rahmen.h"

#include <QElapsedTimer>
#include <QScreen>
#include <QWindow>
#include <private/qwindow_p.h>
#include <qpa/qwindowsysteminterface.h>

namespace {

// The values are copied out while the box is open, because the checks run after it has closed and
// its pointer can no longer be relied on.
struct GezeigteBox
{
    QString titel, text;
    QMessageBox::Icon symbol = QMessageBox::NoIcon;
};

// Closes the next modal box with the given key and reports what it showed.
void boxSchliessen(Regie &regie, std::optional<GezeigteBox> &gesehen,
                   Qt::Key taste = Qt::Key_Return)
{
    // The step has to be registered before the click that opens the box, as that click returns
    // only once the box is closed again. If no box appears, gesehen stays empty, which is what the
    // accepted rows of okValidatesAndApplies() check. gesehen is held by reference, so the
    // caller's variable must be alive when the step runs.
    regie.wenn([] { return modaleBox() != nullptr; },
               [&gesehen, taste] {
                   QMessageBox *box = modaleBox();
                   // Read before the key is sent: the key closes the box, and box may not be used
                   // after that.
                   gesehen = GezeigteBox{box->windowTitle(), box->text(), box->icon()};
                   QTest::keyClick(box, taste);
               });
}

} // namespace

// Each test slot but the one on late work builds a fresh Programm, for each data row or case where
// it has several, so that no setting leaks from one into the next. Input goes through the widgets
// of the dialogs, and the result is read from p.zustand. A click on OK that raises a modal box
// blocks until the box is closed, so the steps that look at the box and close it are handed to a
// Regie beforehand.
class Dialoge : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test pairs the two slots by name: the one ending in _data fills the table, then the other
    // runs once for each row.
    void okValidatesAndApplies_data();
    void okValidatesAndApplies();
    void fieldThatDoesNotConvertChangesNothing();
    void changeDuringAGameReachesTheNextTask();
    void rejectionBoxHoldsTheRunningGame();
    void aClosedBoxLeavesTheDialogLive();
    void enterEscAndTheCloseBoxApplyNothing();
    void infoDialogShowsAndHides();
    void lateWorkRunsAfterTheFirstPictureOrBeforeTheFirstInput();
    void dialogsAreCentredFirstAndKeepTheirPlace();
    void windowsHaveTheirDesignSizesAndTextsFit();

private:
    static QLineEdit *feld(Programm &p, const char *name)
    {
        return p.kind<QLineEdit>(p.form3, name);
    }
    // form2 has a Button1 as well, so the form has to be part of the lookup.
    static QPushButton *ok(Programm &p) { return p.kind<QPushButton>(p.form3, "Button1"); }
    // setText() sends no key events, so texts such as "-5" or an empty one get into the fields
    // whatever these do with typed keys. Nothing is applied until OK is clicked.
    static void eintragen(Programm &p, const QString &von, const QString &bis, const QString &tempo)
    {
        feld(p, "Edit1")->setText(von);
        feld(p, "Edit2")->setText(bis);
        feld(p, "Edit3")->setText(tempo);
    }
};

void Dialoge::okValidatesAndApplies_data()
{
    // Column names and types must match the QFETCH lines of the test. The expected pauses follow
    // 950 - 90 * speed: 860 for speed 1, 500 for 5, 50 for 10.
    QTest::addColumn<QString>("von");
    QTest::addColumn<QString>("bis");
    QTest::addColumn<QString>("tempo");
    QTest::addColumn<bool>("angenommen");
    QTest::addColumn<int>("pause");

    // This row and the next sit on the outer ends of the accepted ranges: 2 to 50 for the lower
    // bound, 9 to 100 for the upper, 1 to 10 for the speed.
    QTest::newRow("smallest: 2, 9, 1") << "2"
                                       << "9"
                                       << "1" << true << 860;
    QTest::newRow("largest: 50, 100, 10") << "50"
                                          << "100"
                                          << "10" << true << 50;
    // The lower bound may equal the upper one; only a larger one is turned down, as with 50 and 40
    // below.
    QTest::newRow("equal bounds") << "20"
                                  << "20"
                                  << "5" << true << 500;
    // From here on each row breaks a single rule and keeps the other values acceptable, so that a
    // failure points to that rule. The pause of 500 belongs to the default speed 5, which a
    // rejection puts in force.
    QTest::newRow("lower bound 1") << "1"
                                   << "40"
                                   << "5" << false << 500;
    QTest::newRow("lower bound 51") << "51"
                                    << "100"
                                    << "5" << false << 500;
    // The lower bound is 2 here, so that 8 fails for being under 9 and not for being under the
    // lower bound.
    QTest::newRow("upper bound 8") << "2"
                                   << "8"
                                   << "5" << false << 500;
    QTest::newRow("upper bound 101") << "10"
                                     << "101"
                                     << "5" << false << 500;
    // In this row and the next the typed speed differs from the default, so the 500 shows that the
    // pause comes from the restored speed and not from the typed one.
    QTest::newRow("speed 0") << "10"
                             << "40"
                             << "0" << false << 500;
    QTest::newRow("speed 11") << "10"
                              << "40"
                              << "11" << false << 500;
    // Both numbers lie within their own ranges; only their order is wrong.
    QTest::newRow("lower above upper") << "50"
                                       << "40"
                                       << "5" << false << 500;
    // "-5" does convert to an integer, so it ends in the range message and not in the conversion
    // error.
    QTest::newRow("pasted negative bound") << "-5"
                                           << "40"
                                           << "5" << false << 500;
}

void Dialoge::okValidatesAndApplies()
{
    QFETCH(QString, von);
    QFETCH(QString, bis);
    QFETCH(QString, tempo);
    QFETCH(bool, angenommen);
    QFETCH(int, pause);

    Programm p;
    p.form3.show();
    eintragen(p, von, bis, tempo);
    Regie regie(p.stoppen());
    std::optional<GezeigteBox> box;
    // Accepted rows expect no box. The step is set up for them all the same: should a box appear,
    // it gets closed, the click returns and the has_value() check fails instead of the test
    // hanging.
    boxSchliessen(regie, box, angenommen ? Qt::Key_Return : Qt::Key_Escape);
    QTest::mouseClick(ok(p), Qt::LeftButton);

    const auto &z = p.zustand;
    // A rejection sets this flag too, because it puts the defaults in force. Only a text that does
    // not convert leaves it alone, see fieldThatDoesNotConvertChangesNothing().
    QCOMPARE(z.voreingestellt, 1);
    QCOMPARE(z.schrittpause, pause);
    if (angenommen) {
        QVERIFY(!box.has_value());
        QVERIFY(!p.form3.isVisible());
        QCOMPARE(z.zahlvon, von.toInt());
        QCOMPARE(z.zahlbis, bis.toInt());
        QCOMPARE(z.tempo, tempo.toInt());
    } else {
        QVERIFY(box.has_value());
        QCOMPARE(box->titel, QStringLiteral("Information"));
        QCOMPARE(box->text, QStringLiteral("Falsche Werte"));
        QCOMPARE(box->symbol, QMessageBox::Information);
        QVERIFY(p.form3.isVisible()); // stays open, with the defaults in force
        // The typed values are overwritten in the fields as well, so that fields and state agree:
        // after 50, 40, 5 both hold 10, 40, 5.
        QCOMPARE(feld(p, "Edit1")->text(), QStringLiteral("10"));
        QCOMPARE(feld(p, "Edit2")->text(), QStringLiteral("40"));
        QCOMPARE(feld(p, "Edit3")->text(), QStringLiteral("5"));
        QCOMPARE(z.zahlvon, 10);
        QCOMPARE(z.zahlbis, 40);
        QCOMPARE(z.tempo, 5);
    }
    // Asked of the form and not of the application, because in accepted rows the dialog is hidden
    // and no widget in it has the active focus. The form still remembers which child is to get it.
    QCOMPARE(p.form3.focusWidget(), feld(p, "Edit1"));
}

void Dialoge::fieldThatDoesNotConvertChangesNothing()
{
    // In the first case -5 is out of range and the upper bound is empty; the message about ''
    // shows that conversion comes before the range check. In the second, bounds that would be
    // accepted are followed by a speed one above the largest 32-bit integer, and the bounds must
    // not be applied on their own.
    const struct
    {
        QString von, bis, tempo, meldung;
    } faelle[] = {
        {"-5", "", "5", "'' is not a valid integer value."},
        {"10", "40", "2147483648", "'2147483648' is not a valid integer value."},
    };
    for (const auto &fall : faelle) {
        Programm p;
        p.schnell(20, 30);
        // A marker value: speed 10 would give a pause of 50 and the defaults 500, so any write to
        // the pause shows up.
        p.zustand.schrittpause = 123;
        // Reset by hand, since both an accepted and a rejected entry would leave 1 here.
        p.zustand.voreingestellt = 0;
        p.form3.show();
        eintragen(p, fall.von, fall.bis, fall.tempo);
        Regie regie(p.stoppen());
        std::optional<GezeigteBox> box;
        boxSchliessen(regie, box);
        QTest::mouseClick(ok(p), Qt::LeftButton);

        QVERIFY(box.has_value());
        QCOMPARE(box->text, fall.meldung);
        // Icon and text tell this error from a rejected range, which shows the Information icon
        // and "Falsche Werte".
        QCOMPARE(box->symbol, QMessageBox::Critical);
        QCOMPARE(p.zustand.zahlvon, 20);
        QCOMPARE(p.zustand.zahlbis, 30);
        QCOMPARE(p.zustand.tempo, 10);
        QCOMPARE(p.zustand.schrittpause, 123);
        QCOMPARE(p.zustand.voreingestellt, 0);
        QVERIFY(p.form3.isVisible());
    }
}

void Dialoge::changeDuringAGameReachesTheNextTask()
{
    Programm p;
    p.schnell();
    Regie regie(p.stoppen());
    std::string zweiteAufgabe;
    regie
        .wenn([&] { return p.zustand.zeile == 1; },
              [&] {
                  p.form1.findChild<QAction *>(QStringLiteral("voreinste1"))->trigger();
                  // With both bounds at 20 the next addition can only be 20 + 20, which makes the
                  // second task predictable.
                  eintragen(p, QStringLiteral("20"), QStringLiteral("20"), QStringLiteral("9"));
                  QTest::mouseClick(ok(p), Qt::LeftButton);
                  QCOMPARE(p.zustand.schrittpause, 140); // the next pause already
                  // The task already falling keeps its numbers, so 20 still solves it although the
                  // new bounds are in force.
                  QTest::keyClicks(p.edit1(), "20"); // 10 + 10 solved
              })
        .wenn([&] { return p.zustand.richtig == 1 && p.zustand.zeile == 0; },
              [&] {
                  // Row 0 with one task solved means the second task is set but has not moved yet.
                  // Its text is copied now, as the state may change once the game is stopped.
                  zweiteAufgabe = p.zustand.aufgabe;
                  QTest::mouseClick(p.stop(), Qt::LeftButton);
              });
    // The game runs inside this click, which returns only after the stop. The steps above
    // therefore have to be in place first.
    QTest::mouseClick(p.rechenart(0), Qt::LeftButton);
    QVERIFY(regie.fertig());
    QCOMPARE(zweiteAufgabe, std::string("20 + 20"));
    QCOMPARE(p.label("Label11")->text(), QStringLiteral("20 bis 20"));
}

void Dialoge::rejectionBoxHoldsTheRunningGame()
{
    Programm p;
    p.schnell();
    Regie regie(p.stoppen());
    // Both rows start at the same -1, so their comparison at the end would hold even if no step
    // had run; the check of fertig() before it rules that out.
    int zeileBeimOeffnen = -1;
    int zeileNachWarten = -1;
    QElapsedTimer uhr;
    regie
        .wenn([&] { return p.zustand.zeile == 1; },
              [&] {
                  p.form3.show();
                  eintragen(p, QStringLiteral("1"), QStringLiteral("40"), QStringLiteral("5"));
                  // The lower bound 1 raises the rejection box, and this call stays inside it
                  // until the last step closes it. The following steps run meanwhile, and the
                  // click on Stop comes after the box is gone.
                  QTest::mouseClick(ok(p), Qt::LeftButton);
                  QTest::mouseClick(p.stop(), Qt::LeftButton);
              })
        .wenn([] { return modaleBox() != nullptr; },
              [&] {
                  zeileBeimOeffnen = p.zustand.zeile;
                  // The wait is counted from here. isValid() is false until start() has been
                  // called, and elapsed() of a timer that was not started has no defined value.
                  uhr.start();
              })
        .wenn([&] { return uhr.isValid() && uhr.elapsed() >= 250; }, // five steps' time
              [&] {
                  zeileNachWarten = p.zustand.zeile;
                  QTest::keyClick(modaleBox(), Qt::Key_Return);
              });
    QTest::mouseClick(p.rechenart(0), Qt::LeftButton);
    QVERIFY(regie.fertig());
    QCOMPARE(zeileNachWarten, zeileBeimOeffnen);
    // The stopped block counts as one unsolved task; a higher number would mean that more blocks
    // had come down behind the box.
    QCOMPARE(p.zustand.ungeloest, 1);
}

void Dialoge::aClosedBoxLeavesTheDialogLive()
{
    // While a box is shown, Qt marks every other window as blocked and drops its input, its
    // close box included; closing the box must take that mark off again, or the dialog behind
    // it stays dead.
    const struct
    {
        const char *name;
        // This text picks the kind of box: 40 is below the lower bound 50 and is rejected, an
        // empty text does not convert.
        QString bis;
        // Qt has separate codes for the main Return key and the keypad's Enter, so both are tried.
        Qt::Key taste;
    } faelle[] = {
        {"rejected, Return", QStringLiteral("40"), Qt::Key_Return},
        {"rejected, Esc", QStringLiteral("40"), Qt::Key_Escape},
        {"rejected, Enter", QStringLiteral("40"), Qt::Key_Enter},
        {"does not convert, Return", QString(), Qt::Key_Return},
    };
    // The mark is read from Qt's private window data, for which Qt promises no compatibility
    // between versions; a Qt update can break this line.
    const auto blockiert = [](QWindow *fenster) {
        return QWindowPrivate::get(fenster)->blockedByModalWindow;
    };
    for (const auto &fall : faelle) {
        Programm p;
        p.form1.Voreinstellung();
        // blockiert() needs a native window handle, and a widget has none before its window is
        // created.
        QVERIFY(QTest::qWaitForWindowExposed(&p.form3));
        aktivieren(&p.form3);
        eintragen(p, QStringLiteral("50"), fall.bis, QStringLiteral("5"));
        Regie regie(p.stoppen());
        // Empty means that the box never came, which is a different failure from a window that was
        // not blocked.
        std::optional<bool> blockiertImBox;
        regie.wenn([] { return modaleBox() != nullptr; },
                   [&] {
                       // Read while the box is open. It proves that the mark was set at all;
                       // without it, the check for cleared marks could pass for no good reason.
                       blockiertImBox = blockiert(p.form3.windowHandle());
                       QTest::keyClick(modaleBox(), fall.taste);
                   });
        QTest::mouseClick(ok(p), Qt::LeftButton);
        QVERIFY2(blockiertImBox == std::optional<bool>(true), fall.name);
        QCoreApplication::processEvents();
        QVERIFY2(QGuiApplication::modalWindow() == nullptr, fall.name);
        // Looks at every top-level window, not just the dialog, since the box blocks the others as
        // well.
        for (QWindow *fenster : QGuiApplication::topLevelWindows())
            QVERIFY2(
                !blockiert(fenster),
                qPrintable(QLatin1String(fall.name) + QLatin1String(": ") + fenster->objectName()));
        // Its close box works.
        QWindowSystemInterface::handleCloseEvent<QWindowSystemInterface::SynchronousDelivery>(
            p.form3.windowHandle());
        // The close event is fed in where the window system would deliver it, because that is
        // where Qt drops it for a blocked window. Calling close() on the form would pass by that
        // check.
        QTRY_VERIFY2(!p.form3.isVisible(), fall.name);
    }
}

void Dialoge::enterEscAndTheCloseBoxApplyNothing()
{
    Programm p;
    p.form3.show();
    QVERIFY(aktivieren(&p.form3));
    // These values would be accepted, so applying them by accident would raise no box but set
    // voreingestellt to 1.
    eintragen(p, QStringLiteral("20"), QStringLiteral("30"), QStringLiteral("7"));
    for (const char *name : {"Edit1", "Edit2", "Edit3"}) {
        feld(p, name)->setFocus();
        // Return and Enter would press a default button and Esc would close an ordinary dialog.
        // Here the fields must swallow all three without effect.
        QTest::keyClick(feld(p, name), Qt::Key_Return);
        QTest::keyClick(feld(p, name), Qt::Key_Enter);
        QTest::keyClick(feld(p, name), Qt::Key_Escape);
    }
    QVERIFY(p.form3.isVisible());
    QCOMPARE(p.zustand.voreingestellt, 0);

    p.form3.close();
    QVERIFY(!p.form3.isVisible());
    QCOMPARE(p.zustand.voreingestellt, 0);
    // Still the initial 0 and not the default 10: closing the dialog applies neither the typed
    // values nor the defaults.
    QCOMPARE(p.zustand.zahlvon, 0);

    // Shown again, the fields keep what the player typed.
    p.form1.Voreinstellung();
    QCOMPARE(feld(p, "Edit2")->text(), QStringLiteral("30"));
}

void Dialoge::infoDialogShowsAndHides()
{
    Programm p;
    p.edit1()->setFocus();
    QTest::keyClick(p.edit1(), Qt::Key_I, Qt::ControlModifier);
    QVERIFY(p.form2.isVisible());
    QCOMPARE(p.form2.windowTitle(), QStringLiteral("Info"));
    // ZIFFERFALL_VERSION has to be a plain string literal, as it is joined to the text at compile
    // time.
    QCOMPARE(p.kind<QLabel>(p.form2, "Label1")->text(),
             QStringLiteral("Zifferfall Version " ZIFFERFALL_VERSION));
    auto *knopf = p.kind<QPushButton>(p.form2, "Button1");
    QCOMPARE(p.form2.focusWidget(), knopf);
    QTest::mouseClick(knopf, Qt::LeftButton);
    QVERIFY(!p.form2.isVisible());
    // The second round opens the dialog by direct call and closes it as a window, where the first
    // used the shortcut and the button.
    p.form1.inforoutine();
    QVERIFY(p.form2.isVisible());
    p.form2.close();
    QVERIFY(!p.form2.isVisible());
}

void Dialoge::dialogsAreCentredFirstAndKeepTheirPlace()
{
    Programm p;
    for (QWidget *dialog : {static_cast<QWidget *>(&p.form2), static_cast<QWidget *>(&p.form3)}) {
        dialog->show();
        const QPoint mitte = dialog->screen()->availableGeometry().center();
        // Centres of rectangles are rounded to whole pixels, for instance with the odd width 285
        // of form2, so a small distance is allowed.
        QVERIFY((dialog->frameGeometry().center() - mitte).manhattanLength() <= 2);
        dialog->hide();
        // Moved while hidden, to a place far from the middle, so that centring again on the second
        // show() would be noticed.
        dialog->move(40, 30);
        dialog->show();
        QCOMPARE(dialog->pos(), QPoint(40, 30));
    }
}

void Dialoge::windowsHaveTheirDesignSizesAndTextsFit()
{
    Programm p;
    // The outer size, as the window system reports it (on Windows: GetWindowRect).
    QCOMPARE(p.form1.size() + rahmengroesse(&p.form1), QSize(567, 511));
    // These two are sizes without the window frame, unlike the one of form1 above.
    QCOMPARE(p.form2.size(), QSize(285, 125));
    QCOMPARE(p.form3.size(), QSize(288, 201));
    QCOMPARE(feld(p, "Edit3")->geometry(), QRect(176, 120, 33, 27));
    QCOMPARE(p.label("Label13")->geometry(), QRect(410, 376, 119, 28));

    // With the metric twin of the design's fonts, every caption fits the width it was given.
    for (QWidget *fenster : {static_cast<QWidget *>(&p.form1), static_cast<QWidget *>(&p.form2),
                             static_cast<QWidget *>(&p.form3)}) {
        for (QLabel *label : fenster->findChildren<QLabel *>()) {
            if (label->text().isEmpty())
                continue;
            // Measured with the font the label really uses, so a substituted font that runs wider
            // fails here. The extra pixel below allows for rounding.
            const int breite = label->fontMetrics().horizontalAdvance(label->text());
            QVERIFY2(breite <= label->width() + 1,
                     qPrintable(label->objectName() + QLatin1String(": ") + label->text()));
        }
    }
}

void Dialoge::lateWorkRunsAfterTheFirstPictureOrBeforeTheFirstInput()
{
    // A window that notes what reaches it, in order, with the work that waits for its picture.
    struct Fenster : QWidget
    {
        // A reference to the test's list: the window and the waiting work write to the same one,
        // which is what makes their order comparable.
        QStringList &ablauf;
        explicit Fenster(QStringList &a)
            : ablauf(a)
        {
            resize(100, 100);
        }
        void keyPressEvent(QKeyEvent *) override { ablauf.append(QStringLiteral("Taste")); }
        void paintEvent(QPaintEvent *) override { ablauf.append(QStringLiteral("Bild")); }
    };

    // Shown: the work follows the first picture, once.
    {
        QStringList ablauf;
        Fenster fenster(ablauf);
        nachDemErstenBild(&fenster, [&] { ablauf.append(QStringLiteral("Arbeit")); });
        QCoreApplication::processEvents();
        // Running the event loop alone must not start the work while the window has not been
        // shown.
        QVERIFY(ablauf.isEmpty());
        fenster.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fenster));
        QTRY_VERIFY(ablauf.contains(QStringLiteral("Arbeit")));
        QCOMPARE(ablauf.first(), QStringLiteral("Bild"));
        // Forces a second picture. Together with the key it gives the work two more chances to
        // run, and its count must stay at 1.
        fenster.update();
        QTest::keyClick(&fenster, Qt::Key_A);
        QTRY_COMPARE(ablauf.count(QStringLiteral("Bild")), 2);
        QCOMPARE(ablauf.count(QStringLiteral("Arbeit")), 1);
    }
    // A key before any picture: the work is done before the key reaches the window. A pointer
    // that only enters and moves could not reach what the work builds, and does not start it.
    {
        QStringList ablauf;
        Fenster fenster(ablauf);
        nachDemErstenBild(&fenster, [&] { ablauf.append(QStringLiteral("Arbeit")); });
        QEnterEvent eintritt(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        // sendEvent() delivers at once, so the list can be checked without running the event loop.
        QCoreApplication::sendEvent(&fenster, &eintritt);
        QTest::mouseMove(&fenster, QPoint(10, 10));
        QVERIFY(ablauf.isEmpty());
        QTest::keyClick(&fenster, Qt::Key_A);
        // The window is not shown in this block, so "Bild" cannot occur and the whole list can be
        // compared: the work first, then the key that set it off.
        QCOMPARE(ablauf, QStringList({QStringLiteral("Arbeit"), QStringLiteral("Taste")}));
    }
}

// Supplies main() with the application object the widgets need. The .moc include has to follow
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(Dialoge)
#include "dialoge_test.moc"
