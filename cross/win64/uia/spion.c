// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

/* A stand-in for uiautomationcore.dll that records what a program raises as a UI Automation
 * notification (the entry point NVDA and Narrator listen to for announcements) and hands every
 * call on to Wine's own uiautomationcore, copied beside it as uia-wine.dll. Only the functions
 * Qt looks up are here; UiaClientsAreListening says yes, since the recorder listens.
 *
 * Each notification becomes a line of C:\uia-protokoll.txt, in UTF-8:
 *   <kind> <processing> <display string>
 */
#include <windows.h>
#include <oleauto.h>
#include <stdio.h>

static HMODULE wine_eigene(void)
{
    static HMODULE modul;
    if (modul == NULL)
        modul = LoadLibraryW(L"uia-wine.dll");
    return modul;
}

#define WEITER(typ, name) ((typ)(void (*)(void))GetProcAddress(wine_eigene(), name))

__declspec(dllexport) BOOL WINAPI UiaClientsAreListening(void)
{
    return TRUE;
}

__declspec(dllexport) LRESULT WINAPI UiaReturnRawElementProvider(HWND fenster, WPARAM w, LPARAM l,
                                                                 void *anbieter)
{
    typedef LRESULT(WINAPI * F)(HWND, WPARAM, LPARAM, void *);
    F f = WEITER(F, "UiaReturnRawElementProvider");
    return f ? f(fenster, w, l, anbieter) : 0;
}

__declspec(dllexport) HRESULT WINAPI UiaHostProviderFromHwnd(HWND fenster, void **anbieter)
{
    typedef HRESULT(WINAPI * F)(HWND, void **);
    F f = WEITER(F, "UiaHostProviderFromHwnd");
    return f ? f(fenster, anbieter) : E_NOTIMPL;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationPropertyChangedEvent(void *anbieter,
                                                                            int eigenschaft,
                                                                            VARIANT alt,
                                                                            VARIANT neu)
{
    typedef HRESULT(WINAPI * F)(void *, int, VARIANT, VARIANT);
    F f = WEITER(F, "UiaRaiseAutomationPropertyChangedEvent");
    return f ? f(anbieter, eigenschaft, alt, neu) : S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseAutomationEvent(void *anbieter, int ereignis)
{
    typedef HRESULT(WINAPI * F)(void *, int);
    F f = WEITER(F, "UiaRaiseAutomationEvent");
    return f ? f(anbieter, ereignis) : S_OK;
}

__declspec(dllexport) HRESULT WINAPI UiaRaiseNotificationEvent(void *anbieter, int art,
                                                               int verarbeitung, BSTR text,
                                                               BSTR kennung)
{
    char utf8[4096] = "";
    // A text too long for the buffer is recorded as empty rather than cut off unterminated.
    if (text != NULL &&
        WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL) == 0)
        utf8[0] = '\0';
    FILE *protokoll = _wfopen(L"C:\\uia-protokoll.txt", L"ab");
    if (protokoll != NULL) {
        fprintf(protokoll, "%d %d %s\n", art, verarbeitung, utf8);
        fclose(protokoll);
    }
    typedef HRESULT(WINAPI * F)(void *, int, int, BSTR, BSTR);
    F f = WEITER(F, "UiaRaiseNotificationEvent");
    return f ? f(anbieter, art, verarbeitung, text, kennung) : S_OK;
}
