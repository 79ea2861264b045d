// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

/* Prints the outer and inner size of the top-level window with the given title, as Windows
 * reports them (GetWindowRect, GetClientRect): "<outer w> <outer h> <inner w> <inner h>".
 * Exit code 1 when there is no such window. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t **argv)
{
    HWND fenster = argc > 1 ? FindWindowW(NULL, argv[1]) : NULL;
    RECT aussen, innen;
    if (fenster == NULL || !GetWindowRect(fenster, &aussen) || !GetClientRect(fenster, &innen))
        return 1;
    printf("%ld %ld %ld %ld\n", aussen.right - aussen.left, aussen.bottom - aussen.top,
           innen.right, innen.bottom);
    return 0;
}
