// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "seite.h"

#include <QString>
#include <QtGlobal>

#ifdef Q_OS_WASM

#include <QAccessible>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeySequence>
#include <QPointer>
#include <QStyleHints>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtGui/private/qaccessiblebridgeutils_p.h>
#include <QtGui/private/qguiapplication_p.h>
#include <QtGui/private/qshortcutmap_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <qpa/qwindowsysteminterface.h>

#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <chrono>
#include <string>

using emscripten::val;

namespace {

val dokument()
{
    return val::global("document");
}

std::string utf8(const QString &text)
{
    return text.toStdString();
}

// The shadow roots in which Qt keeps each screen's windows, their elements for screen readers
// among them.
template<typename Funktion> void inJedemBildschirm(Funktion &&funktion)
{
    const val behaelter =
        dokument().call<val>("querySelectorAll", std::string("#qt-shadow-container"));
    const int anzahl = behaelter["length"].as<int>();
    for (int i = 0; i < anzahl; ++i) {
        const val wurzel = behaelter[i]["shadowRoot"];
        if (!wurzel.isNull() && !wurzel.isUndefined())
            funktion(wurzel);
    }
}

// The element through which Qt takes the browser's text input (and, on a touch screen, brings
// up the keyboard): an input element of Qt's own, outside its shadow trees, that holds the
// focus whenever a widget does.
val eingabeelement()
{
    const val eingaben = dokument().call<val>("querySelectorAll", std::string("input"));
    const int anzahl = eingaben["length"].as<int>();
    for (int i = 0; i < anzahl; ++i) {
        const val eingabe = eingaben[i];
        if (!eingabe["data-qinputcontext"].isUndefined())
            return eingabe;
    }
    return val::undefined();
}

// Qt keeps its input element focused from one widget to the next (from the answer field to
// "Stop"), and the browser then tells a screen reader of no focus change: the new widget would
// go unsaid. Once Qt has placed the browser's focus, an element that held it before the change
// as well hands it for a moment to an empty element beside it, and takes it back, which the
// browser reports as the focus change it is. (Not through the page's body: Qt takes the focus
// leaving its screen for the window's deactivation.)
// clang-format off
EM_JS(void, fokuswechselMelden, (bool gewechselt), {
    setTimeout(() => {
        const halter = document.activeElement;
        const vorher = Module.zifferfallFokushalter;
        Module.zifferfallFokushalter = halter;
        if (!gewechselt || !halter || halter !== vorher ||
            halter["data-qinputcontext"] === undefined || !halter.parentElement)
            return;
        let zwischen = Module.zifferfallZwischenhalter;
        if (!zwischen) {
            zwischen = Module.zifferfallZwischenhalter = document.createElement("span");
            zwischen.tabIndex = -1;
            // A key pressed in that moment is the program's: the focus goes back at once, the
            // key is handed on, and the text it types goes where the focus now is.
            zwischen.addEventListener("keydown", ereignis => {
                const ziel = zwischen.zurueck;
                ziel.focus();
                ereignis.stopImmediatePropagation();
                const kopie = new KeyboardEvent(ereignis.type, ereignis);
                if (!ziel.dispatchEvent(kopie) || kopie.defaultPrevented)
                    ereignis.preventDefault();
            });
        }
        if (zwischen.parentElement !== halter.parentElement)
            halter.parentElement.appendChild(zwischen);
        zwischen.zurueck = halter;
        zwischen.focus();
        setTimeout(() => {
            if (document.activeElement === zwischen)
                halter.focus();
        }, 50);
    }, 0);
});
// clang-format on

// Qt focuses its window's canvas as the window is shown or activated, also where the focused
// widget takes text, which is typed through Qt's input element: a screen reader would present
// a canvas where the player meets a text field, and then the field again as soon as the game
// moves the focus. The input element takes the focus in that case, as Qt gives it whenever such
// a widget gets the focus.
// clang-format off
EM_JS(void, textfeldMerken, (bool text), {
    Module.zifferfallTextfeld = text;
    if (Module.zifferfallFokuslenkung)
        return;
    Module.zifferfallFokuslenkung = true;
    document.addEventListener("focusin", ereignis => {
        const ziel = ereignis.composedPath()[0];
        if (!Module.zifferfallTextfeld || !ziel || ziel.tagName !== "CANVAS" ||
            !ziel.classList.contains("qt-window-content"))
            return;
        setTimeout(() => {
            const eingabe = [...document.querySelectorAll("input")].find(
                element => element["data-qinputcontext"] !== undefined);
            if (Module.zifferfallTextfeld && eingabe && ziel.getRootNode().activeElement === ziel)
                eingabe.focus();
        }, 0);
    }, true);
});
// clang-format on

// A screen reader's name, role and description for the focused widget as it gets the focus,
// and a keyboard with digits where the widget takes digits only. The browser focuses none of
// Qt's elements for screen readers, but Qt's input element while the widget takes text, and the
// canvas of its window while it takes keys only (the play field, a button): both are given
// the widget's name.
void fokusBeschreiben(QObject *fokus)
{
    QString name;
    QString beschreibung;
    bool knopf = false;
    bool text = false;
    bool ziffern = false;
    if (fokus != nullptr) {
        if (QAccessibleInterface *zugang = QAccessible::queryAccessibleInterface(fokus)) {
            name = zugang->text(QAccessible::Name);
            beschreibung = zugang->text(QAccessible::Description);
            knopf = zugang->role() == QAccessible::Button;
        }
        QInputMethodQueryEvent frage(Qt::ImEnabled | Qt::ImHints);
        QCoreApplication::sendEvent(fokus, &frage);
        text = frage.value(Qt::ImEnabled).toBool();
        ziffern = (frage.value(Qt::ImHints).toInt() & Qt::ImhDigitsOnly) != 0;
    }
    textfeldMerken(text);
    const auto beschreiben = [&](val element, const char *rolle) {
        for (const auto &[attribut, wert] :
             {std::pair{"aria-label", name}, std::pair{"aria-description", beschreibung}}) {
            if (wert.isEmpty())
                element.call<void>("removeAttribute", std::string(attribut));
            else
                element.call<void>("setAttribute", std::string(attribut), utf8(wert));
        }
        // A focused button ("Stop", "OK") is presented as one, not as a text field or canvas.
        if (knopf)
            rolle = "button";
        if (rolle != nullptr)
            element.call<void>("setAttribute", std::string("role"), std::string(rolle));
        else
            element.call<void>("removeAttribute", std::string("role"));
    };
    val eingabe = eingabeelement();
    if (!eingabe.isUndefined()) {
        beschreiben(eingabe, nullptr);
        eingabe.set("inputMode", std::string(ziffern ? "numeric" : "text"));
    }
    inJedemBildschirm([&](const val &wurzel) {
        const val leinwaende =
            wurzel.call<val>("querySelectorAll", std::string("canvas.qt-window-content"));
        const int anzahl = leinwaende["length"].as<int>();
        // Any other widget (the play field) by its name alone, as on the desktop: a screen
        // reader says nothing for a group's role, but "canvas" for a canvas.
        for (int i = 0; i < anzahl; ++i)
            beschreiben(leinwaende[i], "group");
    });
    static QPointer<QObject> bisher;
    fokuswechselMelden(fokus != bisher);
    bisher = fokus;
}

// ---- Ctrl+V --------------------------------------------------------------------------------

// Qt for WebAssembly gives Ctrl+V to the browser, always, for its paste, and never sees it as a
// key: a program's own command on Ctrl+V (here the settings dialog) could not be reached. Where
// the program has such a command active, the page hands Ctrl+V to Qt as the key it is; where it
// has none (in a dialog's field), the browser pastes as before. Returns whether Qt took it.
bool strgV()
{
    const QKeySequence folge(Qt::CTRL | Qt::Key_V);
    QWindow *fenster = QGuiApplication::focusWindow();
    if (fenster == nullptr ||
        !QGuiApplicationPrivate::instance()->shortcutMap.hasShortcutForKeySequence(folge))
        return false;
    const QString text(QChar(0x16)); // what a keyboard types for Ctrl+V
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        fenster, QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        fenster, QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, text);
    return true;
}

