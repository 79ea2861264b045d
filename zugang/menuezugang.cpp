// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "menuezugang.h"

#include <QAction>
#include <QMenuBar>
#include <QPointer>

namespace {

// One command of the menu bar, made by Menueleistenzugang::child and handed to Qt's registry. It
// keeps no copy of caption, shortcut or state but reads them from the action at each query, so a
// changed action needs no update here.
class Befehlszugang : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    Befehlszugang(QMenuBar *leiste, QAction *aktion)
        : m_leiste(leiste)
        , m_aktion(aktion)
    { }

    bool isValid() const override { return m_leiste && m_aktion; }
    QObject *object() const override { return m_aktion; }
    QWindow *window() const override
    {
        return m_leiste ? m_leiste->window()->windowHandle() : nullptr;
    }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_leiste);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::MenuItem; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        // The validity test comes first: once the action is gone, m_aktion is null and must not be
        // dereferenced.
        s.disabled = !isValid() || !m_aktion->isEnabled();
        s.focusable = true;
        return s;
    }
    QString text(QAccessible::Text art) const override
    {
        if (!isValid())
            return {};
        // The marker goes before the trimming: "    &Info    " gives "Info".
        if (art == QAccessible::Name)
            return QString(m_aktion->text()).remove(QLatin1Char('&')).trimmed();
        if (art == QAccessible::Accelerator)
            return m_aktion->shortcut().toString(QKeySequence::NativeText);
        return {};
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        // actionGeometry counts from the menu bar's corner, while rect must answer in screen
        // coordinates. Only the corner is mapped; the size stays.
        const QRect r = m_leiste->actionGeometry(m_aktion);
        return QRect(m_leiste->mapToGlobal(r.topLeft()), r.size());
    }
    void *interface_cast(QAccessible::InterfaceType art) override
    {
        // The cast matters: the action interface is the second base class and lies at another
        // address than the object's start, and a void pointer is not adjusted by the caller.
        return art == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this)
                                                   : nullptr;
    }

    // QAccessibleActionInterface
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &name) override
    {
        if (name == pressAction() && isValid())
            m_aktion->trigger();
    }
    QStringList keyBindingsForAction(const QString &name) const override
    {
        if (name != pressAction() || !isValid())
            return {};
        return {m_aktion->shortcut().toString(QKeySequence::NativeText)};
    }

private:
    // Guarded pointers, which turn null when the menu bar or the action is destroyed. The
    // interface may still be registered then; isValid reports it as dead.
    QPointer<QMenuBar> m_leiste;
    QPointer<QAction> m_aktion;
};

} // namespace

Menueleistenzugang::Menueleistenzugang(QMenuBar *leiste)
    : QAccessibleWidget(leiste, QAccessible::MenuBar)
{ }

Menueleistenzugang::~Menueleistenzugang()
{
    // The registry owns the commands' interfaces, so dropping the hash alone would leave them
    // behind. Deleting by id removes each from the registry and frees it.
    for (const QAccessible::Id id : std::as_const(m_befehle))
        QAccessible::deleteAccessibleInterface(id);
}

QAccessibleInterface *Menueleistenzugang::fabrik(const QString &klasse, QObject *objekt)
{
    // Qt asks the factories with the class names of an object, so null here means "not mine" and
    // leaves the object to others. The name test is what justifies the static_cast.
    if (klasse == QLatin1String("QMenuBar") && objekt && objekt->isWidgetType())
        return new Menueleistenzugang(static_cast<QMenuBar *>(objekt));
    return nullptr;
}

QMenuBar *Menueleistenzugang::leiste() const
{
    return static_cast<QMenuBar *>(widget());
}

int Menueleistenzugang::childCount() const
{
    return static_cast<int>(leiste()->actions().size());
}

QAccessibleInterface *Menueleistenzugang::child(int index) const
{
    const QList<QAction *> aktionen = leiste()->actions();
    if (index < 0 || index >= aktionen.size())
        return nullptr;
    QAction *aktion = aktionen[index];
    // Looked up by action and not by index, so a command keeps its interface and id when its
    // position in the menu bar changes. Only the first request registers one.
    auto id = m_befehle.constFind(aktion);
    if (id == m_befehle.cend()) {
        id = m_befehle.insert(
            aktion, QAccessible::registerAccessibleInterface(new Befehlszugang(leiste(), aktion)));
    }
    return QAccessible::accessibleInterface(*id);
}

int Menueleistenzugang::indexOfChild(const QAccessibleInterface *kind) const
{
    if (kind == nullptr)
        return -1;
    // An interface that stands for no action gives a null pointer here, which is not in the list,
    // so the answer is -1 as for a foreign action.
    return static_cast<int>(leiste()->actions().indexOf(
        qobject_cast<QAction *>(const_cast<QAccessibleInterface *>(kind)->object())));
}
