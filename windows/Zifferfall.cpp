// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Zifferfall.h"

#include "Voreinst.h"
#include "ansage.h"
#include "fehlermeldung.h"
#include "gestaltung.h"
#include "info.h"
#include "kurzbefehle.h"
#include "rahmen.h"
#include "seite.h"
#include "spielfeld.h"
#include "text.h"
#include "warten.h"
#include "zifferfeld.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <chrono>

using gestaltung::beschriftung;
using gestaltung::qtext;
using gestaltung::schrift;

namespace {

// Outer size of the main window, pixels.
constexpr int fensterbreite = 567;
constexpr int fensterhoehe = 511;

// A counter label: fixed size, white background, coloured text centred vertically.
QLabel *zaehler(QWidget *eltern, const char *name, int x, int y, int b, int h, int schrifthoehe,
                const QColor &farbe, const QColor &grund)
{
    QLabel *label = beschriftung(eltern, name, QString(), x, y, b, h, schrift(schrifthoehe, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    gestaltung::textfarbe(label, farbe);
    gestaltung::hintergrund(label, grund);
    return label;
}

} // namespace

TForm1::TForm1(Spielzustand &zustand)
    : m_spiel(zustand, *this)
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Zifferfall"));
    // A fixed border with the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(fensterbreite, fensterhoehe);
    seiteFenster(this);
    setFont(schrift(19, true));
    gestaltung::hintergrund(this, gestaltung::rahmenfarbe);
    gestaltung::textfarbe(this, Qt::black);

    auto *flaeche = new QWidget(this);
    flaeche->setObjectName(QStringLiteral("Flaeche"));
    setCentralWidget(flaeche);

    grdfallen = new Spielfeld(flaeche);
    grdfallen->setGeometry(30, 8, Spielfeld::breite, Spielfeld::hoehe);

    beschriftung(flaeche, "Label1", QStringLiteral("Lösung  ="), 46, 426, 79, 19,
                 schrift(-17, true));

    Edit1 = new Zifferfeld(QStringLiteral("0"), flaeche);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(137, 418, 108, 30);
    Edit1->setFont(schrift(-19, true));

    beschriftung(flaeche, "Label4", QStringLiteral("Zifferfall"), 334, 8, 169, 24,
                 schrift(25, true));

    RadioGroup1 = new QGroupBox(QStringLiteral("Rechenart"), flaeche);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setGeometry(342, 53, 161, 168);
    RadioGroup1->setFont(schrift(-16, true));
    m_rechenarten = new QButtonGroup(this);
    const QString rechenarten[] = {
        QStringLiteral("&Addition (+)"),       QStringLiteral("&Subtraktion (-)"),
        QStringLiteral("&Multiplikation (x)"), QStringLiteral("&Division (:)"),
        QStringLiteral("&Gemischt"),
    };
    for (int i = 0; i < 5; ++i) {
        auto *knopf = new QRadioButton(rechenarten[i], RadioGroup1);
        knopf->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        knopf->setGeometry(8, 22 + i * 28, 150, 24);
        // Tab passes over the group while none of its items is selected, which is always. Nor
        // does a click or the item's shortcut take the focus: choosing an item starts a game,
        // which gives it to the answer field at once, and a screen reader would first present
        // the item, in words the player has to wait through before the first task.
        knopf->setFocusPolicy(Qt::NoFocus);
        // For screen readers the name alone: they would read the symbol in brackets by their own
        // punctuation rules ("Runde Klammer auf, Strich"), or not at all.
        knopf->setAccessibleName(
            QString(rechenarten[i]).remove(QLatin1Char('&')).section(QLatin1Char(' '), 0, 0));
        m_rechenarten->addButton(knopf, i);
    }
    connect(m_rechenarten, &QButtonGroup::idClicked, this, &TForm1::RadioGroup1Click);

    beschriftung(flaeche, "Label2", QStringLiteral("Lösungen:"), 342, 236, 84, 19);
    QLabel *Label3 = beschriftung(flaeche, "Label3", QStringLiteral("richtig:"), 342, 266, 54, 19);
    Label6 = zaehler(flaeche, "Label6", 419, 266, 46, 19, -19, Qt::blue, Qt::white);
    QLabel *Label5 = beschriftung(flaeche, "Label5", QStringLiteral("ungelöst:"), 342, 296, 73, 19);
    Label7 = zaehler(flaeche, "Label7", 419, 296, 46, 19, -19, Qt::red, Qt::white);
    QLabel *Label8 =
        beschriftung(flaeche, "Label8", QStringLiteral("Geschwindigkeit:"), 342, 327, 133, 19);
    Label9 = beschriftung(flaeche, "Label9", QString(), 479, 327, 0, 19, schrift(-16, true));
    gestaltung::textfarbe(Label9, QColor(0, 128, 0));
    QLabel *Label10 =
        beschriftung(flaeche, "Label10", QStringLiteral("Zahlbereich von "), 342, 350, 126, 19);
    Label11 = beschriftung(flaeche, "Label11", QString(), 471, 350, 0, 19, schrift(-16, true));
    gestaltung::textfarbe(Label11, QColor(0, 128, 0));
    QLabel *Label12 = beschriftung(flaeche, "Label12", QStringLiteral("Punkte:"), 342, 380, 60, 19);
    // The score's background is ours to choose: black, so the lime figures read as a display.
    Label13 = zaehler(flaeche, "Label13", 410, 376, 119, 28, -20, QColor(0, 255, 0), Qt::black);

    Button1 = new QPushButton(QStringLiteral("Stop"), flaeche);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(380, 418, 85, 31);
    connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

    // For screen readers: German names, and every display tied to its caption, so that the
    // counter reads as "richtig: 3" and not just "3".
    // (The caption "Lösung  =" is not tied to it: a screen reader would read the tied caption,
    // "equals" included, in place of the name.)
    Edit1->setAccessibleName(QStringLiteral("Lösung"));
    RadioGroup1->setAccessibleName(QStringLiteral("Rechenart"));
    Button1->setAccessibleName(QStringLiteral("Stop"));
    const std::pair<QLabel *, QLabel *> paare[] = {{Label3, Label6},
                                                   {Label5, Label7},
                                                   {Label8, Label9},
                                                   {Label10, Label11},
                                                   {Label12, Label13}};
    for (const auto &[beschriftet, anzeige] : paare) {
        beschriftet->setBuddy(anzeige);
        anzeige->setAccessibleDescription(beschriftet->text());
    }

    // What a screen reader says, and what the answer field tells on demand ("where am I").
    connect(&m_vorleser, &Vorleser::sagen, this, &TForm1::ansagen);
    // The state is read when asked for; only the announcements are spoken on their own.
    connect(&m_vorleser, &Vorleser::standGeaendert, this, [this] {
        stillBeschreiben(Edit1, m_vorleser.stand());
        grdfallen->fallendSetzen(m_vorleser.fallend());
    });
    Edit1->setAccessibleDescription(m_vorleser.stand());
    if (bildschirmleserReihtAn()) {
        m_vorleser.stimmeSchaetzen([] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        });
        Edit1->installEventFilter(this);
    }

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, grdfallen);
    grdfallen->setFocus();

    qApp->installEventFilter(new Kurzbefehle(menueAnlegen(), this));
}

