// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "warten.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <QEventLoop>
#include <QTimer>
#endif

#ifdef Q_OS_WIN

// Windows: the thread sleeps, and the input stays in the system's message queue. Qt's own
// input-excluding event loop would take the key messages off that queue and hand them on only
// later; Qt reads the modifier keys at that time (GetKeyState), when the queue has moved past
// the release of Ctrl, so a Ctrl+E pressed during the pause would arrive as a plain "e". Left in
// the queue, every key is read with the state it was pressed in. The desktop's compositor keeps
// the window's picture meanwhile. A high-resolution timer keeps the short pauses of the fast
// levels (50 ms) from growing to the next 15.6 ms tick of the system clock; where the system
// has none (before Windows 10 1803), Sleep does the same coarser.
void warten(int millisekunden)
{
    if (millisekunden <= 0)
        return;
#ifndef CREATE_WAITABLE_TIMER_HIGH_RESOLUTION
#define CREATE_WAITABLE_TIMER_HIGH_RESOLUTION 0x00000002
#endif
    static HANDLE uhr = CreateWaitableTimerExW(
        nullptr, nullptr, CREATE_WAITABLE_TIMER_HIGH_RESOLUTION, TIMER_ALL_ACCESS);
    LARGE_INTEGER frist;
    frist.QuadPart = -10'000LL * millisekunden; // relative, in units of 100 ns
    if (uhr != nullptr && SetWaitableTimer(uhr, &frist, 0, nullptr, nullptr, FALSE) &&
        WaitForSingleObject(uhr, INFINITE) == WAIT_OBJECT_0)
        return;
    Sleep(static_cast<DWORD>(millisekunden));
}

#else

// X11 and Wayland carry the modifier state in every input event, so the wait can go on
// repainting the window when it is uncovered: an event loop that handles no input keeps key
// presses, clicks and menu commands queued for the next step's event processing.
void warten(int millisekunden)
{
    if (millisekunden <= 0)
        return;
    QEventLoop schleife;
    QTimer::singleShot(millisekunden, Qt::PreciseTimer, &schleife, &QEventLoop::quit);
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
}

#endif
