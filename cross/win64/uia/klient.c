// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

/* What a screen reader does first with a window: asks it for its UI Automation root, which
 * switches a Qt program's accessibility on. Exit code 1 when there is no window of that title. */
#include <wchar.h>
#include <windows.h>

int wmain(int argc, wchar_t **argv)
{
    HWND fenster = argc > 1 ? FindWindowW(NULL, argv[1]) : NULL;
    if (fenster == NULL)
        return 1;
    SendMessageW(fenster, WM_GETOBJECT, 0, (LPARAM)-25 /* UiaRootObjectId */);
    return 0;
}
