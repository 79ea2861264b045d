#include "zifferfeld.h"

#include <QFocusEvent>
#include <QKeyEvent>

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
    return text.size() == 1 && text.front() >= QLatin1Char('0') && text.front() <= QLatin1Char('9');
}

Zifferfeld::Zifferfeld(const QString &text, QWidget *eltern)
    : QLineEdit(text, eltern)
{
    // Composed input (dead keys, input methods) would arrive past the key filter.
    setAttribute(Qt::WA_InputMethodEnabled, false);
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
