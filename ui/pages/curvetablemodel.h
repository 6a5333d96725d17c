#pragma once

// The curve page's table of values: the model's rows as texts in the window's notation, and the
// view that copies the whole table on Ctrl+C.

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

    curve::CurveModel& model_;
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
