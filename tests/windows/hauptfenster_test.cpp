// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window driven through its real widgets.
#include "programm.h"

#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenuBar>
#include <QSignalSpy>

#include <optional>

namespace {

// Runs the application's event loop until the program ends itself, and returns its exit code;
// gives up with -1 after the timeout.
int ausfuehren(const std::function<void()> &start, int zeitlimitMs = 20000)
{
    // Queued and not called directly, so that start runs once exec() is under way; an exit
    // requested before that would have no effect.
    QTimer::singleShot(0, start);
    QTimer notbremse;
    // The timer is local, so it is gone when the function returns and cannot end the loop of a
    // later test.
    notbremse.setSingleShot(true);
    QObject::connect(&notbremse, &QTimer::timeout, [] { QCoreApplication::exit(-1); });
    notbremse.start(zeitlimitMs);
    return QApplication::exec();
}

} // namespace

// Each test builds its own Programm. A game runs inside the click that starts it, so the steps
// that act during it are given to a Regie before the click, and its results are checked after it.
// Tests in which the program ends itself run in ausfuehren() instead, since they need a real event
// loop to leave and an exit code to check.
class Hauptfenster : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void keyFilterPassesDigitsBackspaceDeleteAndNavigationOnly();
    void shortcutsBeatTheAnswerField();
    void shortcutEndsTheProgramFromEveryWindow_data();
    void shortcutEndsTheProgramFromEveryWindow();
    void focusAtStartAndAtGameStart();
    void typedAnswerSolvesTheFirstTaskAndStopEndsTheGame();
    void accessKeyStartsAGame();
    void choiceWhileTheStoppedGameWindsDownStartsAfterIt();
    void pastedNonNumberEndsTheGameWithAnErrorBox();
    void endeMidGameExitsWithZeroWithoutLandingTheBlock();
    void closeBoxDuringAGameWaitsForItsEnd();
    void playFieldPixels();
};

void Hauptfenster::keyFilterPassesDigitsBackspaceDeleteAndNavigationOnly()
{
    Programm p;
    QLineEdit *edit = p.edit1();
    // What an input method sends: text being composed, and text it hands over.
    const auto eingabemethode = [&](const QString &vorschau, const QString &uebergeben) {
        // The first argument is text still being composed, which QLineEdit displays but does not
        // report in text(). Only the commit string is meant to become content.
        QInputMethodEvent ereignis(vorschau, {});
        ereignis.setCommitString(uebergeben);
        QCoreApplication::sendEvent(edit, &ereignis);
    };
    const struct
    {
        const char *name;
        std::function<void()> tippen;
        // The whole content expected afterwards, counted from an empty field.
        QString erwartet;
    } faelle[] = {
        {"digits", [&] { QTest::keyClicks(edit, QStringLiteral("123")); }, QStringLiteral("123")},
        {"letters, minus, blank, sign, dot",
         [&] { QTest::keyClicks(edit, QStringLiteral("1a-B 2+.x$")); }, QStringLiteral("12")},
        {"other scripts' digits and letters",
         [&] {
             // The text is sent without a usable key code, so the filter has to judge the
             // characters. The first two are digits to Unicode but not ASCII digits, and "12" is
             // two characters in one event; none of them may pass.
             for (const QString &zeichen : {QStringLiteral("٣"), QStringLiteral("５"),
                                            QStringLiteral("ä"), QStringLiteral("12")})
                 QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, zeichen, {});
         },
         QString()},
        {"backspace",
         [&] {
             QTest::keyClicks(edit, QStringLiteral("123"));
             QTest::keyClick(edit, Qt::Key_Backspace);
         },
         QStringLiteral("12")},
        {"Home then Delete",
         [&] {
             QTest::keyClicks(edit, QStringLiteral("123"));
             // Home must get through for this to work: with the cursor in front, Delete takes the
             // 1 and leaves 23. Were Home swallowed, Delete at the end would leave 123.
             QTest::keyClick(edit, Qt::Key_Home);
             QTest::keyClick(edit, Qt::Key_Delete);
         },
         QStringLiteral("23")},
        {"Enter and Esc",
         [&] {
             QTest::keyClicks(edit, QStringLiteral("4"));
             QTest::keyClick(edit, Qt::Key_Return);
             QTest::keyClick(edit, Qt::Key_Escape);
         },
         QStringLiteral("4")},
        {"Ctrl+A does not select",
         [&] {
             QTest::keyClicks(edit, QStringLiteral("12"));
             // If this selected the text, the 3 would replace it and leave "3" instead of "123".
             QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
             QTest::keyClicks(edit, QStringLiteral("3"));
         },
         QStringLiteral("123")},
        {"input method commits digits only", [&] { eingabemethode({}, QStringLiteral("1a-٣2")); },
         QStringLiteral("12")},
        {"input method's composed digits count once handed over",
         [&] {
             eingabemethode(QStringLiteral("34"), {});
             // Inside a lambda a failed QVERIFY only leaves the lambda, but the test is still
             // recorded as failed.
             QVERIFY(edit->text().isEmpty());
             eingabemethode({}, QStringLiteral("34"));
         },
         QStringLiteral("34")},
        {"input method's composed letter stays out",
         [&] {
             QTest::keyClicks(edit, QStringLiteral("7"));
             eingabemethode(QStringLiteral("a"), {});
         },
         QStringLiteral("7")},
    };
    for (const auto &fall : faelle) {
        // The cases share one field, so each starts by emptying it and giving it the focus.
        edit->clear();
        edit->setFocus();
        fall.tippen();
        QVERIFY2(edit->text() == fall.erwartet, fall.name);
    }

    // Input methods are told the field takes digits, so that an on-screen keyboard offers them.
    QVERIFY(edit->inputMethodQuery(Qt::ImEnabled).toBool());
    // The hint only guides the keyboard on offer; keeping other characters out remains the work of
    // the filter.
    QVERIFY(edit->inputMethodHints().testFlag(Qt::ImhDigitsOnly));

    // Pasting passes by the filter.
    edit->clear();
    QGuiApplication::clipboard()->setText(QStringLiteral("-7a"));
    // This is the way a text that is no number can reach the field, which
    // pastedNonNumberEndsTheGameWithAnErrorBox() makes use of.
    edit->paste();
    QCOMPARE(edit->text(), QStringLiteral("-7a"));
}

