// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Zifferfall.h"

#include "Voreinst.h"
#include "ansage.h"
#include "gestaltung.h"
#include "info.h"
#include "kurzbefehle.h"
#include "rahmen.h"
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
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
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
    : m_bedienung(zustand, *this, QCoreApplication::applicationFilePath().toStdString())
{
    setObjectName(QStringLiteral("TForm1"));
    setWindowTitle(QStringLiteral("Zifferfall"));
    // A fixed border with the system menu and the close box only.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(fensterbreite, fensterhoehe);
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

    // What the answer field tells on demand ("where am I").
    Edit1->setAccessibleDescription(qtext(m_bedienung.vorleser().stand()));
    if (bildschirmleserReihtAn()) {
        m_bedienung.vorleser().stimmeSchaetzen([] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
        });
        Edit1->installEventFilter(this);
    }

    setTabOrder(Edit1, Button1);
    setTabOrder(Button1, grdfallen);

    qApp->installEventFilter(new Kurzbefehle(menueAnlegen(), this));
    // Where the focus goes in the dialogs, so that each is shown again with it where it was.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *jetzt) {
        for (const Bedienelement e : {Bedienelement::von, Bedienelement::bis, Bedienelement::tempo,
                                      Bedienelement::voreinstellungOk, Bedienelement::infoOk}) {
            if (jetzt != nullptr && jetzt == element(e))
                m_bedienung.fokusErhalten(e);
        }
    });
    m_bedienung.start();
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
    m_bedienung.rechenartGewaehlt(index);
}

void TForm1::Button1Click()
{
    m_bedienung.stopp();
}

void TForm1::Voreinstellung()
{
    m_bedienung.voreinstellung();
}

void TForm1::inforoutine()
{
    m_bedienung.inforoutine();
}

void TForm1::close()
{
    m_bedienung.ende();
}

void TForm1::closeEvent(QCloseEvent *event)
{
    // Ignored during a game: the game plays on to its end, then the program ends.
    if (m_bedienung.schliessen())
        event->accept();
    else
        event->ignore();
}

// ---- Operations ----------------------------------------------------------------------------

void TForm1::zelleSchreiben(int spalte, int zeile, std::string_view text)
{
    const QString neu = qtext(text);
    grdfallen->zelleSetzen(spalte, zeile, neu);
}

void TForm1::feldfarbeSetzen(Farbe farbe)
{
    grdfallen->textfarbeSetzen(QColor(farbe.rot, farbe.gruen, farbe.blau));
}

void TForm1::sagen(std::string_view text)
{
    const QString neu = qtext(text);
    grdfallen->ansagen(neu, qtext(m_bedienung.vorleser().fallend()));
    // Said as coming from the focus, which is in the answer field while the player plays.
    QWidget *fokus = QApplication::focusWidget();
    bildschirmleserSagen(fokus ? fokus : Edit1, neu);
}

void TForm1::standSetzen(std::string_view stand, std::string_view fallend)
{
    // Read when asked for; only the announcements are spoken on their own.
    stillBeschreiben(Edit1, qtext(stand));
    grdfallen->fallendSetzen(qtext(fallend));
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
    if (label->text() == neu)
        return;
    label->setText(neu);
    if (label == Label9 || label == Label11)
        label->adjustSize(); // these two are sized to their text
}

QWidget *TForm1::element(Bedienelement element) const
{
    switch (element) {
    case Bedienelement::loesung:
        return Edit1;
    case Bedienelement::stop:
        return Button1;
    case Bedienelement::spielfeld:
        return grdfallen;
    case Bedienelement::von:
        return m_voreinstellung ? m_voreinstellung->feld(Feld::von) : nullptr;
    case Bedienelement::bis:
        return m_voreinstellung ? m_voreinstellung->feld(Feld::bis) : nullptr;
    case Bedienelement::tempo:
        return m_voreinstellung ? m_voreinstellung->feld(Feld::tempo) : nullptr;
    case Bedienelement::voreinstellungOk:
        return m_voreinstellung ? m_voreinstellung->ok() : nullptr;
    case Bedienelement::infoOk:
        return m_info ? m_info->ok() : nullptr;
    }
    return nullptr;
}

Dialogfenster *TForm1::dialog(Dialog dialog) const
{
    if (dialog == Dialog::voreinstellung)
        return m_voreinstellung;
    return m_info;
}

std::string TForm1::feldLesen(Feld feld)
{
    if (feld == Feld::loesung)
        return Edit1->text().toStdString();
    return m_voreinstellung ? m_voreinstellung->feld(feld)->text().toStdString() : std::string();
}

void TForm1::feldSetzen(Feld feld, std::string_view text)
{
    QLineEdit *edit = Edit1;
    if (feld != Feld::loesung)
        edit = m_voreinstellung ? m_voreinstellung->feld(feld) : nullptr;
    if (edit == nullptr)
        return;
    if (text.empty())
        edit->clear();
    else
        edit->setText(qtext(text));
}

void TForm1::fokussieren(Bedienelement element)
{
    if (QWidget *w = this->element(element))
        w->setFocus();
}

bool TForm1::hatFokus(Bedienelement element)
{
    QWidget *w = this->element(element);
    return w != nullptr && w->hasFocus();
}

void TForm1::dialogZeigen(Dialog dialog)
{
    QWidget *fenster = this->dialog(dialog);
    if (fenster == nullptr)
        return; // not built yet, since the main window's first picture is not on screen yet
    fenster->show();
    fenster->raise();
    fenster->activateWindow();
}

void TForm1::dialogSchliessen(Dialog dialog)
{
    if (QWidget *fenster = this->dialog(dialog))
        fenster->close();
}

void TForm1::boxZeigen(const Box &box)
{
    const bool fehler = box.art == Box::Art::fehler;
    QMessageBox meldung(fehler ? QMessageBox::Critical : QMessageBox::Information, qtext(box.titel),
                        qtext(box.text), QMessageBox::Ok);
    meldung.setObjectName(fehler ? QStringLiteral("Fehlermeldung")
                                 : QStringLiteral("FalscheWerte"));
    if (!fehler) {
        // Wide enough for a window manager to show the whole caption above the short text.
        if (auto *raster = qobject_cast<QGridLayout *>(meldung.layout())) {
            raster->addItem(new QSpacerItem(220, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                            raster->rowCount(), 0, 1, raster->columnCount());
        }
    }
    meldung.exec();
}

void TForm1::programmBeenden()
{
    // The window goes at once, also where a game still has to return before the loop ends.
    hide();
    QCoreApplication::exit(0);
}

bool TForm1::eventFilter(QObject *ziel, QEvent *ereignis)
{
    if (ziel == Edit1 && ereignis->type() == QEvent::KeyPress)
        m_bedienung.tasteGedrueckt();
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
}

void TForm1::ereignisseVerarbeiten()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TForm1::pausieren(int millisekunden)
{
    warten(millisekunden);
}
