// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;
class QWidget;

// The program as a web page (Qt for WebAssembly), where the browser takes the desktop's place.
// Elsewhere every function here does nothing.

// At start, once the application object exists: the fonts the windows are laid out for, which
// a browser does not give Qt, come from the program's own resources; the element that takes
// the browser's text input offers a keyboard with digits where the focused field takes digits
// only; Ctrl+V reaches the program's command where it has one; and the screen reader's live
// region is made.
void seiteEinrichten();

// Once the first window is shown: Qt's page elements for screen readers, which Qt builds only
// after a click on a hidden English button, are built at once, with the German names the
// program gives its widgets, and kept up to date from then on.
void seiteZugangEinschalten();

// A top-level window of the program, before it is first shown: it takes the focus only once it
// and its widgets are shown (see seite.cpp), with the focus on the widget given it.
void seiteFenster(QWidget *fenster);

// Has the page's screen reader say the text, once, through its live region.
void seiteSagen(const QString &text);

// The program has ended: the page says so and offers to start it again.
void seiteBeendet();
