#pragma once

// The calculator's chart of the tax per bracket: one series, one bar per bracket. The window
// rebuilds it after each complete run; the chart's tests drive it through the same call.

#include <QColor>
#include <array>

namespace chart {

class BarChart;

// The bars' colours, bracket 1 to 3: red, blue, green (the legend shows the same).
inline const std::array<QColor, 3> kBracketColours{QColor(255, 0, 0), QColor(0, 0, 255),
                                                   QColor(0, 128, 0)};

// Replaces the chart's series by one bar for each bracket's tax (euros), in bracket order.
void showBracketTaxes(BarChart& chart, const std::array<double, 3>& tasse);

} // namespace chart
