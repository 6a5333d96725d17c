#include "ui/pages/bustapagapage_curve.h"

#include "ui/chart/paintkit.h"
#include "ui/chart/valueaxis.h"
#include "ui/curve/curvepainter.h"
#include "ui/platform/localesettings.h"
#include "ui/widgets/zoom/zoom.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr double kRateLow = -25.0; // percent, the right axis
constexpr double kRateHigh = 100.0;
constexpr double kRateStep = 25.0;
constexpr double kMargin = 6.0;
constexpr double kTick = 4.0;

const QColor kGrid(210, 210, 210);
const QColor kAxis(120, 120, 120);
const QColor kCliff(230, 120, 0);

using chart::paint::kText;
using chart::paint::kTitleText;
using chart::paint::sized;

double euros(tax::Cents v)
{
    return double(v) / 100.0;
}

} // namespace

BustaPagaCurve::BustaPagaCurve(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the panel covers every pixel
}

QSize BustaPagaCurve::sizeHint() const
{
    return {390, 300};
}

void BustaPagaCurve::setSeries(std::vector<CurveSeries> series)
{
    series_ = std::move(series);
    for (CurveSeries& s : series_)
        s.base.region = s.region ? &*s.region : nullptr;
    changed();
}

void BustaPagaCurve::setUpper(tax::Cents upper)
{
    upper = std::clamp<tax::Cents>(upper, 100, tax::kMaxPayslipCents);
    if (upper == upper_)
        return;
    upper_ = upper;
    changed();
}

void BustaPagaCurve::setMarked(std::optional<tax::Cents> ral)
{
    marked_ = ral;
    update();
}

void BustaPagaCurve::changed()
{
    steps_ = 0;
    cliffsValid_[0] = cliffsValid_[1] = false;
    update();
}

const std::vector<tax::Cliff>& BustaPagaCurve::cliffs(std::size_t index)
{
    if (!cliffsValid_[index]) {
        cliffs_[index] = index < series_.size()
                             ? tax::payslipCliffs(series_[index].rules, series_[index].base, upper_,
                                                  localeSettings())
                             : std::vector<tax::Cliff>{};
        cliffsValid_[index] = true;
    }
    return cliffs_[index];
}

void BustaPagaCurve::sample(int steps)
{
    if (steps == steps_)
        return;
    for (std::size_t i = 0; i < 2; ++i)
        points_[i] = i < series_.size()
                         ? tax::payslipCurve(series_[i].rules, series_[i].base, upper_, steps)
                         : std::vector<tax::PayslipPoint>{};
    steps_ = steps;
}