void Hauptfenster::shortcutsBeatTheAnswerField()
{
    Programm p;
    QLineEdit *edit = p.edit1();
    edit->setFocus();
    // A recognisable text: if the field handled Ctrl+V itself, 99 would turn up in it.
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));

    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(p.form3.isVisible());
    QCOMPARE(edit->text(), QStringLiteral("0")); // nothing pasted

    // The settings dialog has just come to the front. Shortcuts belong to the active window, so
    // the main window has to be made active again.
    QVERIFY(aktivieren(&p.form1));
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_I, Qt::ControlModifier);
    QVERIFY(p.form2.isVisible());

    // The settings field does not paste either; the dialog only comes to the front.
    auto *von = p.kind<QLineEdit>(p.form3, "Edit1");
    QVERIFY(aktivieren(&p.form3));
    von->setFocus();
    QTest::keyClick(von, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(von->text(), QStringLiteral("10"));

    // The commands sit directly on the menu bar, in the window, with their access letters.
    QMenuBar *leiste = p.form1.menuBar();
    // A native menu bar would be drawn by the platform outside the window's own area.
    QVERIFY(!leiste->isNativeMenuBar());
    QStringList texte;
    for (QAction *a : leiste->actions()) {
        // An entry without a submenu is triggered directly by a click or its access letter.
        QVERIFY(a->menu() == nullptr);
        texte << a->text();
    }
    QCOMPARE(texte,
             (QStringList{QStringLiteral("&Voreinstellung"), QStringLiteral("    &Info    "),
                          QStringLiteral("    &Ende   ")}));
}

void Hauptfenster::shortcutEndsTheProgramFromEveryWindow_data()
{
    // The number picks the window: 3 is form3, and any other value means the main window.
    QTest::addColumn<int>("fenster");
    QTest::newRow("answer field") << 1;
    QTest::newRow("settings field") << 3;
}

void Hauptfenster::shortcutEndsTheProgramFromEveryWindow()
{
    QFETCH(int, fenster);
    Programm p;
    QLineEdit *feld = p.edit1();
    if (fenster == 3) {
        p.form3.show();
        feld = p.kind<QLineEdit>(p.form3, "Edit2");
    }
    // The key is sent from within the running loop, because leaving the loop is the very effect
    // under test. A shortcut that does nothing ends in -1 after the timeout.
    const int rc = ausfuehren([&] {
        aktivieren(feld->window());
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_E, Qt::ControlModifier);
    });
    QCOMPARE(rc, 0);
}

