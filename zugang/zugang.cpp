#include "zugang.h"

#include "dialogfenster.h"
#include "menuezugang.h"
#include "spielfeldzugang.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// The two dialogs are windows of their own kind for screen readers, which then read out their
// texts when they open.
QAccessibleInterface *dialogzugang(const QString &, QObject *objekt)
{
    if (auto *dialog = qobject_cast<Dialogfenster *>(objekt))
        return new QAccessibleWidget(dialog, QAccessible::Dialog);
    return nullptr;
}

} // namespace

void zugangEinrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(&Spielfeldzugang::fabrik);
        QAccessible::installFactory(&Menueleistenzugang::fabrik);
        QAccessible::installFactory(&dialogzugang);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}

void ungemeldetBauen(const std::function<void()> &bauen)
{
    // The events a screen reader would get go to a handler that drops them; the interfaces
    // themselves are still made and kept, as they would be for a screen reader that asks.
    const QAccessible::UpdateHandler vorher =
        QAccessible::installUpdateHandler([](QAccessibleEvent *) {});
    struct Zurueck
    {
        QAccessible::UpdateHandler handler;
        ~Zurueck() { QAccessible::installUpdateHandler(handler); }
    } zurueck{vorher};
    bauen();
}
