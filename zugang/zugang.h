// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Installs, once per process, the accessible interfaces of our own: the play field's table,
// the menu bar's commands and the dialogs. Qt creates and caches an object's interface at the
// first query (even the first change of an accessible name), so this has to run before any such
// widget is built: the program calls it at start, before it builds its windows.
void zugangEinrichten();
