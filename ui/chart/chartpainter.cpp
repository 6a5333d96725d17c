#include "ui/chart/chartpainter.h"

#include "ui/chart/paintkit.h"
#include "ui/chart/valueaxis.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

namespace chart {

namespace {

constexpr double kDesignWidth = 357.0;
constexpr double kDesignHeight = 294.0;
constexpr double kDepthShare = 0.15; // depth of the 3D view, of the plot width
constexpr double kBarShare = 0.70;   // bar width, of its slot
// The plot, depth included, keeps this share of the chart's width: legend and axis texts that
// would take more shrink to kSmallestText of their size, then write numbers as 1,5e+18, then
// cut the legend's labels.
constexpr double kPlotShare = 0.35;
constexpr double kSmallestText = 0.75;
constexpr double kCompactFrom = 1e6; // numbers from here up are the ones written shorter
constexpr double kTextPixels = 10.5; // legend, axis and marks, at the design size

const QColor kLeftWall(255, 255, 190);
const QColor kBackWall(255, 255, 255);
const QColor kFloor(255, 255, 255);
const QColor kWallEdge(120, 120, 120);
const QColor kGrid(180, 180, 180);
const QColor kZeroLine(70, 70, 70);
const QColor kMarkFill(255, 255, 228);
const QColor kShadow(0, 0, 0, 45);

using paint::kBoxFrame;
using paint::kText;
using paint::kTitleText;
using paint::sized;

struct Bar
{
    const BarPoint* point = nullptr;
    double left = 0.0;
    double right = 0.0;
};

struct Mark
{
    QPointF anchor; // where its line meets the bar
    QRectF box;
    QString text;
};

struct LegendRow
{
    QColor color;
    std::optional<double> value; // a point's; a series lists none
    QString label;
};

// The legend's and the axis's texts as they fit beside the plot.
struct TextFit
{
    QFont font;
    bool compact = false;                                   // large numbers as 1,5e+18
    double labelWidth = std::numeric_limits<double>::max(); // legend labels cut to this
};

// A large number with three digits and an exponent, where its grouped digits do not fit.
bool writtenShort(double value, bool compact)
{
    return compact && std::abs(value) >= kCompactFrom;
}

QString shortNumber(double value, const QLocale& locale)
{
    return locale.toString(value, 'g', 3);
}

class Scene
{
public:
    Scene(QPainter& painter, const ChartModel& model, const QRectF& area, const QFont& font,
          const QLocale& locale)
        : p_(painter), model_(model), area_(area), locale_(locale),
          scale_(std::clamp(std::min(area.width() / kDesignWidth, area.height() / kDesignHeight),
                            0.5, 4.0)),
          titleFont_(sized(font, 13.5 * scale_, true)),
          textFont_(sized(font, kTextPixels * scale_)), text_(textFont_)
    {
        collect();
        fitTexts();
    }

    void paint()
    {
        p_.setRenderHint(QPainter::Antialiasing);
        paintPanel();
        const double plotTop = paintTitle();
        const double legendLeft = paintLegend(plotTop);
        if (layout(plotTop, legendLeft)) {
            paintWalls();
            paintAxis();
            paintBars();
            paintMarks();
        }
    }

private:
    double s(double logical) const { return logical * scale_; }

    void collect()
    {
        for (const auto& series : model_.series()) {
            for (const BarPoint& point : series->points()) {
                if (std::isfinite(point.value)) {
                    lo_ = std::min(lo_, point.value);
                    hi_ = std::max(hi_, point.value);
                }
            }
        }
        // One series lists its points; several list the series themselves.
        const auto& all = model_.series();
        if (all.size() == 1) {
            for (const BarPoint& point : all.front()->points()) {
                rows_.push_back({point.color, point.value, point.label});
            }
        } else {
            for (const auto& series : all) {
                const auto& points = series->points();
                rows_.push_back(
                    {points.empty() ? kGrid : points.front().color, {}, series->title()});
            }
        }
    }

    QString legendValue(const LegendRow& row) const
    {
        if (!row.value) {
            return {};
        }
        return writtenShort(*row.value, fit_.compact) ? shortNumber(*row.value, locale_)
                                                      : valueText(*row.value, locale_);
    }

    // Value and label columns of the legend, and its whole width.
    struct LegendColumns
    {
        double value = 0.0;
        double label = 0.0;
        double width = 0.0;
    };
    LegendColumns legendColumns() const
    {
        LegendColumns c;
        if (rows_.empty()) {
            return c;
        }
        for (const LegendRow& row : rows_) {
            c.value = std::max(c.value, numbers_.horizontalAdvance(legendValue(row)));
            c.label = std::max(c.label, numbers_.horizontalAdvance(row.label));
        }
        c.label = std::min(c.label, fit_.labelWidth);
        const double swatch = std::round(numbers_.height() * 0.75);
        const double gap = c.value > 0.0 ? s(5) : 0.0;
        c.width = s(5) + swatch + s(5) + c.value + gap + c.label + s(5);
        return c;
    }

