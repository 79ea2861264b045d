// SPDX-FileCopyrightText: 2026 Zifferfall-Team
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessibleWidget>
#include <QString>

#include <array>

class Spielfeld;

// The play field for screen readers: a table of 4 columns by 22 rows whose cells carry their
// texts, a task with its operation in words. Its value is the falling task with its column
// ("27 plus 14, Spalte 2"); its description the latest announcement.
class Spielfeldzugang : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit Spielfeldzugang(Spielfeld *feld);
    ~Spielfeldzugang() override;

    // Creates the interface for a play field; installed as the factory for its class.
    static QAccessibleInterface *fabrik(const QString &klasse, QObject *objekt);

    Spielfeld *feld() const;
    QAccessibleInterface *zelle(int zeile, int spalte) const;

    // QAccessibleInterface
    QAccessible::Role role() const override { return QAccessible::Table; }
    QString text(QAccessible::Text art) const override;
    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *kind) const override;
    QAccessibleInterface *childAt(int x, int y) const override;
    void *interface_cast(QAccessible::InterfaceType art) override;

    // QAccessibleTableInterface
    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int zeile, int spalte) const override;
    int columnCount() const override;
    int rowCount() const override;
    QString columnDescription(int spalte) const override;
    QString rowDescription(int zeile) const override;
    // Nothing in the play field can be selected.
    int selectedCellCount() const override { return 0; }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface *> selectedCells() const override { return {}; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    mutable std::array<QAccessible::Id, 4 * 22> m_zellen{}; // registered on first use
};