QList<QKeySequence> TForm1::menueAnlegen()
{
    QMenuBar *leiste = menuBar();
    // In the window, as laid out, also where the desktop has a menu bar of its own (macOS shows
    // only submenus there, and these commands sit directly on the bar).
    leiste->setNativeMenuBar(false);
    leiste->setFont(schrift(-12, false));
    const struct
    {
        const char *name;
        QString text;
        QKeySequence taste;
        void (TForm1::*handler)();
    } befehle[] = {
        {"voreinste1", QStringLiteral("&Voreinstellung"), QKeySequence(Qt::CTRL | Qt::Key_V),
         &TForm1::Voreinstellung},
        {"Info1", QStringLiteral("    &Info    "), QKeySequence(Qt::CTRL | Qt::Key_I),
         &TForm1::inforoutine},
        {"Exit1", QStringLiteral("    &Ende   "), QKeySequence(Qt::CTRL | Qt::Key_E),
         &TForm1::close},
    };
    QList<QKeySequence> tasten;
    for (const auto &befehl : befehle) {
        QAction *aktion = leiste->addAction(befehl.text);
        aktion->setObjectName(QLatin1String(befehl.name));
        aktion->setShortcut(befehl.taste);
        // In every window of the program, but not past a modal box.
        aktion->setShortcutContext(Qt::ApplicationShortcut);
        connect(aktion, &QAction::triggered, this, befehl.handler);
        tasten.append(befehl.taste);
    }
    return tasten;
}

void TForm1::dialogeSetzen(TForm2 *info, TForm3 *voreinstellung)
{
    m_info = info;
    m_voreinstellung = voreinstellung;
    for (Dialogfenster *dialog :
         {static_cast<Dialogfenster *>(info), static_cast<Dialogfenster *>(voreinstellung)}) {
        if (dialog)
            dialog->rueckkehrSetzen(this);
    }
}

void TForm1::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_ersteAnzeige)
        return;
    m_ersteAnzeige = false;
    rahmenAbziehen();
    gestaltung::zentrieren(this);
    // An X11 window manager tells its frame only once it has framed the window, and Qt sends
    // no event for it: look again when the window moves and once shortly after it appeared,
    // but not later, when a move is the player's.
    m_rahmenErwartet = true;
    QTimer::singleShot(300, this, [this] {
        rahmenAbziehen();
        m_rahmenErwartet = false;
    });
}

void TForm1::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (m_rahmenErwartet)
        rahmenAbziehen();
}

