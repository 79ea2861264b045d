// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "zifferfeld.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <iterator>

namespace {

bool ziffer(QChar zeichen)
{
    return zeichen >= QLatin1Char('0') && zeichen <= QLatin1Char('9');
}

} // namespace

bool keypress(const QKeyEvent &taste)
{
    switch (taste.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete: // X11 gives Delete the text 0x7f
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    const QString text = taste.text();
    if (text.isEmpty())
        return true;
    return text.size() == 1 && ziffer(text.front());
}

Zifferfeld::Zifferfeld(const QString &text, QWidget *eltern)
    : QLineEdit(text, eltern)
{
    // An on-screen keyboard, where the desktop has one, offers digits for this field. What an
    // input method sends comes through inputMethodEvent, past the key filter, and is filtered
    // there.
    setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
}

void Zifferfeld::inputMethodEvent(QInputMethodEvent *event)
{
    // Digits only, as from the keyboard. An on-screen keyboard may gather the digits tapped as
    // text being composed, shown in the field, and hand them over on its Enter; text being
    // composed with anything else in it (a dead key, a word in the making) is not shown.
    const QString text = event->commitString();
    const QString vorschau = event->preeditString();
    if (std::all_of(text.begin(), text.end(), ziffer) &&
        std::all_of(vorschau.begin(), vorschau.end(), ziffer)) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QString ziffern;
    std::copy_if(text.begin(), text.end(), std::back_inserter(ziffern), ziffer);
    QInputMethodEvent gefiltert;
    gefiltert.setCommitString(ziffern);
    QLineEdit::inputMethodEvent(&gefiltert);
    event->accept();
}

void Zifferfeld::keyPressEvent(QKeyEvent *event)
{
    if (!keypress(*event)) {
        event->accept(); // dropped, and kept from the window (Enter, Esc)
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void Zifferfeld::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    if (event->reason() != Qt::MouseFocusReason)
        selectAll();
}
