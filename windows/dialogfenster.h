// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPointer>
#include <QWidget>

// Base of the two dialogs: a window of fixed inner size with minimise, maximise and close
// boxes, not modal, centred on the screen when first shown (on Wayland, placed by the
// compositor as a dialog of the main window) and later shown where the player left it. "OK" and
// the close box close it, which only hides it; it lives as long as the program.
class Dialogfenster : public QWidget
{
    Q_OBJECT
public:
    Dialogfenster(const char *name, const QString &titel, int breite, int hoehe);

    // The window that gets the focus back when this one is hidden.
    void rueckkehrSetzen(QWidget *fenster) { m_rueckkehr = fenster; }

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_ersteAnzeige = true;
    QPointer<QWidget> m_rueckkehr;
    bool m_fokusZurueck = false;
};