EMSCRIPTEN_BINDINGS(zifferfall_seite)
{
    emscripten::function("zifferfallStrgV", &strgV);
}

// Ahead of Qt's own handlers. While a fall step's pause holds the input back (see warten.cpp),
// the key is left to be held, and comes here again when it is handed on.
// Tab and Shift+Tab move the focus between the widgets, which Qt does; the browser would also
// move its own focus out of the game, to the page's links.
// clang-format off
EM_JS(void, tastenAbfangen, (), {
    window.addEventListener("keydown", ereignis => {
        if (Module.zifferfallHalt && Module.zifferfallHalt.aktiv)
            return;
        const bloss = !ereignis.ctrlKey && !ereignis.altKey && !ereignis.metaKey;
        if (ereignis.key === "Tab" && bloss &&
            ereignis.composedPath().some(element => element.id === "spiel")) {
            ereignis.preventDefault();
        } else if (ereignis.ctrlKey && !ereignis.altKey && !ereignis.metaKey &&
                   !ereignis.shiftKey && ereignis.key.toLowerCase() === "v" &&
                   Module.zifferfallStrgV()) {
            ereignis.preventDefault();
            ereignis.stopImmediatePropagation();
        }
    }, { capture: true });
});
// clang-format on

// ---- Qt's page elements for screen readers ----------------------------------------------------

