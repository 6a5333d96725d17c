#pragma once

// The bracket taxes of a few incomes, the bars' colours by name, and the chart as the window
// sizes and titles it. The chart step itself is the window's: chart::showBracketTaxes.

#include "ui/chart/barchart.h"
#include "ui/chart/bracketbars.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <array>

namespace charttest {

using Taxes = std::array<double, 3>;

inline const Taxes kTaxes10000{2300, 0, 0};
inline const Taxes kTaxes30000{6440, 700, 0};
inline const Taxes kTaxes100000{6440, 7700, 21500};

inline const QColor& kRed = chart::kBracketColours[0];
inline const QColor& kBlue = chart::kBracketColours[1];
inline const QColor& kGreen = chart::kBracketColours[2];

inline const QString kChartTitle = QStringLiteral("ISTOGRAMMA : IMPOSTE PER SCAGLIONI");

// The chart at its size in the window, titled as the window titles it.
inline void setUpLikeWindow(chart::BarChart& chart)
{
    chart.resize(357, 294);
    chart.setTitle(kChartTitle);
}

} // namespace charttest

Q_DECLARE_METATYPE(charttest::Taxes)
