// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// On Wayland, keeps Qt's active window in step with the compositor's. When a dialog that has
// just taken the focus closes again at once (its OK clicked), Qt can be told of the two focus
// changes in such quick succession that it ends with no active window at all, while the
// compositor has given the focus back to the main window: keys then reach the main window, but
// no shortcut and no focused field takes them, until the player clicks into it. Whenever Qt is
// left without an active (shown) window, this hands it the one the compositor has activated.
// Elsewhere it does nothing. Made once the application object exists.
void fokusAbgleichen();
