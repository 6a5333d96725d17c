#include "ui/curve/curvepainter.h"

#include "ui/chart/paintkit.h"
#include "ui/chart/valueaxis.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <vector>

namespace curve {

namespace {

const QColor kGrid(200, 200, 200);
const QColor kAxis(120, 120, 120);
// framedRect() fills the whole box with the frame colour first, so this alpha lets about a tenth
// of that colour through: over kBoxFrame's 110 the inside comes out near 241.
const QColor kBoxFill(255, 255, 255, 230);

constexpr double kMargin = 6.0;
constexpr double kTick = 4.0;
// The axis reaches at least 1.25 times the highest value, so when nothing is negative the lines
// stay within the lower 80 % of the plot.
constexpr double kHeadroom = 1.25;
// The plot keeps this share of the width: axis texts that would take more write their numbers
// from kCompactFrom up with three digits (1,5e+308), as the bar chart does.
constexpr double kPlotShare = 0.5;
constexpr double kCompactFrom = 1e6;

// Three significant digits: 1234567 becomes 1.23e+06, with the locale's decimal sign.
QString compactNumber(double value, const QLocale& locale)
{
    return locale.toString(value, 'g', 3);
}

using chart::groupedNumber;
using chart::niceAxis;
using chart::ValueAxis;
using chart::valueText;
using chart::paint::framedRect;
using chart::paint::kBoxFrame;
using chart::paint::kText;
using chart::paint::kTitleText;
using chart::paint::sized;

// A rate of a million per cent is no real table's: written short, so its label stays a label.
QString percentText(double percent, const QLocale& locale)
{
    return (std::abs(percent) >= kCompactFrom ? compactNumber(percent, locale)
                                              : valueText(percent, locale)) +
           QStringLiteral(" %");
}

// The vertices of a line that matter: every dropped point lies within `tolerance` of the line
// drawn (Ramer-Douglas-Peucker). The engine's points stay one per device pixel; a stroke through
// all of them would cost far more than a frame, for nothing the eye sees.
QPolygonF simplified(const QPolygonF& line, double tolerance)
{
    const qsizetype n = line.size();
    // With two points or fewer there is nothing between the ends to drop, and front() and back()
    // below need a point.
    if (n < 3)
        return line;
    std::vector<bool> keep(static_cast<std::size_t>(n), false);
    keep.front() = keep.back() = true;
    // Spans still to check, as index pairs. An explicit stack takes the place of recursion, whose
    // depth could grow with the number of points.
    std::vector<std::pair<qsizetype, qsizetype>> spans{{0, n - 1}};
    while (!spans.empty()) {
        const auto [first, last] = spans.back();
        spans.pop_back();
        const QPointF a = line[first];
        const QPointF d = line[last] - a;
        const double length = std::hypot(d.x(), d.y());
        // Below any distance, so a span without inner points stays under the tolerance and is not
        // split.
        double farthest = -1.0;
        qsizetype at = first;
        for (qsizetype i = first + 1; i < last; ++i) {
            const QPointF v = line[i] - a;
            // The cross product over the length is the distance from the line through both ends:
            // for a span from (0, 0) to (4, 0) the point (2, 1) gives |4 * 1 - 0 * 2| / 4 = 1.
            // Where both ends coincide there is no direction, and the distance to that one point
            // is taken.
            const double distance = length > 0.0 ? std::abs(d.x() * v.y() - d.y() * v.x()) / length
                                                 : std::hypot(v.x(), v.y());
            if (distance > farthest) {
                farthest = distance;
                at = i;
            }
        }
        // The farthest point lies strictly between the ends, so both halves are shorter than the
        // span and the loop comes to an end. Both share that point, which is therefore kept once.
        if (farthest > tolerance) {
            keep[static_cast<std::size_t>(at)] = true;
            spans.push_back({first, at});
            spans.push_back({at, last});
        }
    }
    // The spans were handled in no useful order; walking the flags restores the order of the line.
    QPolygonF result;
    for (qsizetype i = 0; i < n; ++i) {
        if (keep[static_cast<std::size_t>(i)])
            result << line[i];
    }
    return result;
}

constexpr double kTolerance = 0.05; // logical px: a tenth of a device pixel at scale 2

// Line widths, logical px, wide enough to keep their colours on a projector seen from the back
// of a room; the average wider than the marginal drawn over it, so where the two coincide (0 to
// the first limit) the marginal shows between two bands of the average.
constexpr double kGrossWidth = 4.0;
constexpr double kAverageWidth = 7.0; // two device pixels of each band at scale 1
constexpr double kMarginalWidth = 3.0;
// The first table's marginal past its first step, beside a second table. Seen at a quarter of
// its size (the back of a room) a line keeps its colour only where it fills a whole far pixel:
// 7 px do on whichever rows they fall, 3 px fill at most three quarters of one. The second's
// dashes, 3 px, lie on it where the rates agree, and it shows beside them.
constexpr double kFarMarginalWidth = 7.0;

// One table's lines, in plot coordinates.
struct TableLines
{
    QPolygonF gross, average, marginal;
};

// The label at one vertical line: its first text is the limit in euros, followed by a line of
// rates for each limit that falls on the same x. The x is a pixel centre, which is why labels can
// be matched by plain equality.
struct LimitLabel
{
    double x = 0.0;
    bool solid = true; // a limit of the first table
    QStringList lines;
};

class Scene
{
public:
    Scene(QPainter& painter, CurveModel& model, std::optional<double> readout, const QRectF& area,
          const QFont& font, const QLocale& locale)
        : p_(painter), model_(model), readout_(readout), area_(area), locale_(locale),
          titleFont_(sized(font, 13, true)), textFont_(sized(font, 11)), text_(textFont_)
    {
    }

