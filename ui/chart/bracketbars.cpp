#include "ui/chart/bracketbars.h"

#include "ui/chart/barchart.h"

namespace chart {

void showBracketTaxes(BarChart& chart, const std::array<double, 3>& tasse)
{
    chart.clearSeries();
    BarSeries& series = chart.addBarSeries();
    series.setTitle(QStringLiteral("Imposte per Scaglione"));
    series.addPoint(tasse[0], QStringLiteral("Scaglione 1"), kBracketColours[0]);
    series.addPoint(tasse[1], QStringLiteral("Scaglione 2"), kBracketColours[1]);
    series.addPoint(tasse[2], QStringLiteral("Scaglione 3+"), kBracketColours[2]);
}

} // namespace chart
