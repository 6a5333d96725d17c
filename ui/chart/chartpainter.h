#pragma once

// Paints a ChartModel as an orthogonal 3D bar chart: walls, value axis, bars with their marks,
// the title and a legend of the points of the first series. Sizes follow the area, designed
// for 357 x 294 logical px; everything is in logical px.

#include "ui/chart/chartmodel.h"

#include <QFont>
#include <QLocale>
#include <QRectF>

class QPainter;

namespace chart {

// font gives the family; its size is replaced by ones scaled to the area.
void paintChart(QPainter& painter, const ChartModel& model, const QRectF& area, const QFont& font,
                const QLocale& locale);

} // namespace chart
