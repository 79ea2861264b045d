// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fenster.h"
#include "spiel.h"
#include "vorleser.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class Spielfeld;
class TForm2;
class TForm3;
class Zifferfeld;

// The main window: play field, answer field, counters, the operation group, "Stop" and the
// menu. Games run inside the operation group's click; the window carries out the game's window
// operations on its widgets.
class TForm1 : public QMainWindow, public Fensteroperationen
{
    Q_OBJECT
public:
    explicit TForm1(Spielzustand &zustand);

    void dialogeSetzen(TForm2 *info, TForm3 *voreinstellung);
    const Spiel &spiel() const { return m_spiel; }

    // Window operations for the game.
    void zelleSchreiben(int spalte, int zeile, std::string_view text) override;
    void feldfarbeSetzen(Farbe farbe) override;
    void anzeigeSetzen(Anzeige anzeige, std::string_view text) override;
    std::string eingabeLesen() override;
    void eingabeLeeren() override;
    void eingabeFokussieren() override;
    void rechenartAbwaehlen() override;
    void rechenartFreigeben(bool frei) override;
    bool ereignisseVerarbeiten() override;
    void pausieren(int millisekunden) override;

    // Event handlers.
    void RadioGroup1Click(int index);
    void Button1Click();
    void Voreinstellung();
    void inforoutine();
    // Menu command "Ende": ends the program at once with exit code 0, also mid-game. (It hides
    // QWidget::close, which the close box still reaches through closeEvent.)
    void close();

    // What decides what a screen reader is told.
    Vorleser &vorleser() { return m_vorleser; }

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
    // Has a screen reader say what the Vorleser decided, and keeps the play field's value.
    void ansagen(const QString &text);

    Spiel m_spiel;
    Vorleser m_vorleser;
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

    bool m_programmende = false; // "Ende" was chosen
    bool m_schliessenAngefordert = false; // the close box was pressed during a game
    bool m_ersteAnzeige = true;
    bool m_rahmenAbgezogen = false;
    bool m_rahmenErwartet = false; // shortly after the first show
};
