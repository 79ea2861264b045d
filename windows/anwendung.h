// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QApplication;
class QWidget;

// What has to be settled before the application object exists: on X11, paints go over the
// connection rather than through shared memory (see anwendung.cpp).
void anwendungVorbereiten();

// What the program sets up once for the whole application before it creates its windows:
// the fonts it brings along, and Qt's own German texts (context menus, standard buttons).
void anwendungEinrichten(QApplication &app);

// Runs the task once: as soon as the window's first picture is on screen, or, should an input
// event come first, before that event reaches any window. What the first picture does not
// need is built this way without holding it up, and no key or click can find it missing.
void nachDemErstenBild(QWidget *fenster, std::function<void()> aufgabe);
