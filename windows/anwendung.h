#pragma once

class QApplication;

// What the program sets up once for the whole application before it creates its windows:
// Qt's own German texts (context menus, standard buttons).
void anwendungEinrichten(QApplication &app);