QPlatformAccessibility *plattformzugang()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    return integration != nullptr ? integration->accessibility() : nullptr;
}

val elementVon(QAccessibleInterface *zugang)
{
    const std::string id = utf8(QAccessibleBridgeUtils::accessibleId(zugang));
    val gefunden = val::undefined();
    inJedemBildschirm([&](const val &wurzel) {
        if (gefunden.isUndefined()) {
            val element = wurzel.call<val>("getElementById", id);
            if (!element.isNull())
                gefunden = element;
        }
    });
    return gefunden;
}

// Completes what Qt's element for the interface tells a screen reader. Qt writes a name as the
// element's content, which inputs and text areas do not show to screen readers, so every
// element gets it as its label, and a label its text as its value; a radio button's state, which Qt
// writes as an attribute that means "checked" whatever its value, becomes the element's state; a
// dialog's element is open while the dialog is shown, since a closed one is not presented at all;
// and a text field shows its text and asks for digits where it takes digits only.
void nachtragen(QAccessibleInterface *zugang)
{
    if (zugang == nullptr || !zugang->isValid())
        return;
    val element = elementVon(zugang);
    if (element.isUndefined())
        return;
    const QString name = zugang->text(QAccessible::Name);
    if (!name.isEmpty())
        element.call<void>("setAttribute", std::string("aria-label"), utf8(name));
    const QAccessible::State zustand = zugang->state();
    switch (zugang->role()) {
    case QAccessible::RadioButton:
    case QAccessible::CheckBox:
        element.set("checked", bool(zustand.checked));
        break;
    case QAccessible::Dialog:
        if (zustand.invisible) {
            element.call<void>("removeAttribute", std::string("open"));
        } else {
            element.call<void>("setAttribute", std::string("open"), std::string());
            // For screen readers only: the window itself is Qt's picture.
            element["style"].set("opacity", std::string("0"));
        }
        break;
    case QAccessible::StaticText: {
        // A label's text: for a counter that is the number, named by its caption (its buddy),
        // which is all Qt gives as the name.
        QString text = zugang->text(QAccessible::Value);
        if (text.isEmpty() && zugang->object() != nullptr)
            text = zugang->object()->property("text").toString();
        element.set("value", utf8(text));
        break;
    }
    case QAccessible::EditableText: {
        element.set("value", utf8(zugang->text(QAccessible::Value)));
        QInputMethodQueryEvent frage(Qt::ImHints);
        if (QObject *objekt = zugang->object())
            QCoreApplication::sendEvent(objekt, &frage);
        if ((frage.value(Qt::ImHints).toInt() & Qt::ImhDigitsOnly) != 0)
            element.set("inputMode", std::string("numeric"));
        break;
    }
    default:
        break;
    }
}

void allesNachtragen(QAccessibleInterface *zugang)
{
    if (zugang == nullptr)
        return;
    nachtragen(zugang);
    for (int i = 0; i < zugang->childCount(); ++i)
        allesNachtragen(zugang->child(i));
}

// Qt's own handling of each accessibility event, then the completion of the element it
// concerns. Qt's handling takes the page's container of the widget's window from the window's
// platform window, unchecked: for a window being shown, whose platform window is still to be
// made (a dialog opening), it would read an element that does not exist and end the command
// that opened the dialog. Such events are left to Qt's elements of the window's later events.
void aktualisieren(QAccessibleEvent *ereignis)
{
    QAccessibleInterface *zugang = ereignis->accessibleInterface();
    QWindow *fenster = zugang != nullptr ? zugang->window() : nullptr;
    if (fenster == nullptr && zugang != nullptr && zugang->parent() != nullptr)
        fenster = zugang->parent()->window();
    if (fenster != nullptr && fenster->handle() == nullptr)
        return;
    if (QPlatformAccessibility *plattform = plattformzugang())
        plattform->notifyAccessibilityUpdate(ereignis);
    if (ereignis->type() != QAccessible::ObjectDestroyed)
        nachtragen(ereignis->accessibleInterface());
}