    // The widest tick text it may come to: ticks round the largest value up, by a digit at most.
    double axisTextWidth() const
    {
        const double widest = std::max(std::abs(lo_), std::abs(hi_)) * 10.0;
        return numbers_.horizontalAdvance(axisText(lo_ < 0.0 ? -widest : widest, 0));
    }

    // Whole numbers at full size where they fit; otherwise smaller, then shorter, then the
    // legend's labels cut: the plot keeps its share of the width.
    void fitTexts()
    {
        // Less the margins: right of the legend, between it and the plot, left of the axis texts,
        // and the ticks with their gap.
        const double room = area_.width() * (1.0 - kPlotShare) - s(6) - s(8) - s(8) - s(4) - s(3);
        const auto over = [&] { return legendColumns().width + axisTextWidth() - room; };
        for (const bool compact : {false, true}) {
            for (const double size : {1.0, (1.0 + kSmallestText) / 2, kSmallestText}) {
                fit_.font = sized(textFont_, kTextPixels * scale_ * size);
                fit_.compact = compact;
                numbers_ = QFontMetricsF(fit_.font);
                if (over() <= 0.0) {
                    return;
                }
            }
        }
        fit_.labelWidth = std::max(0.0, legendColumns().label - over());
    }

    void framedRect(const QRectF& box, const QBrush& fill, const QColor& frame)
    {
        paint::framedRect(p_, box, fill, frame);
    }

    // The y of a value on the front plane.
    double yOf(double v) const
    {
        const double share = (v - axis_.min) / (axis_.max - axis_.min);
        return bottom_ - share * (bottom_ - top_);
    }

    // Front-plane point moved back by the full depth of the view.
    QPointF back(QPointF front) const { return front + QPointF(depth_, -depth_); }

    void paintPanel() { paint::panel(p_, area_); }

    // Returns the top of what lies below the title.
    double paintTitle()
    {
        const QFontMetricsF metrics(titleFont_);
        const QRectF box(area_.left() + s(6), area_.top() + s(6), area_.width() - s(12),
                         metrics.height());
        p_.setFont(titleFont_);
        p_.setPen(kTitleText);
        p_.drawText(box, Qt::AlignCenter,
                    metrics.elidedText(model_.title(), Qt::ElideRight, box.width()));
        return box.bottom() + s(4);
    }

    // Returns the left edge of the legend, or the right margin when there is none.
    double paintLegend(double top)
    {
        const double right = area_.right() - s(6);
        if (rows_.empty()) {
            return right;
        }
        const LegendColumns columns = legendColumns();
        const double pad = s(5);
        const double height = numbers_.height();
        const double swatch = std::round(height * 0.75);
        const double rowHeight = height + s(3);
        const double gap = columns.value > 0.0 ? s(5) : 0.0;
        const QRectF box(std::round(right - columns.width), std::round(top + s(6)),
                         std::round(columns.width),
                         std::round(rows_.size() * rowHeight + 2 * pad - s(3)));

        p_.fillRect(box.translated(s(2), s(2)), kShadow);
        framedRect(box, Qt::white, kBoxFrame);
        p_.setFont(fit_.font);
        double y = box.top() + pad;
        for (const LegendRow& row : rows_) {
            const double x = box.left() + pad;
            const QRectF swatchBox(x, std::round(y + (height - swatch) / 2), swatch, swatch);
            framedRect(swatchBox, row.color, row.color.darker(180));
            p_.setPen(kText);
            const double valueLeft = x + swatch + s(5);
            p_.drawText(QRectF(valueLeft, y, columns.value, height),
                        Qt::AlignRight | Qt::AlignVCenter, legendValue(row));
            p_.drawText(QRectF(valueLeft + columns.value + gap, y, columns.label, height),
                        Qt::AlignLeft | Qt::AlignVCenter,
                        numbers_.elidedText(row.label, Qt::ElideRight, columns.label));
            y += rowHeight;
        }
        return box.left() - s(8);
    }

    double markHeight() const { return text_.height() + s(4); }
    double arrowLength() const { return s(12); }

