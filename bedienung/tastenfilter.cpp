// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tastenfilter.h"

#include <algorithm>
#include <iterator>

bool ziffer(char32_t zeichen)
{
    return zeichen >= U'0' && zeichen <= U'9';
}

bool keypress(std::string_view getippt)
{
    return getippt.empty() ||
        (getippt.size() == 1 && ziffer(static_cast<unsigned char>(getippt.front())));
}

std::string nurZiffern(std::string_view text)
{
    // (A byte of a multi-byte character is never an ASCII digit.)
    std::string ziffern;
    std::copy_if(text.begin(), text.end(), std::back_inserter(ziffern),
                 [](char c) { return ziffer(static_cast<unsigned char>(c)); });
    return ziffern;
}