void Hauptfenster::focusAtStartAndAtGameStart()
{
    Programm p;
    // Before a game the play field holds the focus, not the answer field.
    QVERIFY(p.feld()->hasFocus());
    QCOMPARE(QApplication::focusWidget(), p.feld());
    p.schnell();
    Regie regie(p.stoppen());
    std::optional<QString> auswahl;
    bool feldHatFokus = false;
    // Taken as the game starts: the 0 in the answer field is selected, so the first typed digit
    // replaces it and 20 does not become 020.
    regie.sofort([&] { auswahl = p.edit1()->selectedText(); })
        .wenn([&] { return p.zustand.zeile >= 1; },
              [&] {
                  // A click on the play field takes the focus; typing then goes nowhere.
                  QTest::mouseClick(p.feld(), Qt::LeftButton);
                  // Sent to whichever widget has the focus now. 20 would solve 10 + 10, so the
                  // count of 0 at the end shows that the keys did not reach the answer field.
                  QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("20"));
                  feldHatFokus = p.feld()->hasFocus();
                  QTest::mouseClick(p.stop(), Qt::LeftButton);
              });
    QTest::mouseClick(p.rechenart(0), Qt::LeftButton);
    QVERIFY(regie.fertig());
    QCOMPARE(auswahl, std::optional<QString>(QStringLiteral("0")));
    QVERIFY(feldHatFokus);
    QCOMPARE(p.zustand.richtig, 0);
}

void Hauptfenster::typedAnswerSolvesTheFirstTaskAndStopEndsTheGame()
{
    Programm p;
    p.schnell();
    Regie regie(p.stoppen());
    regie
        .sofort([&] { QTest::keyClicks(p.edit1(), QStringLiteral("20")); }) // 10 + 10
        .wenn([&] { return p.zustand.richtig == 1; },
              [&] {
                  QVERIFY(!p.rechenartGruppe()->isEnabled());
                  QTest::mouseClick(p.stop(), Qt::LeftButton);
                  // The group is free as soon as the click on Stop returns, although the game has
                  // not wound down yet. choiceWhileTheStoppedGameWindsDownStartsAfterIt() builds
                  // on this.
                  QVERIFY(p.rechenartGruppe()->isEnabled());
              });
    QTest::mouseClick(p.rechenart(0), Qt::LeftButton);
    QVERIFY(regie.fertig());
    QVERIFY(!p.form1.spiel().laeuft());
    QCOMPARE(p.label("Label6")->text(), QStringLiteral(" 1"));
    QCOMPARE(p.label("Label7")->text(), QStringLiteral(" 1")); // the stopped block landed
    QCOMPARE(p.label("Label9")->text(), QStringLiteral("10"));
    QCOMPARE(p.label("Label11")->text(), QStringLiteral("10 bis 40"));
    QCOMPARE(p.label("Label13")->text(), QStringLiteral("     50")); // not rewritten by the stop
    QCOMPARE(p.feld()->textfarbe(), QColor(255, 255, 0));
    QVERIFY(p.rechenartGruppe()->isEnabled());
    // No choice stays marked after a game, not even the one just played.
    for (int i = 0; i < 5; ++i)
        QVERIFY(!p.rechenart(i)->isChecked());
}

void Hauptfenster::accessKeyStartsAGame()
{
    Programm p;
    p.schnell();
    Regie regie(p.stoppen());
    // Stays empty if the game never starts, so a missing start cannot be taken for a wrong
    // operation.
    std::optional<char> zeichen;
    regie.wenn([&] { return p.form1.spiel().laeuft(); },
               [&] {
                   zeichen = p.zustand.zeichen;
                   QTest::mouseClick(p.stop(), Qt::LeftButton);
               });
    // Sent to the window and not to the button, so that the key has to find its button by the
    // access letter.
    QTest::keyClick(&p.form1, Qt::Key_M, Qt::AltModifier);
    QTRY_VERIFY(regie.fertig()); // an access key clicks its button a moment later
    QCOMPARE(zeichen, std::optional<char>('x'));
}

