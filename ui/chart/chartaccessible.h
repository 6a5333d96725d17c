#pragma once

// The chart as a screen reader meets it: named by its title, described by the values it shows,
// read afresh from the model whenever asked, so it always tells the last complete run.

#include <QLocale>
#include <QString>

namespace chart {

class ChartModel;

// Each series' title and its points as the legend labels and numbers them, with the euro sign:
// "Imposte per Scaglione: Scaglione 1 €6.440; Scaglione 2 €700; Scaglione 3+ €0". Empty without
// series.
QString describe(const ChartModel& model, const QLocale& locale);

// Makes Qt's accessibility serve every BarChart through the interface above; idempotent.
void installAccessibility();

} // namespace chart
