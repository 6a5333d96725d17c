/*
 * Keeps series and points in the order added, which is also their drawing order.
 */
#include "ui/chart/chartmodel.h"

namespace chart {

void BarSeries::addPoint(double value, const QString& label, const QColor& color)
{
    points_.push_back({value, label, color});
}

void ChartModel::clearSeries()
{
    series_.clear();
}

BarSeries& ChartModel::addBarSeries()
{
    // Held by pointer, so the reference survives later additions, until clearSeries().
    return *series_.emplace_back(std::make_unique<BarSeries>());
}

} // namespace chart
