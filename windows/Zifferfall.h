// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "bedienung.h"
#include "oberflaeche.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class Dialogfenster;
class Spielfeld;
class TForm2;
class TForm3;
class Zifferfeld;

// The main window: play field, answer field, counters, the operation group, "Stop" and the
// menu. It is the Qt front end of the whole program: its handlers and those of the dialogs hand
// the player's input to Bedienung, which decides what happens, and it carries out Bedienung's
// operations on its own widgets and the dialogs'. Games run inside the operation group's click.
class TForm1 : public QMainWindow, public Oberflaeche
{
    Q_OBJECT
public:
    explicit TForm1(Spielzustand &zustand);

    void dialogeSetzen(TForm2 *info, TForm3 *voreinstellung);
    Bedienung &bedienung() { return m_bedienung; }
    const Spiel &spiel() const { return m_bedienung.spiel(); }

    // Oberflaeche.
    void zelleSchreiben(int spalte, int zeile, std::string_view text) override;
    void feldfarbeSetzen(Farbe farbe) override;
    void anzeigeSetzen(Anzeige anzeige, std::string_view text) override;
    std::string feldLesen(Feld feld) override;
    void feldSetzen(Feld feld, std::string_view text) override;
    void rechenartAbwaehlen() override;
    void rechenartFreigeben(bool frei) override;
    void fokussieren(Bedienelement element) override;
    bool hatFokus(Bedienelement element) override;
    void dialogZeigen(Dialog dialog) override;
    void dialogSchliessen(Dialog dialog) override;
    void boxZeigen(const Box &box) override;
    void ereignisseVerarbeiten() override;
    void pausieren(int millisekunden) override;
    void programmBeenden() override;
    void sagen(std::string_view text) override;
    void standSetzen(std::string_view stand, std::string_view fallend) override;

    // Event handlers.
    void RadioGroup1Click(int index);
    void Button1Click();
    void Voreinstellung();
    void inforoutine();
    // Menu command "Ende": ends the program at once with exit code 0, also mid-game. (It hides
    // QWidget::close, which the close box still reaches through closeEvent.)
    void close();

protected:
    // Key presses in the answer field, which silence a screen reader.
    bool eventFilter(QObject *ziel, QEvent *ereignis) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;

private:
    // Builds the menu bar and returns the commands' shortcuts.
    QList<QKeySequence> menueAnlegen();
    void rahmenAbziehen();
    // The widget that is the control, or null while its dialog is not built yet.
    QWidget *element(Bedienelement element) const;
    Dialogfenster *dialog(Dialog dialog) const;

    Bedienung m_bedienung;
    TForm2 *m_info = nullptr;
    TForm3 *m_voreinstellung = nullptr;

    Spielfeld *grdfallen;
    Zifferfeld *Edit1;
    QGroupBox *RadioGroup1;
    QButtonGroup *m_rechenarten;
    QLabel *Label6; // solved counter
    QLabel *Label7; // unsolved counter
    QLabel *Label9; // speed level
    QLabel *Label11; // number range
    QLabel *Label13; // score
    QPushButton *Button1;

    bool m_ersteAnzeige = true;
    bool m_rahmenAbgezogen = false;
    bool m_rahmenErwartet = false; // shortly after the first show
};