void Hauptfenster::choiceWhileTheStoppedGameWindsDownStartsAfterIt()
{
    Programm p;
    p.schnell();
    Regie regie(p.stoppen());
    regie
        .wenn([&] { return p.zustand.zeile == 3; },
              [&] {
                  // Both in the same batch of events: the group is free again before the
                  // stopped block has finished its step.
                  QTest::mouseClick(p.stop(), Qt::LeftButton);
                  QTest::mouseClick(p.rechenart(2), Qt::LeftButton);
                  // The second choice is only remembered at this point; starting it here would
                  // nest the new game in the old one.
                  QCOMPARE(p.zustand.zeichen, '+'); // not started inside the stopped game
              })
        .wenn([&] { return p.zustand.zeichen == 'x' && p.zustand.gestoppt == 0; },
              [&] {
                  // The new game runs on a cleared field and counters.
                  QCOMPARE(p.zustand.ungeloest, 0);
                  QCOMPARE(p.label("Label7")->text(), QStringLiteral(" 0"));
                  QTest::mouseClick(p.stop(), Qt::LeftButton);
              });
    QTest::mouseClick(p.rechenart(0), Qt::LeftButton);
    QVERIFY(regie.fertig());
    QVERIFY(!p.form1.spiel().laeuft());
    QCOMPARE(p.zustand.zeichen, 'x');
    for (int s = 0; s < 4; ++s) {
        for (int z = 0; z < 22; ++z) {
            // spalte counts from 1 and s from 0: with spalte 2 and zeile 5, the cell skipped is s
            // = 1, z = 5. Any other cell with text would be left over from the first game.
            if (z == p.zustand.zeile && s == p.zustand.spalte - 1)
                continue; // the block the second stop landed
            QCOMPARE(p.feld()->zelle(s, z), QStringLiteral("    "));
        }
    }
}

void Hauptfenster::pastedNonNumberEndsTheGameWithAnErrorBox()
{
    Programm p;
    p.schnell();
    Regie regie(p.stoppen());
    QString text;
    QString titel;
    std::optional<bool> stopSymbol;
    regie
        .wenn([&] { return p.zustand.zeile == 2; },
              [&] {
                  QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
                  // Emptied first, so that the field holds exactly "12a" and the message can be
                  // compared in full.
                  p.edit1()->clear();
                  p.edit1()->paste();
              })
        .wenn([] { return modaleBox() != nullptr; },
              [&] {
                  // Text, title and icon are read before the click on OK, which closes the box.
                  text = modaleBox()->text();
                  titel = modaleBox()->windowTitle();
                  stopSymbol = modaleBox()->icon() == QMessageBox::Critical;
                  modaleBox()->button(QMessageBox::Ok)->click();
              });
    QTest::mouseClick(p.rechenart(0), Qt::LeftButton);
    QVERIFY(regie.fertig());
    QCOMPARE(text, QStringLiteral("'12a' is not a valid integer value."));
    QCOMPARE(titel, QStringLiteral("fenster_tests"));
    QCOMPARE(stopSymbol, std::optional<bool>(true));
    QVERIFY(!p.form1.spiel().laeuft());
    // The game is over, yet the group stays locked. Here Stop has no game to end and only frees
    // the group, as the last two lines show.
    QVERIFY(!p.rechenartGruppe()->isEnabled()); // until "Stop"
    QCOMPARE(p.label("Label7")->text(), QStringLiteral(" 0"));
    QTest::mouseClick(p.stop(), Qt::LeftButton);
    QVERIFY(p.rechenartGruppe()->isEnabled());
}

void Hauptfenster::endeMidGameExitsWithZeroWithoutLandingTheBlock()
{
    Programm p;
    p.schnell();
    Regie regie(p.stoppen());
    regie.wenn([&] { return p.zustand.zeile == 4; },
               [&] { p.form1.findChild<QAction *>(QStringLiteral("Exit1"))->trigger(); });
    // The game starts inside the event loop, so that ending the program in the middle of it gives
    // an exit code to check.
    const int rc = ausfuehren([&] { QTest::mouseClick(p.rechenart(0), Qt::LeftButton); });
    QCOMPARE(rc, 0);
    QVERIFY(!p.form1.spiel().laeuft());
    QCOMPARE(p.zustand.ungeloest, 0);
    // Rows run from 0 to 21, so 21 in each column means that the bottom row is still free
    // everywhere and no block has landed.
    QCOMPARE(p.zustand.freizeilen, (std::array<std::int32_t, 4>{21, 21, 21, 21}));
}

