#pragma once

// A table's column headers as a screen reader gets them, through Qt's accessibility interfaces.

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QScopeGuard>
#include <QStringList>

// The name of each column's header over the first row; an empty name where a column has not
// exactly one header.
inline QStringList columnHeaderNames(QAccessibleTableInterface* table)
{
    QStringList names;
    for (int c = 0; c < table->columnCount(); ++c) {
        // Made anew at each call, and the caller's: handed to Qt's cache to delete.
        const QList<QAccessibleInterface*> header =
            table->cellAt(0, c)->tableCellInterface()->columnHeaderCells();
        const auto drop = qScopeGuard([&header] {
            for (QAccessibleInterface* cell : header)
                QAccessible::deleteAccessibleInterface(
                    QAccessible::registerAccessibleInterface(cell));
        });
        names << (header.size() == 1 ? header.front()->text(QAccessible::Name) : QString());
    }
    return names;
}