    // Places the plot between the axis texts and right, below top. False when nothing fits.
    bool layout(double top, double right)
    {
        const bool hasBars = lo_ < 0.0 || hi_ > 0.0 || !rows_.empty();
        const double tickLength = s(4);
        const double axisLeft = area_.left() + s(8);
        const double bottomRoom = lo_ < 0.0 ? arrowLength() + markHeight() : text_.height() / 2;
        const double bottom = area_.bottom() - s(8) - bottomRoom;

        // The tick count depends on the height, which depends on the depth, which depends on
        // the width left by the tick texts: estimate with the widest value, then settle.
        double labelWidth =
            numbers_.horizontalAdvance(axisText(std::max(std::abs(lo_), std::abs(hi_)), 0));
        for (int pass = 0; pass < 2; ++pass) {
            left_ = std::round(axisLeft + labelWidth + tickLength + s(3));
            const double width = (right - left_) / (1.0 + kDepthShare);
            depth_ = std::round(width * kDepthShare);
            right_ = std::round(left_ + width);
            const double roomAbove =
                hasBars ? std::max(depth_, depth_ / 2 + arrowLength() + markHeight()) : depth_;
            top_ = std::round(top + roomAbove);
            bottom_ = std::round(bottom);
            if (pass == 0) {
                const int intervals = static_cast<int>((bottom_ - top_) / (text_.height() * 2.2));
                axis_ = niceAxis(lo_, hi_, std::clamp(intervals, 1, 8));
                labelWidth = 0.0;
                for (int i = 0; i <= axis_.intervals(); ++i) {
                    labelWidth = std::max(labelWidth, numbers_.horizontalAdvance(tickText(i)));
                }
            }
        }
        // Marks moved out to clear each other can need more room than was kept for them: the
        // plot gives it up, and a round or two settles it.
        for (int round = 0;; ++round) {
            marks_ = placeMarks();
            double above = 0.0;
            double beyond = 0.0;
            for (const Mark& mark : marks_) {
                above = std::max(above, top - mark.box.top());
                beyond = std::max(beyond, mark.box.bottom() - (area_.bottom() - s(2)));
            }
            if ((above <= 0.0 && beyond <= 0.0) || round == 3) {
                break;
            }
            top_ += std::ceil(above);
            bottom_ -= std::ceil(beyond);
        }
        return right_ - left_ >= s(20) && bottom_ - top_ >= s(20);
    }

    QString axisText(double value, int decimals) const
    {
        return writtenShort(value, fit_.compact) ? shortNumber(value, locale_)
                                                 : groupedNumber(value, decimals, locale_);
    }

    QString tickText(int index) const { return axisText(axis_.tick(index), axis_.decimals); }

    void paintWalls()
    {
        const QPointF frontTopLeft(left_, top_);
        const QPointF frontBottomLeft(left_, bottom_);
        const QPointF frontBottomRight(right_, bottom_);
        framedRect(QRectF(back(frontTopLeft), back(frontBottomRight)), kBackWall, kWallEdge);
        p_.setPen(QPen(kWallEdge, 1.0));
        p_.setBrush(kLeftWall);
        p_.drawPolygon(
            QPolygonF{frontTopLeft, back(frontTopLeft), back(frontBottomLeft), frontBottomLeft});
        p_.setBrush(kFloor);
        p_.drawPolygon(QPolygonF{frontBottomLeft, back(frontBottomLeft), back(frontBottomRight),
                                 frontBottomRight});

        // Grid lines run along the left wall and across the back wall.
        QPen grid(kGrid, 0.0, Qt::DotLine); // cosmetic: dashes on the fast path
        for (int i = 1; i < axis_.intervals(); ++i) {
            const double tick = axis_.tick(i);
            const QPointF front(left_, yOf(tick));
            p_.setPen(tick == 0.0 ? QPen(kZeroLine, 1.0) : grid);
            p_.drawPolyline(QPolygonF{front, back(front), back(QPointF(right_, front.y()))});
        }
    }

    void paintAxis()
    {
        p_.setPen(QPen(kWallEdge, 1.0));
        p_.drawLine(QPointF(left_, top_), QPointF(left_, bottom_));
        p_.setFont(fit_.font);
        const double tickLength = s(4);
        for (int i = 0; i <= axis_.intervals(); ++i) {
            const double y = yOf(axis_.tick(i));
            p_.setPen(QPen(kWallEdge, 1.0));
            p_.drawLine(QPointF(left_ - tickLength, y), QPointF(left_, y));
            p_.setPen(kText);
            const QRectF box(area_.left(), y - numbers_.height() / 2,
                             left_ - tickLength - s(3) - area_.left(), numbers_.height());
            p_.drawText(box, Qt::AlignRight | Qt::AlignVCenter, tickText(i));
        }
    }

    // Bars stand in one slot per point index, series side by side inside the slot's bar width.
    std::vector<Bar> bars() const
    {
        std::size_t slots = 0;
        for (const auto& series : model_.series()) {
            slots = std::max(slots, series->points().size());
        }
        std::vector<Bar> result;
        if (slots == 0) {
            return result;
        }
        const double slot = (right_ - left_) / static_cast<double>(slots);
        const double group = slot * kBarShare;
        const double each = group / static_cast<double>(model_.series().size());
        for (std::size_t i = 0; i < slots; ++i) {
            double x = left_ + slot * static_cast<double>(i) + (slot - group) / 2;
            for (const auto& series : model_.series()) {
                if (i < series->points().size()) {
                    result.push_back({&series->points()[i], std::round(x), std::round(x + each)});
                }
                x += each;
            }
        }
        return result;
    }

