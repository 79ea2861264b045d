// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <string_view>

// The key filter of every number field (the answer field and the settings fields), given the
// text a key types (UTF-8), empty for the keys that edit or move without typing (Backspace,
// Delete, Tab, the cursor keys): it passes a digit 0 to 9 and those keys; every other typed
// character is dropped: letters, minus, blank, Enter, Esc, other scripts' digits and control
// characters such as Ctrl+C. Pasted text is not filtered.
bool keypress(std::string_view getippt);

// The digits 0 to 9 of a text, in order: what an input method may hand to a number field.
std::string nurZiffern(std::string_view text);
bool ziffer(char32_t zeichen);
