#pragma once

// The value axis of the chart: round tick steps that adapt to the values shown, and their texts.

#include <QLocale>
#include <QString>

namespace chart {

struct ValueAxis
{
    double min = 0.0;  // first tick, <= 0
    double max = 1.0;  // last tick, >= 0
    double step = 1.0; // 1, 2, 2.5 or 5 times a power of ten; never below 0.01 (a cent)
    int decimals = 0;  // decimals a tick text needs for this step, 0 to 2

    int intervals() const;
    double tick(int index) const; // index from 0 to intervals()
};

// Ticks covering lo, hi and 0 with at most maxIntervals steps (at least 1). Non-finite bounds
// are ignored; an empty range (all values 0) gives 0 to 1000.
ValueAxis niceAxis(double lo, double hi, int maxIntervals);

// The number with the locale's thousands grouping, always on, and the given decimals.
QString groupedNumber(double value, int decimals, const QLocale& locale);

// A point's value as the legend shows it: whole euros without decimals, otherwise two.
QString valueText(double value, const QLocale& locale);

} // namespace chart
