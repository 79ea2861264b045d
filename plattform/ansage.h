// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>

class QString;
class QWidget;

// Has the screen reader say a text now, as coming from the widget (the one with the focus:
// screen readers speak what concerns the focus). Does nothing while none listens.
void bildschirmleserSagen(QWidget *quelle, const QString &text);

// Whether the screen readers here queue each announcement behind what they are still saying,
// whatever its politeness: Orca, over AT-SPI, does.
bool bildschirmleserReihtAn();

// Sets the widget's accessible description without telling screen readers that it changed:
// for a text that is read on demand ("where am I") and must not be spoken whenever it changes,
// as Orca does with the focused widget's description from Qt 6.8 on.
void stillBeschreiben(QWidget *widget, const QString &text);

// For its lifetime, the accessibility events Qt makes go to a handler that drops them, so a
// listening screen reader hears nothing of them; the interfaces themselves are still made and
// kept, as for a screen reader that asks. Whatever a screen reader learns of a hidden window it
// may keep (AT-SPI clients cache an object's children and states): a dialog it first saw
// without its lines, or with its lines not showing, it would present empty when it opens.
// Built in such a scope, windows are new to it when first shown, as windows built before it
// listened are.
class Ungemeldet
{
public:
    Ungemeldet()
        : m_vorher(QAccessible::installUpdateHandler([](QAccessibleEvent *) {}))
    { }
    ~Ungemeldet() { QAccessible::installUpdateHandler(m_vorher); }
    Ungemeldet(const Ungemeldet &) = delete;
    Ungemeldet &operator=(const Ungemeldet &) = delete;

private:
    QAccessible::UpdateHandler m_vorher;
};
