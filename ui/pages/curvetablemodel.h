#pragma once

// The curve page's table of values: the model's rows as texts in the window's notation, and the
// view that copies the whole table on Ctrl+C. Where the calculator page's figure (each bracket
// rounded to the euro) differs from the gross tax in some row, a last column gives it.

#include "ui/curve/curvemodel.h"

#include <QAbstractTableModel>
#include <QTableView>
#include <functional>

namespace ui {

class CurveTableModel : public QAbstractTableModel
{
public:
    CurveTableModel(curve::CurveModel& model, QObject* parent);

    void reset();
    int rowCount(const QModelIndex& parent) const override;
    int columnCount(const QModelIndex& parent) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The second table's name in its header, up to this many characters; the tooltip and
    // screen readers have it whole.
    static constexpr qsizetype kHeaderName = 14;

private:
    QString headerText(int section, bool shortName) const;
    // The columns before the calculator page's figure: 4, or 6 with a second table.
    int comparedColumns() const;

    curve::CurveModel& model_;
    bool wholeEuro_ = false; // the calculator page's figure differs in some row
};

// Ctrl+C copies the whole table, not the current cell.
class CopyingTable : public QTableView
{
public:
    CopyingTable(std::function<void()> copy, QWidget* parent);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> copy_;
};

} // namespace ui