    void paintBars()
    {
        for (const Bar& bar : bars()) {
            if (!std::isfinite(bar.point->value)) {
                continue;
            }
            const double y = std::round(yOf(bar.point->value));
            const double zero = std::round(yOf(0.0));
            const QPointF topLeft(bar.left, std::min(y, zero));
            const QPointF topRight(bar.right, std::min(y, zero));
            const QPointF bottomRight(bar.right, std::max(y, zero));
            const QColor color = bar.point->color;
            p_.setPen(QPen(color.darker(220), 1.0));
            p_.setBrush(color.darker(150));
            p_.drawPolygon(QPolygonF{topRight, back(topRight), back(bottomRight), bottomRight});
            p_.setBrush(color.darker(120));
            p_.drawPolygon(QPolygonF{topLeft, back(topLeft), back(topRight), topRight});
            // Inside its frame the front face keeps the point's own colour.
            const QRectF front(topLeft, bottomRight);
            if (front.height() >= 2.0) {
                framedRect(front, color, color.darker(220));
            }
        }
    }

    // Each mark shows its point's label in a framed box with a short line to the bar's end:
    // above a bar from 0 up, below one from 0 down; a mark that would cover an earlier one is
    // moved further out.
    std::vector<Mark> placeMarks() const
    {
        std::vector<Mark> marks;
        const double height = markHeight();
        for (const Bar& bar : bars()) {
            if (!std::isfinite(bar.point->value) || bar.point->label.isEmpty()) {
                continue;
            }
            const bool below = bar.point->value < 0.0;
            const double centre = (bar.left + bar.right) / 2;
            const double end = std::round(yOf(bar.point->value));
            const QPointF anchor =
                below ? QPointF(centre, end) : QPointF(centre + depth_ / 2, end - depth_ / 2);
            const double width = text_.horizontalAdvance(bar.point->label) + s(8);
            // Kept inside the area; a box wider than the area starts at its left edge.
            const double x = std::max(area_.left() + s(2), std::min(anchor.x() - width / 2,
                                                                    area_.right() - s(2) - width));
            double y = below ? anchor.y() + arrowLength() : anchor.y() - arrowLength() - height;
            for (bool moved = true; moved;) {
                moved = false;
                for (const Mark& other : marks) {
                    if (QRectF(x, y, width, height).intersects(other.box.adjusted(-1, -1, 1, 1))) {
                        y = below ? other.box.bottom() + s(2) : other.box.top() - s(2) - height;
                        moved = true;
                    }
                }
            }
            marks.push_back(
                {anchor,
                 QRectF(std::round(x), std::round(y), std::round(width), std::round(height)),
                 bar.point->label});
        }
        return marks;
    }

    void paintMarks()
    {
        p_.setPen(QPen(kBoxFrame, 1.0));
        for (const Mark& mark : marks_) {
            const bool below = mark.box.top() > mark.anchor.y();
            const QPointF end(
                std::max(mark.box.left(), std::min(mark.anchor.x(), mark.box.right())),
                below ? mark.box.top() : mark.box.bottom());
            p_.drawLine(mark.anchor, end);
        }
        p_.setFont(textFont_);
        for (const Mark& mark : marks_) {
            p_.fillRect(mark.box.translated(s(1.5), s(1.5)), kShadow);
            framedRect(mark.box, kMarkFill, kBoxFrame);
            p_.setPen(kText);
            p_.drawText(mark.box, Qt::AlignCenter, mark.text);
        }
    }

    QPainter& p_;
    const ChartModel& model_;
    const QRectF area_;
    const QLocale& locale_;
    const double scale_;
    const QFont titleFont_;
    const QFont textFont_;
    const QFontMetricsF text_;
    TextFit fit_;                      // of the legend and the axis
    QFontMetricsF numbers_{textFont_}; // of fit_.font

    double lo_ = 0.0;
    double hi_ = 0.0;
    std::vector<LegendRow> rows_;
    std::vector<Mark> marks_;
    ValueAxis axis_;
    double left_ = 0.0; // front plane of the plot
    double right_ = 0.0;
    double top_ = 0.0;
    double bottom_ = 0.0;
    double depth_ = 0.0; // horizontal and vertical offset of the back planes
};

} // namespace

void paintChart(QPainter& painter, const ChartModel& model, const QRectF& area, const QFont& font,
                const QLocale& locale)
{
    Scene(painter, model, area, font, locale).paint();
}

} // namespace chart
