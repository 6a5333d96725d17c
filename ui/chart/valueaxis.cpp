#include "ui/chart/valueaxis.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace chart {

namespace {

constexpr double kSmallestStep = 0.01;
constexpr double kLargestMagnitude = 1e300; // keeps every step and tick finite
constexpr double kSlack = 1e-9;             // in steps: 4.0000000001 steps is still 4

double finiteOrZero(double value)
{
    return std::isfinite(value) ? std::clamp(value, -kLargestMagnitude, kLargestMagnitude) : 0.0;
}

// The smallest of 1, 2, 2.5, 5, 10 times a power of ten that is at least raw; 2.5 only from
// 2.5 up, so that steps below 1 never need a third decimal.
double niceStep(double raw)
{
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double scaled = raw / magnitude;
    const std::array<double, 5> multiples{1.0, 2.0, 2.5, 5.0, 10.0};
    for (double multiple : multiples) {
        if (multiple == 2.5 && magnitude < 1.0) {
            continue;
        }
        if (scaled <= multiple * (1.0 + kSlack)) {
            return multiple * magnitude;
        }
    }
    return 10.0 * magnitude;
}

int decimalsFor(double step)
{
    for (int decimals = 0; decimals < 2; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) < kSlack * scaled) {
            return decimals;
        }
    }
    return 2;
}

} // namespace

int ValueAxis::intervals() const
{
    return static_cast<int>(std::lround((max - min) / step));
}

double ValueAxis::tick(int index) const
{
    const double value = min + index * step;
    return std::abs(value) < step * kSlack ? 0.0 : value; // no "-0" from rounding
}

ValueAxis niceAxis(double lo, double hi, int maxIntervals)
{
    lo = std::min(finiteOrZero(lo), 0.0);
    hi = std::max(finiteOrZero(hi), 0.0);
    if (hi - lo <= 0.0) {
        hi = 1000.0;
    }
    // Ticks on both sides of 0 need two intervals at least.
    maxIntervals = std::max(maxIntervals, lo < 0.0 && hi > 0.0 ? 2 : 1);

    double step = std::max(niceStep((hi - lo) / maxIntervals), kSmallestStep);
    ValueAxis axis;
    // A range that needs one interval more after rounding its ends out takes the next step.
    for (;;) {
        axis.min = std::floor(lo / step + kSlack) * step;
        axis.max = std::ceil(hi / step - kSlack) * step;
        axis.step = step;
        if (axis.intervals() <= maxIntervals) {
            break;
        }
        step = niceStep(step * (1.0 + 4 * kSlack));
    }
    axis.decimals = decimalsFor(step);
    return axis;
}

QString groupedNumber(double value, int decimals, const QLocale& locale)
{
    QLocale grouped = locale;
    grouped.setNumberOptions(locale.numberOptions() & ~QLocale::OmitGroupSeparator);
    return grouped.toString(value, 'f', decimals);
}

QString valueText(double value, const QLocale& locale)
{
    return groupedNumber(value, value == std::trunc(value) ? 0 : 2, locale);
}

} // namespace chart
