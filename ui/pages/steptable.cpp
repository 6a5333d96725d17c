#include "ui/pages/steptable.h"

#include "ui/widgets/utf8.h"

namespace ui {

StepTableModel::StepTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void StepTableModel::setLines(const std::vector<tax::StepLine>& lines)
{
    beginResetModel();
    lines_ = lines;
    endResetModel();
}

int StepTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int StepTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : kColumns;
}

QVariant StepTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::AccessibleTextRole || !index.isValid() || index.row() >= rowCount({}))
        return {};
    const tax::StepLine& line = lines_[static_cast<std::size_t>(index.row())];
    switch (index.column()) {
    case ColumnA:
        return fromUtf8(line.shown(line.a));
    case ColumnDifference:
        return fromUtf8(line.difference);
    case ColumnB:
        return fromUtf8(line.shown(line.b));
    default:
        return {};
    }
}

QVariant StepTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The rows have no header: each cell says its step.
    if (orientation != Qt::Horizontal ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole))
        return {};
    switch (section) {
    case ColumnA:
        return QStringLiteral("A");
    case ColumnDifference:
        return QStringLiteral("B − A");
    case ColumnB:
        return QStringLiteral("B");
    default:
        return {};
    }
}

void StepTableView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (hasFocus())
        QTableView::currentChanged(current, previous);
    else
        QAbstractItemView::currentChanged(current, previous);
}

QVariant StepTableView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    if (query != Qt::ImCursorRectangle || !currentIndex().isValid())
        return QTableView::inputMethodQuery(query);
    return QRect(visualRect(currentIndex()).topLeft(), QSize(1, rowHeight(currentIndex().row())));
}

} // namespace ui
