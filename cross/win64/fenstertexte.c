// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

/* Prints what the visible top-level windows whose title contains the given text show, as
 * Windows holds it (WM_GETTEXT), in UTF-8: a line "<class>\t<title>\t<handle>" per window, then
 * a line "  <class>\t<text>" per control in it (texts cut at 400 characters, line breaks and tabs
 * as spaces). X sees only the top-level windows of a program under Wine, not the texts of their
 * controls. Exit code 1 when there is no such window. */
#include <stdio.h>
#include <wchar.h>
#include <windows.h>

#define LAENGE 400

static void zeile(HWND fenster, int oben)
{
    wchar_t klasse[64], text[LAENGE + 1];
    char k8[3 * 64], t8[3 * (LAENGE + 1)];
    if (!GetClassNameW(fenster, klasse, 64))
        klasse[0] = 0;
    text[0] = 0;
    SendMessageTimeoutW(fenster, WM_GETTEXT, LAENGE + 1, (LPARAM)text, SMTO_ABORTIFHUNG, 2000,
                        NULL);
    text[LAENGE] = 0;
    for (wchar_t *z = text; *z; z++)
        if (*z == L'\r' || *z == L'\n' || *z == L'\t')
            *z = L' ';
    if (!WideCharToMultiByte(CP_UTF8, 0, klasse, -1, k8, sizeof k8, NULL, NULL) ||
        !WideCharToMultiByte(CP_UTF8, 0, text, -1, t8, sizeof t8, NULL, NULL))
        return;
    if (oben)
        printf("%s\t%s\t%llu\n", k8, t8, (unsigned long long)(UINT_PTR)fenster);
    else
        printf("  %s\t%s\n", k8, t8);
}

static BOOL CALLBACK steuerelement(HWND fenster, LPARAM _)
{
    (void)_;
    if (IsWindowVisible(fenster))
        zeile(fenster, 0);
    return TRUE;
}

static const wchar_t *gesucht;
static int gefunden;

static BOOL CALLBACK fenster_oben(HWND fenster, LPARAM _)
{
    (void)_;
    wchar_t titel[256];
    if (!IsWindowVisible(fenster) || !GetWindowTextW(fenster, titel, 256) ||
        !wcsstr(titel, gesucht))
        return TRUE;
    gefunden = 1;
    zeile(fenster, 1);
    EnumChildWindows(fenster, steuerelement, 0);
    return TRUE;
}

int wmain(int argc, wchar_t **argv)
{
    if (argc < 2)
        return 2;
    gesucht = argv[1];
    EnumWindows(fenster_oben, 0);
    fflush(stdout);
    return gefunden ? 0 : 1;
}
