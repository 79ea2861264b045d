// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ansage.h"

#include <QAccessible>
#include <QString>
#include <QWidget>

#if defined(ZIFFERFALL_ATSPI)
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#endif

#if defined(ZIFFERFALL_ATSPI)

namespace {

// Sends AT-SPI's "description changed" event for the widget, as AT-SPI defines it, on Qt's own
// connection to the accessibility bus and for the object path under which Qt has published the
// widget. `neu` is what the event carries as the new value.
void beschreibungGeaendert(QWidget *quelle, const QDBusVariant &neu)
{
    const QDBusConnection bus(QStringLiteral("a11y"));
    QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(quelle);
    if (!bus.isConnected() || zugang == nullptr)
        return;
    const QString pfad =
        QStringLiteral("/org/a11y/atspi/accessible/%1").arg(QAccessible::uniqueId(zugang));
    QDBusMessage signal = QDBusMessage::createSignal(
        pfad, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("PropertyChange"));
    // The event's kind, two numbers unused here, the new value, and the application's root.
    QDBusArgument wurzel;
    wurzel.beginStructure();
    wurzel << bus.baseService()
           << QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"));
    wurzel.endStructure();
    signal << QStringLiteral("accessible-description") << 0 << 0 << QVariant::fromValue(neu)
           << QVariant::fromValue(wurzel);
    bus.send(signal);
}

} // namespace

#endif

#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)

void bildschirmleserSagen(QWidget *quelle, const QString &text)
{
    if (!QAccessible::isActive() || quelle == nullptr)
        return;
    QAccessibleAnnouncementEvent ansage(quelle, text);
    // Each announcement is about the game as it is now, and what an older one said is out of
    // date: screen readers that follow the politeness (on Windows, a notification of
    // "important" processing) speak it at once rather than behind what is still being said.
    ansage.setPoliteness(QAccessible::AnnouncementPoliteness::Assertive);
    QAccessible::updateAccessibility(&ansage);
}

#elif defined(ZIFFERFALL_ATSPI)

// Before Qt 6.8 there is no announcement event. Screen readers on Linux (Orca) speak a changed
// description of the focused object, but Qt sends that change over AT-SPI with the object in
// place of the new text, which Orca refuses. So the program sends the change itself, with the
// text; the focused widget's own description stays as it is.
void bildschirmleserSagen(QWidget *quelle, const QString &text)
{
    if (!QAccessible::isActive() || quelle == nullptr)
        return;
    beschreibungGeaendert(quelle, QDBusVariant(text));
}

#else
// Without announcement events and without AT-SPI (Windows before Qt 6.8), a screen reader would
// hear no new task at all: such a build is refused rather than shipped mute.
#error "Screen readers need Qt 6.8 or later here, or AT-SPI (Linux)"
#endif

bool bildschirmleserReihtAn()
{
#if defined(ZIFFERFALL_ATSPI)
    return true;
#else
    return false;
#endif
}

void stillBeschreiben(QWidget *widget, const QString &text)
{
    if (!QAccessible::isActive()) {
        widget->setAccessibleDescription(text);
        return;
    }
    {
        const Ungemeldet still;
        widget->setAccessibleDescription(text);
    }
#if defined(ZIFFERFALL_ATSPI)
    // Screen readers on Linux keep the description they last read (libatspi's cache) until told
    // that it changed. Told with a number in place of the new text, libatspi forgets its copy and
    // reads the description anew when it is asked for, and Orca has nothing to speak.
    beschreibungGeaendert(widget, QDBusVariant(0));
#endif
}
