#pragma once

// The 3D bar chart widget: paints its ChartModel; any change through its own calls repaints it.
// Numbers are grouped by the widget's locale(), which follows the system locale unless set.

#include "ui/chart/chartmodel.h"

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
    ChartModel model_;
};

} // namespace chart
