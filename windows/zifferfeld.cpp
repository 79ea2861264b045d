// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "zifferfeld.h"

#include "tastenfilter.h"

#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>

namespace {

bool ziffernAllein(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar z) { return ziffer(z.unicode()); });
}

// The key filter, given what the key types; the keys that edit or move type nothing for it
// (X11 gives Delete the text 0x7f, Backspace 0x08).
bool durchlassen(const QKeyEvent &taste)
{
    switch (taste.key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return keypress({});
    default:
        return keypress(taste.text().toStdString());
    }
}

} // namespace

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
    if (ziffernAllein(text) && ziffernAllein(event->preeditString())) {
        QLineEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent gefiltert;
    gefiltert.setCommitString(QString::fromStdString(nurZiffern(text.toStdString())));
    QLineEdit::inputMethodEvent(&gefiltert);
    event->accept();
}

void Zifferfeld::keyPressEvent(QKeyEvent *event)
{
    if (!durchlassen(*event)) {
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
