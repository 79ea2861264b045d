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
#ifdef Q_OS_WASM
#include <emscripten.h>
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

#elif defined(Q_OS_WASM)

// In the browser the program may not block: the pause is a nested event loop that hands control
// to the browser until its timer fires (Asyncify suspends the program and resumes it there),
// and meanwhile the browser shows the step's picture. Qt hands the browser's input to the
// widgets from the browser's own event handlers, at once, whatever the event loop excludes; a
// game started from a menu during the pause would begin while this one is suspended, and a
// program can be suspended only once. So the page holds every input event back from Qt during
// the pause, in order, and hands each on afterwards as it was (a copy with the same keys,
// modifiers and positions), for the event processing that follows the pause.
//
// A held key press is kept from the browser's own use (a shortcut of the browser's, text typed
// into the page), as Qt keeps the keys it takes, except where it types text into Qt's input
// element: Qt takes text from there, from the input event that follows, and that is handed on
// in turn.
// clang-format off
EM_JS(void, eingabeAnhalten, (), {
    let halt = Module.zifferfallHalt;
    if (!halt) {
        halt = Module.zifferfallHalt = { aktiv: false, gehalten: [] };
        const arten = [
            "keydown", "keyup", "keypress", "beforeinput", "input", "compositionstart",
            "compositionupdate", "compositionend", "pointerdown", "pointerup", "pointermove",
            "pointercancel", "mousedown", "mouseup", "mousemove", "click", "dblclick",
            "contextmenu", "wheel", "touchstart", "touchend", "touchmove", "touchcancel",
        ];
        const halten = ereignis => {
            if (!halt.aktiv)
                return;
            ereignis.stopImmediatePropagation();
            // Where the event began, also inside Qt's shadow trees (the target seen from here
            // is their host); known only while the event is dispatched.
            const ziel = ereignis.composedPath()[0] || ereignis.target;
            // Typing into Qt's input element is left to the browser (the text it types is
            // handed on); anything else is not, Tab among it (it would move the focus away).
            const tippt = ziel && ziel["data-qinputcontext"] !== undefined && !ereignis.ctrlKey &&
                          !ereignis.altKey && !ereignis.metaKey && ereignis.key !== "Tab";
            if (ereignis.cancelable && !tippt)
                ereignis.preventDefault();
            halt.gehalten.push({ ereignis, ziel });
        };
        // Qt captures the pointer on a press; by the time a held press is handed on, the
        // pointer may be gone, and the browser refuses the capture with an exception that
        // would end the program. Such a capture has nothing left to capture and is skipped.
        for (const name of ["setPointerCapture", "releasePointerCapture"]) {
            const original = Element.prototype[name];
            Element.prototype[name] = function(kennung) {
                try {
                    return original.call(this, kennung);
                } catch (fehler) {
                    if (fehler.name !== "NotFoundError")
                        throw fehler;
                }
            };
        }
        for (const art of arten)
            window.addEventListener(art, halten, { capture: true, passive: false });
    }
    halt.aktiv = true;
});

EM_JS(void, eingabeFreigeben, (), {
    const halt = Module.zifferfallHalt;
    halt.aktiv = false;
    for (const { ereignis, ziel } of halt.gehalten.splice(0)) {
        // The event itself serves as the copy's description: its keys, modifiers, positions
        // and text are read from it as from a dictionary.
        (ziel || window).dispatchEvent(new ereignis.constructor(ereignis.type, ereignis));
    }
});
// clang-format on

void warten(int millisekunden)
{
    if (millisekunden <= 0)
        return;
    eingabeAnhalten();
    QEventLoop schleife;
    QTimer::singleShot(millisekunden, Qt::PreciseTimer, &schleife, &QEventLoop::quit);
    schleife.exec(QEventLoop::ExcludeUserInputEvents);
    eingabeFreigeben();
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
