#include "ui/chart/bracketbars.h"

#include "ui/chart/barchart.h"

namespace chart {

namespace {

// Past the first three: orange, purple, teal, brown, magenta, olive, navy.
const std::array<QColor, 7> kMoreColours{
    QColor(230, 120, 0), QColor(128, 0, 160), QColor(0, 140, 140), QColor(140, 80, 20),
    QColor(200, 0, 140), QColor(110, 120, 0), QColor(0, 0, 110)};

} // namespace

QColor bracketColour(std::size_t i)
{
    if (i < kBracketColours.size())
        return kBracketColours[i];
    return kMoreColours[(i - kBracketColours.size()) % kMoreColours.size()];
}

void showBracketTaxes(BarChart& chart, std::span<const double> tasse)
{
    chart.clearSeries();
    BarSeries& series = chart.addBarSeries();
    series.setTitle(QStringLiteral("Imposte per Scaglione"));
    for (std::size_t i = 0; i < tasse.size(); ++i) {
        QString label = QStringLiteral("Scaglione ") + QString::number(i + 1);
        if (i + 1 == tasse.size())
            label += u'+';
        series.addPoint(tasse[i], label, bracketColour(i));
    }
}

} // namespace chart