// The page is the main window's screen: Qt shows every window full screen there, which suits
// the main window, made to the screen's size. Every other window (the dialogs, the error box)
// is shown as a window inside the page, over the main window, as on a desktop.
class Fensterarten : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (ereignis->type() != QEvent::Show || !objekt->isWidgetType())
            return false;
        auto *fenster = static_cast<QWidget *>(objekt);
        if (!fenster->isWindow())
            return false;
        if (m_hauptfenster.isNull())
            m_hauptfenster = fenster;
        else if (fenster != m_hauptfenster && fenster->windowState() & Qt::WindowFullScreen)
            fenster->setWindowState(fenster->windowState() & ~Qt::WindowFullScreen);
        return false;
    }

private:
    QPointer<QWidget> m_hauptfenster;
};

// Qt for WebAssembly activates a window as soon as its platform window is made, before its
// widgets are shown. Qt then finds the widget meant to have the focus (the first field of the
// settings, the play field) not yet visible and passes the focus on to the next one in the tab
// order ("bis", the answer field). Such a window is made without that activation and is
// activated once it is shown, as a desktop's window manager does, with its widgets shown too.
class Aktivierung : public QObject
{
public:
    explicit Aktivierung(QWidget *fenster)
        : QObject(fenster)
        , m_fenster(fenster)
    {
        fenster->setAttribute(Qt::WA_ShowWithoutActivating);
        fenster->installEventFilter(this);
    }

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        // The widget's show event comes once its platform window exists (made just before),
        // the window's own once the page shows it.
        if (ereignis->type() != QEvent::Show)
            return false;
        if (objekt == m_fenster) {
            QWindow *handle = m_fenster->windowHandle();
            if (handle != nullptr && handle != m_beobachtet) {
                handle->installEventFilter(this);
                m_beobachtet = handle;
            }
        } else if (objekt == m_beobachtet) {
            m_fenster->activateWindow();
        }
        return false;
    }

private:
    QWidget *m_fenster;
    QPointer<QWindow> m_beobachtet;
};

// A focused text field's blinking cursor repaints the page twice a second for as long as it is
// open, in a tab nobody looks at too. As in GTK's programs, it stops blinking, and stays shown,
// after ten seconds without a key, click or touch, and blinks again with the next one.
class Schreibmarke : public QObject
{
public:
    explicit Schreibmarke(QObject *eltern)
        : QObject(eltern)
        , m_blinkzeit(QGuiApplication::styleHints()->cursorFlashTime())
    {
        m_ruhe.setSingleShot(true);
        m_ruhe.setInterval(std::chrono::seconds(10));
        connect(&m_ruhe, &QTimer::timeout, this,
                [] { QGuiApplication::styleHints()->setCursorFlashTime(0); });
        m_ruhe.start();
    }

    bool eventFilter(QObject *, QEvent *ereignis) override
    {
        switch (ereignis->type()) {
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::InputMethod:
            if (QGuiApplication::styleHints()->cursorFlashTime() != m_blinkzeit)
                QGuiApplication::styleHints()->setCursorFlashTime(m_blinkzeit);
            m_ruhe.start();
            break;
        default:
            break;
        }
        return false;
    }

private:
    const int m_blinkzeit;
    QTimer m_ruhe;
};

} // namespace

