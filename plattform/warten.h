// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The pause of one fall step, in milliseconds. Key presses, clicks and menu commands made
// during it stay queued, in order and with the modifier keys as they were pressed, for the
// event processing that follows the pause.
void warten(int millisekunden);