    CurveFrame paint()
    {
        paintPanel();
        layout();
        if (frame_.plot.width() < 20 || frame_.plot.height() < 20)
            return frame_;
        paintGrid();
        if (!model_.error().isEmpty()) {
            p_.setPen(kMarginalColour);
            p_.setFont(textFont_);
            p_.drawText(frame_.plot.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                        QStringLiteral("La curva non si può calcolare: ") + model_.error());
            return frame_;
        }
        p_.save();
        p_.setClipRect(frame_.plot.adjusted(-1, -2, 1, 2));
        p_.setRenderHint(QPainter::Antialiasing);
        // Line by line, each table's after the first's: the second's dashes show on the first's
        // lines where they coincide, and the marginal rates lie on top of everything.
        std::vector<TableLines> lines;
        for (std::size_t t = 0; t < model_.tableCount(); ++t)
            lines.push_back(linesOf(t));
        p_.setBrush(Qt::NoBrush);
        for (std::size_t t = 0; t < lines.size(); ++t)
            stroke(lines[t].gross, lineColours(t).gross, kGrossWidth, t, Qt::BevelJoin);
        for (std::size_t t = 0; t < lines.size(); ++t)
            stroke(lines[t].average, lineColours(t).average, kAverageWidth, t, Qt::BevelJoin);
        for (std::size_t t = 0; t < lines.size(); ++t)
            strokeMarginal(lines[t].marginal, t, lines.size() > 1);
        paintMarked();
        paintCursor();
        p_.restore();
        paintLimits();
        paintLegend();
        return frame_;
    }

private:
    double yLeft(double v) const { return yOn(left_, v); }
    double yRight(double v) const { return yOn(right_, v); }
    // The value's share of the axis range, measured up from the bottom because y grows downwards.
    // On an axis from 0 to 40000 in a plot 300 px high, 10000 lies 75 px above the bottom. When
    // all values are 0, niceAxis() still returns a range, so the divisor is not 0 then.
    double yOn(const ValueAxis& axis, double v) const
    {
        const QRectF& plot = frame_.plot;
        return plot.bottom() - (v - axis.min) / (axis.max - axis.min) * plot.height();
    }

