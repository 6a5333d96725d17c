#pragma once

// The page "PASSO PASSO"'s step lines as a table, for the keyboard and screen readers: a row a
// line, the columns A, B − A and B with their headers, each cell the text the page's label shows
// there (empty for a column without figures). The labels show the lines; the table's view lies
// under them, shows no text of its own and marks the cell the arrows have reached.

#include "tax/steps.h"
#include "ui/widgets/access/celltold.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <vector>

namespace ui {

class StepTableModel : public QAbstractTableModel
{
public:
    enum Column
    {
        ColumnA,
        ColumnDifference,
        ColumnB,
        kColumns
    };

    explicit StepTableModel(QObject* parent);

    // The lines as the page now shows them; the model is reset.
    void setLines(const std::vector<tax::StepLine>& lines);

    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    // A cell's text is its accessible text only: the labels over the view show it.
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<tax::StepLine> lines_;
};

class StepTableView : public CellToldOnEntry<QTableView>
{
public:
    using CellToldOnEntry::CellToldOnEntry;

    // Where the cell reached starts, as a box's caret: a window that scrolls to the focus shows
    // the cell's start, where a cell as wide as a column zoomed is wider than the view.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    // Qt's table tells readers the focus is on the new cell even while the table has none (the
    // lines written again as the pupil types elsewhere), and Orca then moves there: only the
    // table with the focus tells its cell.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
};

} // namespace ui
