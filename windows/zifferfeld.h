// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

class QInputMethodEvent;
class QKeyEvent;

// Whether a key press may reach a number field: the digits 0 to 9, Backspace and Delete, and
// keys that type nothing (cursor movement, Tab). Every other typed character is dropped:
// letters, minus, blank, Enter, Esc and control characters such as Ctrl+C.
bool keypress(const QKeyEvent &taste);

// An edit field for numbers: typing is filtered by keypress and what an input method commits to
// its digits (pasting is not filtered); input methods are told it takes digits. The whole text
// is selected whenever the field receives the focus other than by a mouse click.
class Zifferfeld : public QLineEdit
{
    Q_OBJECT
public:
    explicit Zifferfeld(const QString &text, QWidget *eltern);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
};