void BustaPagaCurve::paintEvent(QPaintEvent* /*event*/)
{
    const double zoom = zoomOf(this);
    QPainter painter(this);
    painter.scale(zoom, zoom);
    const QRectF area(QPointF(0, 0), QSizeF(size()) / zoom);
    chart::paint::panel(painter, area);
    painter.setRenderHint(QPainter::Antialiasing);

    const QFont title = sized(font(), 12, true);
    const QFont small = sized(font(), 10);
    const QFontMetricsF titleMetrics(title);
    const QFontMetricsF smallMetrics(small);
    painter.setFont(title);
    painter.setPen(kTitleText);
    const QRectF titleBox(area.left() + kMargin, area.top() + kMargin, area.width() - 2 * kMargin,
                          titleMetrics.height());
    painter.drawText(titleBox, Qt::AlignHCenter | Qt::AlignTop, kTitle);

    // The axes' texts decide the plot's margins.
    double topNet = 1000.0;
    for (std::size_t i = 0; i < series_.size(); ++i) {
        const tax::PayslipInput top = [&] {
            tax::PayslipInput in = series_[i].base;
            in.ral = upper_;
            return in;
        }();
        topNet = std::max(topNet, euros(tax::nettoOf(series_[i].rules, top)));
    }
    const chart::ValueAxis net = chart::niceAxis(0.0, topNet, 5);
    const chart::ValueAxis ral = chart::niceAxis(0.0, euros(upper_), 4);
    const QLocale& loc = locale();
    double leftWidth = 0.0;
    for (int i = 0; i <= net.intervals(); ++i)
        leftWidth = std::max(
            leftWidth, smallMetrics.horizontalAdvance(chart::groupedNumber(net.tick(i), 0, loc)));
    const double rightWidth = std::max(smallMetrics.horizontalAdvance(QStringLiteral("-25 %")),
                                       smallMetrics.horizontalAdvance(QStringLiteral("100 %")));
    const double legendHeight = 2 * smallMetrics.height() + 4;
    const QRectF plot(area.left() + kMargin + leftWidth + kTick + 2,
                      titleBox.bottom() + smallMetrics.height() + 4,
                      area.width() - 2 * kMargin - leftWidth - rightWidth - 2 * (kTick + 2),
                      area.height() - titleBox.height() - 3 * smallMetrics.height() - legendHeight -
                          3 * kMargin - kTick);
    plot_ = QRectF(plot.topLeft() * zoom, plot.size() * zoom);
    if (plot.width() < 10 || plot.height() < 10)
        return;

    // One step per device pixel across the plot.
    sample(std::max(1, int(std::ceil(plot.width() * zoom * devicePixelRatioF()))));

    const double upper = euros(upper_);
    const auto x = [&](double ralEuros) { return plot.left() + ralEuros / upper * plot.width(); };
    const auto yNet = [&](double v) {
        return plot.bottom() - (v - net.min) / (net.max - net.min) * plot.height();
    };
    const auto yRate = [&](double percent) {
        return plot.bottom() - (percent - kRateLow) / (kRateHigh - kRateLow) * plot.height();
    };

    // Grid and axes.
    painter.setFont(small);
    painter.setPen(QPen(kGrid, 1));
    for (int i = 0; i <= net.intervals(); ++i) {
        const double y = yNet(net.tick(i));
        painter.setPen(QPen(kGrid, 1));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(kText);
        painter.drawText(QRectF(area.left() + kMargin, y - smallMetrics.height() / 2, leftWidth,
                                smallMetrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter,
                         chart::groupedNumber(net.tick(i), 0, loc));
    }
    for (double p = kRateLow; p <= kRateHigh + 0.001; p += kRateStep) {
        painter.setPen(kText);
        painter.drawText(QRectF(plot.right() + kTick + 2, yRate(p) - smallMetrics.height() / 2,
                                rightWidth, smallMetrics.height()),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         QString::number(int(p)) + QStringLiteral(" %"));
    }
    for (int i = 0; i <= ral.intervals(); ++i) {
        const double v = ral.tick(i);
        if (v > upper + 0.001)
            break;
        painter.setPen(QPen(kAxis, 1));
        painter.drawLine(QPointF(x(v), plot.bottom()), QPointF(x(v), plot.bottom() + kTick));
        painter.setPen(kText);
        const QString text = chart::groupedNumber(v, 0, loc);
        const double w = smallMetrics.horizontalAdvance(text);
        painter.drawText(QPointF(std::clamp(x(v) - w / 2, area.left(), area.right() - w),
                                 plot.bottom() + kTick + smallMetrics.ascent()),
                         text);
    }
    painter.setPen(QPen(kAxis, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    const double zero = yRate(0.0);
    painter.setPen(QPen(kAxis, 1, Qt::DotLine));
    painter.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));

    // The cliffs: the first year's numbered across the plot, the second's as marks under it.
    for (std::size_t s = 0; s < series_.size(); ++s) {
        const std::vector<tax::Cliff>& steps = cliffs(s);
        // A number that would touch the one before moves right of it, still over the plot:
        // inside it, the cliffs' own lines would cross it.
        double lastRight = -1e9;
        for (std::size_t i = 0; i < steps.size(); ++i) {
            const double cx = x(euros(steps[i].ral));
            if (s == 0) {
                painter.setPen(QPen(kCliff, 1, Qt::DashLine));
                painter.drawLine(QPointF(cx, plot.top()), QPointF(cx, plot.bottom()));
                painter.setPen(kCliff);
                const QString number = QString::number(i + 1);
                const double w = smallMetrics.horizontalAdvance(number);
                const double left = std::max(cx - w / 2, lastRight + 2);
                painter.drawText(QPointF(left, plot.top() - 2), number);
                lastRight = left + w;
            } else {
                painter.setPen(QPen(curve::lineColours(1).marginal, 2));
                painter.drawLine(QPointF(cx, plot.bottom() - 6), QPointF(cx, plot.bottom()));
            }
        }
    }

    // The lines, clipped to the plot: the second year first, under the first.
    painter.save();
    painter.setClipRect(plot.adjusted(-1, -1, 1, 1));
    for (std::size_t s = series_.size(); s-- > 0;) {
        const curve::LineColours colours = curve::lineColours(s);
        const Qt::PenStyle style = s == 0 ? Qt::SolidLine : Qt::DashLine;
        QPolygonF netLine;
        QPolygonF rateLine;
        for (const tax::PayslipPoint& p : points_[s]) {
            const double px = x(euros(p.ral));
            netLine << QPointF(px, yNet(euros(p.netto)));
            const double rate = std::clamp(p.marginale * 100.0, kRateLow - 5, kRateHigh + 5);
            rateLine << QPointF(px, yRate(rate));
        }
        painter.setPen(QPen(colours.marginal, 1.2, style));
        painter.drawPolyline(rateLine);
        painter.setPen(QPen(colours.gross, 2.0, style));
        painter.drawPolyline(netLine);
    }
    painter.restore();
    if (marked_ && *marked_ <= upper_) {
        painter.setPen(QPen(curve::kMarkedColour, 2));
        const double mx = x(euros(*marked_));
        painter.drawLine(QPointF(mx, plot.top()), QPointF(mx, plot.bottom()));
    }

    // The legend under the axis: a row a year.
    double ly = plot.bottom() + kTick + smallMetrics.height() + 4;
    for (std::size_t s = 0; s < series_.size(); ++s) {
        const curve::LineColours colours = curve::lineColours(s);
        const Qt::PenStyle style = s == 0 ? Qt::SolidLine : Qt::DashLine;
        double lx = plot.left();
        const auto key = [&](const QColor& colour, double width, const QString& text) {
            painter.setPen(QPen(colour, width, style));
            painter.drawLine(QPointF(lx, ly + smallMetrics.height() / 2),
                             QPointF(lx + 18, ly + smallMetrics.height() / 2));
            painter.setPen(kText);
            painter.drawText(QPointF(lx + 22, ly + smallMetrics.ascent()), text);
            lx += 22 + smallMetrics.horizontalAdvance(text) + 12;
        };
        key(colours.gross, 2.0, QStringLiteral("Netto ") + series_[s].name);
        key(colours.marginal, 1.2,
            QStringLiteral("Aliquota marginale effettiva ") + series_[s].name);
        ly += smallMetrics.height() + 2;
    }
}

} // namespace ui
