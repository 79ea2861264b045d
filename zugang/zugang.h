#pragma once

#include <functional>

// Installs, once per process, the accessible interfaces of our own: the play field's table,
// the menu bar's commands and the dialogs. Qt creates and caches an object's interface at the
// first query (even the first change of an accessible name), so this has to run before any such
// widget is built: the program calls it at start, before it builds its windows.
void zugangEinrichten();

// Builds hidden windows without telling a listening screen reader about them. Whatever a
// screen reader learns of a window while it is hidden, it may keep (AT-SPI clients cache an
// object's children and states): a dialog it first saw without its lines, or with its lines
// not showing, it would present empty when it opens. Built this way, the windows are new to it
// when they are first shown, as windows built before it listened are.
void ungemeldetBauen(const std::function<void()> &bauen);
