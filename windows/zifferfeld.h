// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLineEdit>

class QInputMethodEvent;
class QKeyEvent;

// An edit field for numbers: typing goes through the number fields' key filter (keypress) and
// what an input method commits is cut to its digits (pasting is not filtered); input methods
// are told it takes digits. The whole text is selected whenever the field receives the focus
// other than by a mouse click.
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
