#pragma once

// The 3D bar chart widget: paints its ChartModel; any change through its own calls repaints it.
// Numbers are grouped by the widget's locale(), which follows the system locale unless set.
// Screen readers hear its title as its name and its values as its description.

#include "ui/chart/chartmodel.h"

#include <QAccessible>
#include <QWidget>

namespace chart {

class BarChart : public QWidget
{
    Q_OBJECT
public:
    explicit BarChart(QWidget* parent = nullptr);

    const ChartModel& model() const { return model_; }
    void setTitle(const QString& title);
    void clearSeries();
    BarSeries& addBarSeries(); // points added to it before control returns to the loop are drawn
    QSize sizeHint() const override;

protected:
    void changeEvent(QEvent* event) override; // a new locale or font repaints the texts
    void paintEvent(QPaintEvent* event) override;

private:
    void notify(QAccessible::Event change);

    ChartModel model_;
};

} // namespace chart