void Hauptfenster::closeBoxDuringAGameWaitsForItsEnd()
{
    Programm p;
    p.schnell();
    Regie regie(p.stoppen());
    bool nochSichtbar = false;
    regie
        .wenn([&] { return p.zustand.zeile == 2; },
              [&] { static_cast<QWidget &>(p.form1).close(); })
        .wenn([&] { return p.zustand.zeile == 4; },
              [&] {
                  // Row 4 is two rows after the close request, so the game has gone on falling
                  // with its window still on screen.
                  nochSichtbar = p.form1.isVisible();
                  QTest::mouseClick(p.stop(), Qt::LeftButton);
              });
    const int rc = ausfuehren([&] { QTest::mouseClick(p.rechenart(0), Qt::LeftButton); });
    // Nobody chose "Ende": the earlier close request ends the program once the game has stopped.
    // Without that, the timeout would give -1.
    QCOMPARE(rc, 0);
    QVERIFY(nochSichtbar);
    QCOMPARE(p.zustand.ungeloest, 1); // the game went on to the stop
    QVERIFY(!p.form1.isVisible());
}

void Hauptfenster::playFieldPixels()
{
    Programm p;
    Spielfeld *feld = p.feld();
    QCOMPARE(feld->geometry(), QRect(30, 8, 259, 401));
    p.form1.feldfarbeSetzen({255, 255, 0});
    // Column and row count from 0, so this is the second column and the fourth row.
    p.form1.zelleSchreiben(1, 3, " 88 + 88");
    const QImage bild = feld->grab().toImage();
    // Equal to the widget's size only when one image pixel stands for one widget pixel; the
    // coordinates below depend on that.
    QCOMPARE(bild.size(), QSize(259, 401));

    // QRect's right() and bottom() are the last pixels inside: 66 + 64 - 1 = 129 and 56 + 18 - 1 =
    // 73. The dark edges are therefore looked up at x = 129 and y = 73.
    const QRect kachel = Spielfeld::zellenrechteck(1, 3); // 66, 56, 64 x 18
    const auto farbe = [&](int x, int y) { return QColor(bild.pixel(x, y)); };
    QCOMPARE(farbe(kachel.left() + 40, kachel.bottom() - 1), QColor(0, 0, 128)); // navy fill
    QCOMPARE(farbe(kachel.left() + 30, kachel.top()), QColor(255, 255, 255)); // light top edge
    QCOMPARE(farbe(kachel.left(), kachel.top() + 9), QColor(255, 255, 255)); // light left edge
    QCOMPARE(farbe(kachel.left() + 30, kachel.bottom()), QColor(128, 128, 128)); // dark bottom
    QCOMPARE(farbe(kachel.right(), kachel.top() + 9), QColor(128, 128, 128)); // dark right
    QCOMPARE(farbe(100, 398), QColor(0, 128, 128)); // teal line below the last row
    QCOMPARE(farbe(256, 100), QColor(0, 0, 128)); // the fourth column loses its dark edge

    // Yellow text inside the cell, starting 2 pixels in, nothing outside it.
    int gelb = 0;
    // Starts as a null rectangle, which takes over the first yellow pixel as it is and then grows
    // to enclose the others.
    QRect textflaeche;
    // The whole picture is searched and not just the cell, since stray yellow elsewhere has to be
    // found too.
    for (int y = 0; y < bild.height(); ++y) {
        for (int x = 0; x < bild.width(); ++x) {
            if (farbe(x, y) == QColor(255, 255, 0)) {
                ++gelb;
                textflaeche |= QRect(x, y, 1, 1);
            }
        }
    }
    // Only pixels of exactly this yellow are counted, so smoothed glyph edges do not add to the
    // number.
    QVERIFY(gelb > 40);
    QVERIFY(kachel.contains(textflaeche));
    // With the cell at 66, 56 the text may begin at x = 68 and y = 58 at the earliest, which keeps
    // it clear of the light edges.
    QVERIFY(textflaeche.left() >= kachel.left() + 2);
    QVERIFY(textflaeche.top() >= kachel.top() + 2);

    // Clicking the field gives it the focus.
    p.edit1()->setFocus();
    QTest::mouseClick(feld, Qt::LeftButton);
    QVERIFY(feld->hasFocus());
}

QTEST_MAIN(Hauptfenster)
#include "hauptfenster_test.moc"
