#pragma once

// The window's chart step, as it drives the chart after each complete run, and the bracket
// taxes of a few incomes.

#include "ui/chart/barchart.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <array>

namespace charttest {

using Taxes = std::array<double, 3>;

inline const Taxes kTaxes10000{2300, 0, 0};
inline const Taxes kTaxes30000{6440, 700, 0};
inline const Taxes kTaxes100000{6440, 7700, 21500};

inline const QColor kRed(255, 0, 0);
inline const QColor kBlue(0, 0, 255);
inline const QColor kGreen(0, 128, 0);

inline const QString kChartTitle = QStringLiteral("ISTOGRAMMA : IMPOSTE PER SCAGLIONI");

inline void runChartStep(chart::BarChart& chart, const Taxes& tasse)
{
    chart.clearSeries();
    auto& series = chart.addBarSeries();
    series.setTitle(QStringLiteral("Imposte per Scaglione"));
    series.addPoint(tasse[0], QStringLiteral("Scaglione 1"), kRed);
    series.addPoint(tasse[1], QStringLiteral("Scaglione 2"), kBlue);
    series.addPoint(tasse[2], QStringLiteral("Scaglione 3+"), kGreen);
}

// The chart at its size in the window, titled as the window titles it.
inline void setUpLikeWindow(chart::BarChart& chart)
{
    chart.resize(357, 294);
    chart.setTitle(kChartTitle);
}

} // namespace charttest

Q_DECLARE_METATYPE(charttest::Taxes)