    void paintPanel()
    {
        chart::paint::panel(p_, area_);
        p_.setFont(titleFont_);
        p_.setPen(kTitleText);
        const QFontMetricsF title(titleFont_);
        titleBottom_ = area_.top() + kMargin + title.height();
        p_.drawText(QRectF(area_.left(), area_.top() + kMargin, area_.width(), title.height()),
                    Qt::AlignCenter, kCurveTitle);
    }

    // Works in the order the parts depend on each other: the values and the height give the axes,
    // the axes give the tick texts, and the widest of those give the left and right edges of the
    // plot.
    void layout()
    {
        frame_.upper = model_.upper();
        double taxLo = 0.0;
        double taxHi = 0.0;
        double rateLo = 0.0;
        double rateHi = 0.0;
        // After an error both ranges stay at 0, and the axes take their defaults: 0 to 1000 on the
        // left and 0 to 50 % on the right.
        if (model_.error().isEmpty()) {
            for (std::size_t t = 0; t < model_.tableCount(); ++t) {
                for (const tax::CurvePoint& point : model_.points(t)) {
                    taxLo = std::min(taxLo, point.grossTax);
                    taxHi = std::max(taxHi, point.grossTax);
                    rateLo = std::min({rateLo, point.averageRate, point.marginalRate});
                    rateHi = std::max({rateHi, point.averageRate, point.marginalRate});
                }
            }
        }
        // Room for the row with the names of the two axes, with a gap below it.
        const double top = titleBottom_ + text_.height() + 8;
        // Two rows of text go below the plot: the income ticks' numbers and the caption under
        // them.
        const double bottom = area_.bottom() - kMargin - 2 * text_.height() - kTick - 2;
        // Each interval gets at least 2.5 text heights where the limits of 2 and 10 allow it: 300
        // px with a text height of 14 gives 300 / 35, so 8 intervals.
        const int intervals =
            std::clamp(static_cast<int>((bottom - top) / (text_.height() * 2.5)), 2, 10);
        // Headroom above the lines for the labels of the limits.
        left_ = niceAxis(taxLo, taxHi * kHeadroom, intervals);
        // This axis is in per cent while the points hold fractions, hence the factor 100 here and
        // at each yRight() call that takes a rate from a point.
        right_ = niceAxis(rateLo * 100.0, rateHi * 100.0 * kHeadroom, intervals);
        // With all rates at 0 niceAxis() would fall back to 0 to 1000, far too much for per cent.
        if (rateHi <= 0.0 && rateLo >= 0.0)
            right_ = niceAxis(0.0, 50.0, intervals);

        double leftWidth = 0.0;
        double rightWidth = 0.0;
        // The first pass measures the numbers in full and the second the short ones, used only if
        // the first do not fit. In an area 400 px wide the margins take 26 of the 200 px allowed,
        // leaving 174 for both columns of text. The short texts are kept even if they are still
        // too wide.
        for (const bool compact : {false, true}) {
            // Has to be set before measuring, because leftTick() and rightTick() read it through
            // tickText().
            compact_ = compact;
            leftWidth = 0.0;
            for (int i = 0; i <= left_.intervals(); ++i)
                leftWidth = std::max(leftWidth, text_.horizontalAdvance(leftTick(i)));
            rightWidth = 0.0;
            for (int i = 0; i <= right_.intervals(); ++i)
                rightWidth = std::max(rightWidth, text_.horizontalAdvance(rightTick(i)));
            if (leftWidth + rightWidth + 2 * (kMargin + kTick + 3) <=
                area_.width() * (1.0 - kPlotShare))
                break;
        }
        // Whole pixels, so the white fill has sharp edges and the half-pixel offsets used for the
        // lines land on pixel centres.
        const double plotLeft = std::round(area_.left() + kMargin + leftWidth + kTick + 3);
        const double plotRight = std::round(area_.right() - kMargin - rightWidth - kTick - 3);
        frame_.plot = QRectF(plotLeft, std::round(top), plotRight - plotLeft,
                             std::round(bottom) - std::round(top));
    }