void seiteEinrichten()
{
    // Liberation Sans, in which the windows are laid out, and whatever else the resources hold
    // (fonts only; no name filter, whose regular expression would cost the start 70 ms).
    const QDir schriften(QStringLiteral(":/schriften"));
    for (const QString &datei : schriften.entryList(QDir::Files))
        QFontDatabase::addApplicationFont(schriften.filePath(datei));

    // Qt's style for the dialogs' title bars names one font for their titles, Lucida Grande,
    // which only Macs have: elsewhere the browser's default serif font stood in. The titles
    // take the page's own fonts instead.
    inJedemBildschirm([](const val &wurzel) {
        val stil = dokument().call<val>("createElement", std::string("style"));
        stil.set("textContent", std::string(".title-bar .window-name { font-family: inherit; }"));
        wurzel.call<void>("appendChild", stil);
    });

    // Qt's input element goes from the page's body into the page's element for the game (Qt's
    // first screen), beside Qt's windows: keys typed there are the game's (Tab stays in it), and
    // the focus can leave it for a moment without leaving Qt's screen (fokuswechselMelden).
    val eingabe = eingabeelement();
    const val behaelter =
        dokument().call<val>("querySelector", std::string("#qt-shadow-container"));
    if (!eingabe.isUndefined() && !behaelter.isNull())
        behaelter["parentElement"].call<void>("appendChild", eingabe);
    QObject::connect(qGuiApp, &QGuiApplication::focusObjectChanged, qGuiApp, &fokusBeschreiben);
    tastenAbfangen();
    qGuiApp->installEventFilter(new Fensterarten(qGuiApp));
    qGuiApp->installEventFilter(new Schreibmarke(qGuiApp));

    // The live region through which the program speaks: polite screen readers would wait for
    // a pause that a falling task never leaves, so it is assertive, as on the desktop. Visually
    // hidden, and still read. A plain element, not a log: Orca drops an addition to any other
    // element that comes within 0.1 s of another (as at a game's start, when many of Qt's
    // elements change), but never one to a plain live region.
    val region = dokument().call<val>("getElementById", std::string("zifferfall-ansagen"));
    if (region.isNull()) {
        region = dokument().call<val>("createElement", std::string("div"));
        region.set("id", std::string("zifferfall-ansagen"));
        region["style"].set("cssText",
                            std::string("position:absolute;width:1px;height:1px;overflow:hidden;"
                                        "clip-path:inset(50%);white-space:nowrap"));
        dokument()["body"].call<void>("appendChild", region);
    }
    region.call<void>("setAttribute", std::string("aria-live"), std::string("assertive"));
}

void seiteZugangEinschalten()
{
    QPlatformAccessibility *plattform = plattformzugang();
    if (plattform == nullptr)
        return;
    // The hidden button with which Qt lets a screen reader user switch its elements on: its
    // click builds them for every window there is, and Qt then removes every such button.
    inJedemBildschirm([](const val &wurzel) {
        const val knoepfe = wurzel.call<val>(
            "querySelectorAll", std::string("button.hidden-visually-read-by-screen-reader"));
        if (knoepfe["length"].as<int>() > 0)
            knoepfe[0].call<void>("click");
    });
    // From now on the widgets report their changes (they report nothing while no screen reader
    // is known to listen), and each report reaches Qt's elements and their completion.
    plattform->setActive(true);
    QAccessible::installUpdateHandler(&aktualisieren);
    allesNachtragen(QAccessible::queryAccessibleInterface(qGuiApp));
    // A field that takes text is focused at start through Qt's input element, as whenever
    // it gets the focus later, not through the window's canvas that Qt focuses as it shows the
    // window: a screen reader then presents it as the text field it is.
    QObject *fokus = QGuiApplication::focusObject();
    if (fokus != nullptr) {
        QInputMethodQueryEvent frage(Qt::ImEnabled);
        QCoreApplication::sendEvent(fokus, &frage);
        val eingabe = eingabeelement();
        // Unless the player has put the browser's focus elsewhere meanwhile (a link).
        const val aktiv = dokument()["activeElement"];
        const bool frei = aktiv.isNull() || aktiv == dokument()["body"] ||
            aktiv["id"].as<std::string>() == "qt-shadow-container" ||
            aktiv["id"].as<std::string>() == "fortschritt";
        if (frage.value(Qt::ImEnabled).toBool() && !eingabe.isUndefined() && frei)
            eingabe.call<void>("focus");
    }
    fokusBeschreiben(fokus);
}

void seiteFenster(QWidget *fenster)
{
    new Aktivierung(fenster);
}

void seiteSagen(const QString &text)
{
    val region = dokument().call<val>("getElementById", std::string("zifferfall-ansagen"));
    if (region.isNull() || text.isEmpty())
        return;
    // A new element for each utterance, in place of the last: a screen reader speaks what is
    // added to the region, so the same text twice is still said twice; and an earlier line
    // left beside it would be read again with it (Orca reads the whole region).
    val zeile = dokument().call<val>("createElement", std::string("p"));
    zeile.set("textContent", utf8(text));
    region.call<void>("replaceChildren", zeile);
}

void seiteBeendet()
{
    // The page decides how it says so (index.html); a page without that says it plainly.
    const val seite = val::global("window");
    if (seite["zifferfallBeendet"].typeOf().as<std::string>() == "function") {
        seite.call<void>("zifferfallBeendet");
        return;
    }
    dokument()["body"].set("textContent", std::string("Das Spiel ist beendet."));
}

#else

void seiteEinrichten() { }
void seiteZugangEinschalten() { }
void seiteFenster(QWidget *) { }
void seiteSagen(const QString &) { }
void seiteBeendet() { }

#endif
