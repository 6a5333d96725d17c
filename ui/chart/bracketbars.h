#pragma once

// The calculator's chart of the tax per bracket: one series, one bar per bracket of the table.
// The window rebuilds it after each complete run; the chart's tests drive it through the same
// call.

#include <QColor>
#include <array>
#include <cstddef>
#include <span>

namespace chart {

class BarChart;

// The bars' colours, bracket 1 to 3: red, blue, green (the legend shows the same).
inline const std::array<QColor, 3> kBracketColours{QColor(255, 0, 0), QColor(0, 0, 255),
                                                   QColor(0, 128, 0)};

// Bracket i's colour (0 for bracket 1): the three above, then more of their kind in turn, for the
// pages whose tables have more brackets.
QColor bracketColour(std::size_t i);

// Replaces the chart's series by one bar for each bracket's tax (euros), in bracket order:
// "Scaglione 1", "Scaglione 2", ..., the last bracket, open above, "Scaglione N+".
void showBracketTaxes(BarChart& chart, std::span<const double> tasse);

} // namespace chart