    QString tickText(double value, int decimals) const
    {
        // Numbers below kCompactFrom stay written in full even on a compact axis, so 0 is still 0.
        return compact_ && std::abs(value) >= kCompactFrom
                   ? compactNumber(value, locale_)
                   : groupedNumber(value, decimals, locale_);
    }
    QString leftTick(int i) const { return tickText(left_.tick(i), left_.decimals); }
    QString rightTick(int i) const
    {
        return tickText(right_.tick(i), right_.decimals) + QStringLiteral(" %");
    }

    void paintGrid()
    {
        const QRectF& plot = frame_.plot;
        p_.fillRect(plot, Qt::white);
        p_.setFont(textFont_);
        // Width 0 is a cosmetic pen: one device pixel at any scale.
        QPen grid(kGrid, 0.0, Qt::DotLine);
        for (int i = 0; i <= left_.intervals(); ++i) {
            // The half pixel puts the line in the middle of a pixel row, so it does not straddle
            // two.
            const double y = std::round(yLeft(left_.tick(i))) + 0.5;
            p_.setPen(grid);
            p_.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
            p_.setPen(kAxis);
            p_.drawLine(QPointF(plot.left() - kTick, y), QPointF(plot.left(), y));
            p_.setPen(kText);
            p_.drawText(QRectF(area_.left(), y - text_.height() / 2,
                               plot.left() - kTick - 3 - area_.left(), text_.height()),
                        Qt::AlignRight | Qt::AlignVCenter, leftTick(i));
        }
        // Only tick marks here: the two axes have their own steps, and a second set of grid lines
        // between the first would be hard to read.
        for (int i = 0; i <= right_.intervals(); ++i) {
            const double y = std::round(yRight(right_.tick(i))) + 0.5;
            p_.setPen(kAxis);
            p_.drawLine(QPointF(plot.right(), y), QPointF(plot.right() + kTick, y));
            p_.setPen(kText);
            p_.drawText(QRectF(plot.right() + kTick + 3, y - text_.height() / 2,
                               area_.right() - plot.right(), text_.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, rightTick(i));
        }
        // Income ticks: round steps inside 0..upper, spaced by their widest text.
        const double widest = text_.horizontalAdvance(groupedNumber(frame_.upper, 0, locale_)) + 24;
        // With texts of 40 px plus the gap of 24, a plot 300 px wide takes 300 / 64, so 4
        // intervals; an upper income of 100000 then gets a tick every 25000. A very narrow plot
        // still asks for 1.
        const ValueAxis incomes =
            niceAxis(0.0, frame_.upper, std::max(1, static_cast<int>(plot.width() / widest)));
        for (int i = 0; i <= incomes.intervals(); ++i) {
            const double income = incomes.tick(i);
            // niceAxis() rounds its end up, so the last tick can lie outside the plot: for 90000
            // and 4 intervals the ticks run to 100000. The tiny allowance keeps a tick that equals
            // the upper income but for rounding.
            if (income > frame_.upper * (1 + 1e-9))
                break;
            const double x = std::round(frame_.xOf(income)) + 0.5;
            // At income 0 the plot's own frame already stands.
            if (i > 0) {
                p_.setPen(grid);
                p_.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
            }
            p_.setPen(kAxis);
            p_.drawLine(QPointF(x, plot.bottom()), QPointF(x, plot.bottom() + kTick));
            p_.setPen(kText);
            p_.drawText(QRectF(x - widest, plot.bottom() + kTick, 2 * widest, text_.height()),
                        Qt::AlignHCenter | Qt::AlignTop,
                        groupedNumber(income, incomes.decimals, locale_));
        }
        p_.setPen(kText);
        const double captionTop = plot.bottom() + kTick + text_.height();
        p_.drawText(QRectF(plot.left(), captionTop, plot.width(), text_.height()),
                    Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("Reddito (€)"));
        const QRectF captions(area_.left() + kMargin, titleBottom_ + 2, area_.width() - 2 * kMargin,
                              text_.height());
        p_.drawText(captions, Qt::AlignLeft | Qt::AlignVCenter,
                    QStringLiteral("Imposta lorda (€)"));
        p_.drawText(captions, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Aliquote (%)"));
        p_.setPen(kAxis);
        p_.setBrush(Qt::NoBrush);
        // Drawn after the grid so that it covers the ends of the grid lines; moved in by half a
        // pixel to run along pixel centres.
        p_.drawRect(plot.adjusted(0.5, 0.5, -0.5, -0.5));
    }

    // A line at every limit inside 0..upper; one label per place, the second table's rates
    // under the first's where both tables share a limit.
    void paintLimits()
    {
        std::vector<LimitLabel> labels;
        for (std::size_t t = 0; t < model_.tableCount(); ++t) {
            const tax::BracketTable& table = model_.table(t).table;
            // The two lists may differ in length, and both are read by the same index.
            const std::size_t count = std::min(table.limits.size(), table.rates.size());
            for (std::size_t i = 0; i < count; ++i) {
                const double limit = table.limits[i];
                // Written as a negation so that a NaN limit is skipped too.
                if (!(limit > 0.0 && limit <= frame_.upper))
                    continue;
                // No rate follows the last pair, so its label ends in 0 %.
                const double above = i + 1 < count ? table.rates[i + 1] : 0.0;
                QString rates = percentText(table.rates[i] * 100.0, locale_) +
                                QStringLiteral(" → ") + percentText(above * 100.0, locale_);
                if (model_.tableCount() > 1)
                    rates += QStringLiteral(" (") + model_.table(t).name + QLatin1Char(')');
                // The centre of the pixel column the limit falls in: 100.3 and 100.9 both become
                // 100.5.
                const double x = std::round(frame_.xOf(limit) - 0.5) + 0.5;
                // Limits in the same column share a label, headed by the amount of the one that
                // came first.
                auto same = std::find_if(labels.begin(), labels.end(),
                                         [x](const LimitLabel& l) { return l.x == x; });
                if (same == labels.end()) {
                    labels.push_back(
                        {x, t == 0, {QStringLiteral("€") + groupedNumber(limit, 0, locale_)}});
                    // push_back() may have moved the labels, so the iterator found before is no
                    // longer valid.
                    same = labels.end() - 1;
                }
                same->lines << rates;
            }
        }
        const QRectF& plot = frame_.plot;
        // All the lines come before the first box, so no line crosses the text of another label's
        // box.
        for (const LimitLabel& label : labels) {
            QPen pen(kLimitColour, 1.0, label.solid ? Qt::DashLine : Qt::DotLine);
            p_.setPen(pen);
            p_.drawLine(QPointF(label.x, plot.top() + 1), QPointF(label.x, plot.bottom() - 1));
        }
        // Boxes to the right of their line (left of it near the right edge), moved down below an
        // earlier box they would cover.
        p_.setFont(textFont_);
        std::vector<QRectF> placed;
        for (const LimitLabel& label : labels) {
            double width = 0.0;
            for (const QString& line : label.lines)
                width = std::max(width, text_.horizontalAdvance(line));
            width = std::ceil(width + 8);
            const double height = std::ceil(label.lines.size() * text_.height() + 4);
            double x = label.x + 3;
            // In a plot ending at 300, a box 90 wide for a line at 280 would reach 373, so it goes
            // to the left and starts at 187.
            if (x + width > plot.right() - 2)
                x = label.x - 3 - width;
            QRectF box(std::round(x), plot.top() + 4, width, height);
            // A move can push the box onto another one, so the check is repeated until a full pass
            // moves nothing. Each move goes down and leaves the box clear of that neighbour's
            // widened rectangle for good, so the loop ends after at most one move per placed box.
            for (bool moved = true; moved;) {
                moved = false;
                for (const QRectF& other : placed) {
                    if (box.intersects(other.adjusted(-2, -2, 2, 2))) {
                        box.moveTop(other.bottom() + 3);
                        moved = true;
                    }
                }
            }
            placed.push_back(box);
            framedRect(p_, box, kBoxFill, kLimitColour);
            p_.setPen(kText);
            double y = box.top() + 2;
            for (const QString& line : label.lines) {
                p_.drawText(QRectF(box.left() + 4, y, width - 8, text_.height()),
                            Qt::AlignLeft | Qt::AlignVCenter, line);
                y += text_.height();
            }
        }
    }

    // Turns one table's sampled points into its three lines. Simplifying comes after the mapping
    // to the plot because kTolerance is in pixels, not in euros or per cent.
    TableLines linesOf(std::size_t table) const
    {
        TableLines lines;
        const std::vector<tax::CurvePoint>& points = model_.points(table);
        // front() and back() below need at least one point.
        if (points.empty())
            return lines;
        QPolygonF gross;
        gross.reserve(static_cast<qsizetype>(points.size()));
        for (const tax::CurvePoint& point : points)
            gross << QPointF(frame_.xOf(point.income), yLeft(point.grossTax));
        lines.gross = simplified(gross, kTolerance);
        QPolygonF average = model_.averageLine(table);
        // The average line arrives as income and per cent and is overwritten in place with plot
        // coordinates.
        for (QPointF& point : average)
            point = QPointF(frame_.xOf(point.x()), yRight(point.y()));
        lines.average = simplified(average, kTolerance);
        // The marginal rate of an income holds from the income before it, so the step stands
        // exactly on a limit (a sampled income); only its corners are drawn.
        double rate = points.front().marginalRate;
        lines.marginal << QPointF(frame_.xOf(points.front().income), yRight(rate * 100.0));
        for (std::size_t k = 1; k < points.size(); ++k) {
            // With 23 % at 27000 and 28000 and 35 % at 29000, the change is seen at 29000 but
            // drawn at 28000: one corner at 23 % and one at 35 %, which makes the step vertical.
            if (points[k].marginalRate != rate) {
                const double x = frame_.xOf(points[k - 1].income);
                lines.marginal << QPointF(x, yRight(rate * 100.0));
                rate = points[k].marginalRate;
                lines.marginal << QPointF(x, yRight(rate * 100.0));
            }
        }
        // Corners are added only where the rate changes, so the last level has to be closed at the
        // last income.
        lines.marginal << QPointF(frame_.xOf(points.back().income), yRight(rate * 100.0));
        return lines;
    }

    // The first table's lines solid, the second's dashed.
    void stroke(const QPolygonF& line, const QColor& colour, double width, std::size_t table,
                Qt::PenJoinStyle join)
    {
        // Flat caps keep the dashes at their set length: square ones would add 7 px to each dash
        // of the average line and close its gaps of 6.
        QPen pen(colour, width, table == 0 ? Qt::SolidLine : Qt::CustomDashLine, Qt::FlatCap, join);
        if (table != 0)
            pen.setDashPattern({12.0 / width, 6.0 / width}); // px over the pen's width
        p_.setPen(pen);
        p_.drawPolyline(line);
    }

    // Up to the first step the marginal rate lies on the average rate, inside its bands; with two
    // tables the first table's line is wider from that step on (kFarMarginalWidth), its corner
    // square over the end of the narrow part.
    void strokeMarginal(const QPolygonF& line, std::size_t table, bool two)
    {
        const QColor colour = lineColours(table).marginal;
        if (table != 0 || !two || line.size() < 3) {
            stroke(line, colour, kMarginalWidth, table, Qt::MiterJoin);
            return;
        }
        stroke(line.first(2), colour, kMarginalWidth, table, Qt::MiterJoin);
        QPolygonF wide = line.sliced(1);
        wide.prepend(line[1] - QPointF(kFarMarginalWidth / 2, 0.0));
        stroke(wide, colour, kFarMarginalWidth, table, Qt::MiterJoin);
    }

    // Leaves its own pen and brush set; paint() restores the painter after the markers.
    void dot(double x, double y, const QColor& colour)
    {
        p_.setPen(QPen(Qt::white, 1.0));
        p_.setBrush(colour);
        p_.drawEllipse(QPointF(x, y), 3.5, 3.5);
    }

    void paintMarked()
    {
        const std::optional<double> marked = model_.marked();
        // The same range as in paintLegend(), so the legend has a row for this income just when
        // its mark is drawn.
        if (!marked || *marked < 0.0 || *marked > frame_.upper)
            return;
        const std::vector<tax::CurvePoint> at = model_.at(*marked);
        const double x = frame_.xOf(*marked);
        p_.setPen(QPen(kMarkedColour, 2.0, Qt::SolidLine, Qt::FlatCap));
        p_.drawLine(QPointF(x, frame_.plot.bottom()), QPointF(x, frame_.plot.bottom() - 14));
        // at() returns nothing on an engine error; the short mark on the axis is drawn all the
        // same.
        if (!at.empty())
            dot(x, yLeft(at.front().grossTax), kMarkedColour);
    }

    void paintCursor()
    {
        if (!readout_)
            return;
        const double x = frame_.xOf(*readout_);
        // On the pixel grid, so the line is sharp.
        const double column = std::round(x - 0.5) + 0.5;
        // Antialiasing is off for the straight line only; the round dots need it again.
        p_.setRenderHint(QPainter::Antialiasing, false);
        p_.setPen(QPen(kCursorColour, 0.0));
        p_.drawLine(QPointF(column, frame_.plot.top()), QPointF(column, frame_.plot.bottom()));
        p_.setRenderHint(QPainter::Antialiasing);
        // The dots use the exact x, not the rounded column, so they sit on the curves. Both
        // tables' dots take the first table's colours.
        for (const tax::CurvePoint& point : model_.at(*readout_)) {
            dot(x, yLeft(point.grossTax), kGrossColour);
            dot(x, yRight(point.averageRate * 100.0), kAverageColour);
            dot(x, yRight(point.marginalRate * 100.0), kMarginalColour);
        }
    }

    // Bottom right inside the plot, where the lines of a progressive table leave room.
    void paintLegend()
    {
        // A row's sample: its first table's colour solid and, with two tables, the second's
        // dashed beside it, the first table's marginal as wide as its line.
        struct Row
        {
            QColor colour;
            Qt::PenStyle style;
            QString text;
            std::optional<QColor> second;
            double firstWidth = 3.0;
        };
        const bool two = model_.tableCount() > 1;
        const auto second = [two](const QColor& colour) {
            return two ? std::optional<QColor>(colour) : std::nullopt;
        };
        std::vector<Row> rows{
            {kGrossColour, Qt::SolidLine, QStringLiteral("Imposta lorda (asse di sinistra)"),
             second(kSecondGrossColour)},
            {kAverageColour, Qt::SolidLine, QStringLiteral("Aliquota media (asse di destra)"),
             second(kSecondAverageColour)},
            {kMarginalColour, Qt::SolidLine, QStringLiteral("Aliquota marginale (asse di destra)"),
             second(kSecondMarginalColour), kFarMarginalWidth},
        };
        if (two) {
            rows.push_back({kText, Qt::SolidLine, model_.table(0).name, {}});
            rows.push_back({kText, Qt::DashLine, model_.table(1).name, {}});
        }
        const std::optional<double> marked = model_.marked();
        if (marked && *marked >= 0.0 && *marked <= frame_.upper) {
            rows.push_back(
                {kMarkedColour,
                 Qt::SolidLine,
                 QStringLiteral("Reddito del calcolatore: €") +
                     groupedNumber(*marked, *marked == std::trunc(*marked) ? 0 : 2, locale_),
                 {}});
        }
        double width = 0.0;
        for (const Row& row : rows)
            width = std::max(width, text_.horizontalAdvance(row.text));
        const double sample = 26;
        const double rowHeight = text_.height() + 1;
        const QSizeF size(std::ceil(6 + sample + 6 + width + 6),
                          std::ceil(rows.size() * rowHeight + 8));
        const QRectF& plot = frame_.plot;
        const QRectF box(
            QPointF(plot.right() - 8 - size.width(), plot.bottom() - 8 - size.height()), size);
        framedRect(p_, box, kBoxFill, kBoxFrame);
        p_.setFont(textFont_);
        double y = box.top() + 4;
        for (const Row& row : rows) {
            const double mid = std::round(y + rowHeight / 2) + 0.5;
            const double left = box.left() + 6;
            if (row.second) {
                const double half = sample / 2;
                p_.setPen(QPen(row.colour, row.firstWidth, Qt::SolidLine, Qt::FlatCap));
                p_.drawLine(QPointF(left, mid), QPointF(left + half - 1, mid));
                p_.setPen(QPen(*row.second, 3.0, Qt::DashLine, Qt::FlatCap));
                p_.drawLine(QPointF(left + half + 1, mid), QPointF(left + sample, mid));
            } else {
                p_.setPen(QPen(row.colour, 2.0, row.style, Qt::FlatCap));
                p_.drawLine(QPointF(left, mid), QPointF(left + sample, mid));
            }
            p_.setPen(kText);
            p_.drawText(QRectF(box.left() + 12 + sample, y, width, rowHeight),
                        Qt::AlignLeft | Qt::AlignVCenter, row.text);
            y += rowHeight;
        }
    }

    QPainter& p_;
    CurveModel& model_;
    const std::optional<double> readout_;
    const QRectF area_;
    const QLocale& locale_;
    const QFont titleFont_;
    const QFont textFont_;
    // Measured from textFont_, and members are initialised in the order they are declared, so it
    // has to stay below it.
    const QFontMetricsF text_;

    // Set by paintPanel(); the axes, compact_ and frame_ below are set by layout(). None of them
    // means anything before that.
    double titleBottom_ = 0.0;
    ValueAxis left_;
    bool compact_ = false; // tick numbers written short (kCompactFrom)
    ValueAxis right_;
    CurveFrame frame_;
};

} // namespace

// Positions left or right of the plot give 0 or the upper income. With the plot from 60 and 300 px
// wide, and an upper income of 100000, x = 135 gives 75 / 300 of it, which is 25000. A plot
// without width gives 0 instead of dividing by it.
double CurveFrame::incomeAt(double x) const
{
    if (plot.width() <= 0)
        return 0.0;
    return std::clamp((x - plot.left()) / plot.width() * upper, 0.0, upper);
}

// Every index other than 0 takes the second table's colours.
LineColours lineColours(std::size_t table)
{
    if (table == 0)
        return {kGrossColour, kAverageColour, kMarginalColour};
    return {kSecondGrossColour, kSecondAverageColour, kSecondMarginalColour};
}

CurveFrame paintCurve(QPainter& painter, CurveModel& model, std::optional<double> readout,
                      const QRectF& area, const QFont& font, const QLocale& locale)
{
    // Samples only when the model was changed since the last time, so a repaint that just moves
    // the readout reuses the points. The area is wider than the plot, which gives at least one
    // step per logical pixel; a caller that wants a finer line calls sample() beforehand, and its
    // step count is kept.
    if (model.sampledSteps() == 0)
        model.sample(std::max(1, static_cast<int>(std::ceil(area.width()))));
    return Scene(painter, model, readout, area, font, locale).paint();
}

} // namespace curve
