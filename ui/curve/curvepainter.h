#pragma once

// Paints a CurveModel: the gross tax against the left axis (euros), the average and the marginal
// rate against the right axis (percent), vertical lines at the bracket limits labelled with the
// limit and the rates either side, the calculator's income, a cursor at the readout's income
// and a legend. The first table is drawn in solid lines, the second dashed and in colours of
// its own, so the two tell apart on a projector seen from the back of a room. The marginal rate
// is drawn last, narrower than the average rate it follows from 0 to the first limit, so both
// show there; with two tables the first table's marginal is wider past that limit, so it is seen
// from afar beside the second's dashes. Everything is in logical px; the fonts are the window's,
// at fixed pixel sizes.

#include "ui/curve/curvemodel.h"

#include <QColor>
#include <QFont>
#include <QLocale>
#include <QRectF>
#include <QString>
#include <optional>

class QPainter;

namespace curve {

inline const QString kCurveTitle =
    QStringLiteral("IMPOSTA LORDA, ALIQUOTA MEDIA E ALIQUOTA MARGINALE");

inline const QColor kGrossColour(20, 60, 170);
inline const QColor kAverageColour(0, 128, 0);
inline const QColor kMarginalColour(210, 0, 0);
// The second table's lines.
inline const QColor kSecondGrossColour(140, 40, 180);
inline const QColor kSecondAverageColour(0, 150, 160);
inline const QColor kSecondMarginalColour(220, 0, 170);

struct LineColours
{
    QColor gross, average, marginal;
};
// The colours of table 0 or 1's lines.
LineColours lineColours(std::size_t table);
inline const QColor kLimitColour(90, 90, 140);
inline const QColor kMarkedColour(230, 120, 0);
inline const QColor kCursorColour(0, 0, 0);

// Where the plot lies: incomes from 0 at its left edge to upper at its right edge.
struct CurveFrame
{
    QRectF plot;
    double upper = 1.0;

    double xOf(double income) const { return plot.left() + income / upper * plot.width(); }
    // The income under x, within 0..upper.
    double incomeAt(double x) const;
};

// Samples the model first if its lines are not sampled yet (one step per logical px).
CurveFrame paintCurve(QPainter& painter, CurveModel& model, std::optional<double> readout,
                      const QRectF& area, const QFont& font, const QLocale& locale);

} // namespace curve
