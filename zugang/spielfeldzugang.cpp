// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#include "spielfeldzugang.h"

#include "gestaltung.h"
#include "spielfeld.h"
#include "sprechweise.h"

namespace {

// One cell of the play field. It lives in Qt's registry of accessible interfaces; the play
// field's interface removes its cells when it goes.
class Zellenzugang : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    Zellenzugang(const Spielfeldzugang *tabelle, int zeile, int spalte)
        : m_tabelle(tabelle)
        , m_zeile(zeile)
        , m_spalte(spalte)
    { }

    // Turns false once the widget is gone; the methods below that read from the field check for
    // this first.
    bool isValid() const override { return m_tabelle->feld() != nullptr; }
    // A cell has no QObject of its own, so Qt cannot drop its registration along with one; that is
    // left to the table's destructor.
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_tabelle->window(); }
    QAccessibleInterface *parent() const override
    {
        return const_cast<Spielfeldzugang *>(m_tabelle);
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        return s;
    }
    // Only the name is filled. It is read from the field on each call, so a cell keeps no copy
    // that could grow stale. The validity test must come before feld() is dereferenced.
    QString text(QAccessible::Text art) const override
    {
        if (art != QAccessible::Name || !isValid())
            return {};
        // A task as it is to be heard, a result as it is.
        return gestaltung::qtext(
            gesprochen(m_tabelle->feld()->zelle(m_spalte, m_zeile).toStdString()));
    }
    void setText(QAccessible::Text, const QString &) override { }
    QRect rect() const override
    {
        const Spielfeld *feld = m_tabelle->feld();
        if (feld == nullptr)
            return {};
        const QRect r = Spielfeld::zellenrechteck(m_spalte, m_zeile);
        // The tile is in widget coordinates while accessibility wants screen coordinates; moving
        // the corner is enough, as the size stays the same.
        return QRect(feld->mapToGlobal(r.topLeft()), r.size());
    }
    void *interface_cast(QAccessible::InterfaceType art) override
    {
        // The caller gets a bare void pointer, so the cast must already select the right base:
        // with two base classes, the cell part lies at another address than the object's start.
        return art == QAccessible::TableCellInterface
            ? static_cast<QAccessibleTableCellInterface *>(this)
            : nullptr;
    }

    // QAccessibleTableCellInterface
    bool isSelected() const override { return false; }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_spalte; }
    int rowIndex() const override { return m_zeile; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    const Spielfeldzugang *m_tabelle;
    int m_zeile;
    int m_spalte;
};

} // namespace

Spielfeldzugang::Spielfeldzugang(Spielfeld *feld)
    : QAccessibleWidget(feld, QAccessible::Table)
{ }

Spielfeldzugang::~Spielfeldzugang()
{
    // An id of 0 marks a cell nobody has asked for yet. The others hold a pointer to this table
    // and must leave the registry before it does.
    for (const QAccessible::Id id : m_zellen) {
        if (id != 0)
            QAccessible::deleteAccessibleInterface(id);
    }
}

QAccessibleInterface *Spielfeldzugang::fabrik(const QString &klasse, QObject *objekt)
{
    // The static_cast rests on this class name test. Returning null tells Qt that this factory
    // does not handle the object.
    if (klasse == QLatin1String("Spielfeld") && objekt && objekt->isWidgetType())
        return new Spielfeldzugang(static_cast<Spielfeld *>(objekt));
    return nullptr;
}

Spielfeld *Spielfeldzugang::feld() const
{
    return static_cast<Spielfeld *>(widget());
}

QString Spielfeldzugang::text(QAccessible::Text art) const
{
    // Value and description come straight from the field, which stores a new text before it sends
    // the matching event, so a screen reader that asks back gets the new one.
    switch (art) {
    case QAccessible::Name:
        return QStringLiteral("Spielfeld");
    case QAccessible::Value:
        return feld()->fallend();
    case QAccessible::Description:
        return feld()->ansage();
    default:
        return QAccessibleWidget::text(art);
    }
}

int Spielfeldzugang::columnCount() const
{
    return Spielfeld::spalten;
}

int Spielfeldzugang::rowCount() const
{
    return Spielfeld::zeilen;
}

QString Spielfeldzugang::columnDescription(int spalte) const
{
    // Indices count from 0, spoken columns from 1: index 0 is "Spalte 1".
    return QStringLiteral("Spalte %1").arg(spalte + 1);
}

QString Spielfeldzugang::rowDescription(int zeile) const
{
    return QStringLiteral("Zeile %1").arg(zeile + 1);
}

QAccessibleInterface *Spielfeldzugang::zelle(int zeile, int spalte) const
{
    if (zeile < 0 || zeile >= rowCount() || spalte < 0 || spalte >= columnCount())
        return nullptr;
    // Row by row: row 2, column 3 is slot 2 * 4 + 3 = 11, and the last cell is slot 87. The range
    // check above guards this unchecked access. The reference lets the new id land in the array,
    // so later calls return the same interface.
    QAccessible::Id &id = m_zellen[static_cast<std::size_t>(zeile * columnCount() + spalte)];
    if (id == 0)
        id = QAccessible::registerAccessibleInterface(new Zellenzugang(this, zeile, spalte));
    return QAccessible::accessibleInterface(id);
}

QAccessibleInterface *Spielfeldzugang::cellAt(int zeile, int spalte) const
{
    return zelle(zeile, spalte);
}

int Spielfeldzugang::childCount() const
{
    return rowCount() * columnCount();
}

QAccessibleInterface *Spielfeldzugang::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Undoes the slot formula of zelle: index 11 gives row 11 / 4 = 2 and column 11 % 4 = 3.
    return zelle(index / columnCount(), index % columnCount());
}

int Spielfeldzugang::indexOfChild(const QAccessibleInterface *kind) const
{
    // tableCellInterface() is not a const method, hence the cast; nothing is changed through it.
    auto *k = const_cast<QAccessibleInterface *>(kind);
    if (k == nullptr || k->parent() != this)
        return -1;
    if (const auto *z = k->tableCellInterface())
        return z->rowIndex() * columnCount() + z->columnIndex();
    return -1;
}

QAccessibleInterface *Spielfeldzugang::childAt(int x, int y) const
{
    const QPoint p = feld()->mapFromGlobal(QPoint(x, y)) - QPoint(Spielfeld::rand, Spielfeld::rand);
    // Must be tested before dividing: integer division rounds towards zero, so -1 / 18 would count
    // as row 0.
    if (p.x() < 0 || p.y() < 0)
        return nullptr;
    // Widget point (130, 40) becomes (128, 38) without the border, which is row 2, column 2. On
    // the line below the last row, 396 / 18 gives row 22, which zelle answers with null.
    return zelle(p.y() / Spielfeld::zellenhoehe, p.x() / Spielfeld::zellenbreite);
}

void *Spielfeldzugang::interface_cast(QAccessible::InterfaceType art)
{
    if (art == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface *>(this);
    return QAccessibleWidget::interface_cast(art);
}
