#pragma once

class QApplication;

// What has to be settled before the application object exists: on X11, paints go over the
// connection rather than through shared memory (see anwendung.cpp).
void anwendungVorbereiten();

// What the program sets up once for the whole application before it creates its windows:
// the fonts it brings along, and Qt's own German texts (context menus, standard buttons).
void anwendungEinrichten(QApplication &app);
