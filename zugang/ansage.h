#pragma once

class QString;
class QWidget;

// Has the screen reader say a text now, as coming from the widget (the one with the focus:
// screen readers speak what concerns the focus). Does nothing while none listens.
void bildschirmleserSagen(QWidget *quelle, const QString &text);

// Sets the widget's accessible description without telling screen readers that it changed:
// for a text that is read on demand ("where am I") and must not be spoken whenever it changes,
// as Orca does with the focused widget's description from Qt 6.8 on.
void stillBeschreiben(QWidget *widget, const QString &text);
