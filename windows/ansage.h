#pragma once

class QString;
class QWidget;

// Has the screen reader say a text now, as coming from the widget (the one with the focus:
// screen readers speak what concerns the focus). Does nothing while none listens.
void bildschirmleserSagen(QWidget *quelle, const QString &text);