void TForm1::rahmenAbziehen()
{
    // The design's size is the outer one: where a window manager adds a frame, it comes off
    // the inside, once, and the framed window is centred anew. A Wayland title bar (the
    // program's own, or the compositor's) goes around the window, which keeps the design's
    // size inside.
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    const QSize rahmen = rahmengroesse(this);
    if (m_rahmenAbgezogen || (rahmen.width() <= 0 && rahmen.height() <= 0))
        return;
    m_rahmenAbgezogen = true;
    setFixedSize(fensterbreite - rahmen.width(), fensterhoehe - rahmen.height());
    gestaltung::zentrieren(this);
}

// ---- Event handlers ------------------------------------------------------------------------

void TForm1::RadioGroup1Click(int index)
{
    m_vorleser.rechenartGewaehlt(index);
    try {
        if (!m_spiel.rechenartGewaehlt(index))
            return; // the program is ending
    } catch (const Fehler &fehler) {
        fehlerMelden(qtext(fehler.meldung()));
    } catch (const std::exception &fehler) {
        fehlerMelden(QString::fromLocal8Bit(fehler.what()));
    } catch (...) {
        fehlerMelden(QStringLiteral("Unbekannter Fehler"));
    }
    // A choice made during a game returns at once; the game ends when the first call returns.
    if (m_spiel.laeuft())
        return;
    m_vorleser.spielBeendet();
    if (m_schliessenAngefordert)
        QWidget::close();
}

void TForm1::Button1Click()
{
    m_spiel.stopp();
}

namespace {

void zeigen(QWidget *fenster)
{
    if (fenster == nullptr)
        return;
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

} // namespace

void TForm1::Voreinstellung()
{
    zeigen(m_voreinstellung);
}

void TForm1::inforoutine()
{
    zeigen(m_info);
}

void TForm1::close()
{
    m_programmende = true;
    seiteBeendet();
    QCoreApplication::exit(0);
}

void TForm1::closeEvent(QCloseEvent *event)
{
    if (m_spiel.laeuft()) {
        // Only noted: the game plays on to its end, then the window closes.
        m_schliessenAngefordert = true;
        event->ignore();
        return;
    }
    event->accept();
    seiteBeendet();
    QCoreApplication::quit(); // also while a dialog is still open
}

// ---- Window operations ---------------------------------------------------------------------

void TForm1::zelleSchreiben(int spalte, int zeile, std::string_view text)
{
    const QString neu = qtext(text);
    grdfallen->zelleSetzen(spalte, zeile, neu);
    m_vorleser.zelleGeschrieben(spalte, zeile, neu);
}

void TForm1::feldfarbeSetzen(Farbe farbe)
{
    grdfallen->textfarbeSetzen(QColor(farbe.rot, farbe.gruen, farbe.blau));
}

void TForm1::ansagen(const QString &text)
{
    grdfallen->ansagen(text, m_vorleser.fallend());
    // Said as coming from the focus, which is in the answer field while the player plays.
    QWidget *fokus = QApplication::focusWidget();
    bildschirmleserSagen(fokus ? fokus : Edit1, text);
}

void TForm1::anzeigeSetzen(Anzeige anzeige, std::string_view text)
{
    QLabel *label = nullptr;
    switch (anzeige) {
    case Anzeige::richtig:
        label = Label6;
        break;
    case Anzeige::ungeloest:
        label = Label7;
        break;
    case Anzeige::tempo:
        label = Label9;
        break;
    case Anzeige::zahlbereich:
        label = Label11;
        break;
    case Anzeige::punkte:
        label = Label13;
        break;
    }
    const QString neu = qtext(text);
    m_vorleser.anzeigeGesetzt(anzeige, neu);
    if (label->text() == neu)
        return;
    label->setText(neu);
    if (label == Label9 || label == Label11)
        label->adjustSize(); // these two are sized to their text
}

std::string TForm1::eingabeLesen()
{
    return Edit1->text().toStdString();
}

void TForm1::eingabeLeeren()
{
    Edit1->clear();
}

void TForm1::eingabeFokussieren()
{
    // A screen reader presents the field it comes to, with its state, before anything else.
    if (!Edit1->hasFocus())
        m_vorleser.fokusKommt(QStringLiteral("Lösung, Text"));
    Edit1->setFocus();
}

bool TForm1::eventFilter(QObject *ziel, QEvent *ereignis)
{
    if (ziel == Edit1 && ereignis->type() == QEvent::KeyPress)
        m_vorleser.tasteGedrueckt();
    return QMainWindow::eventFilter(ziel, ereignis);
}

void TForm1::rechenartAbwaehlen()
{
    // An exclusive group cannot be emptied; no click signal is sent for this.
    m_rechenarten->setExclusive(false);
    if (QAbstractButton *gewaehlt = m_rechenarten->checkedButton())
        gewaehlt->setChecked(false);
    m_rechenarten->setExclusive(true);
}

void TForm1::rechenartFreigeben(bool frei)
{
    RadioGroup1->setEnabled(frei);
    m_vorleser.rechenartFreigegeben(frei);
}

bool TForm1::ereignisseVerarbeiten()
{
    m_vorleser.ausgeben();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    return !m_programmende;
}

void TForm1::pausieren(int millisekunden)
{
    warten(millisekunden);
}
