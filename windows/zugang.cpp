/*
 * Installs the factories through which Qt gets the accessibility interfaces for the play field and
 * menu bar.
 */
#include "zugang.h"

#include "menuezugang.h"
#include "spielfeldzugang.h"

void zugangEinrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(&Spielfeldzugang::fabrik);
        QAccessible::installFactory(&Menueleistenzugang::fabrik);
        return true;
    }();
    Q_UNUSED(eingerichtet);
}
