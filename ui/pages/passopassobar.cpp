#include "ui/pages/passopassobar.h"

#include "tax/numbers.h"
#include "ui/chart/bracketbars.h"
#include "ui/chart/paintkit.h"
#include "ui/platform/localesettings.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"
#include "ui/widgets/zoom/zoom.h"

#include <QPainter>
#include <cmath>

namespace ui {

SliceBar::SliceBar(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
}

void SliceBar::setSlices(const std::vector<tax::Slice>& slices)
{
    slices_ = slices;
    total_ = 0.0;
    for (const tax::Slice& slice : slices_)
        total_ += slice.amount;
    update();
}

std::pair<double, double> SliceBar::span(std::size_t i) const
{
    const double width = this->width();
    double left = 0.0;
    for (std::size_t k = 0; k < i; ++k)
        left += slices_[k].amount;
    const double right = left + slices_[i].amount;
    return {width * left / total_, width * right / total_};
}

void SliceBar::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    const QRectF area = rect();
    painter.fillRect(area, QColor(235, 235, 235));
    if (total_ > 0.0) {
        const tax::Locale locale = localeSettings();
        painter.setFont(windowFont(static_cast<int>(std::lround(11 * zoomOf(this))), true));
        const QFontMetricsF metrics(painter.font());
        for (std::size_t i = 0; i < slices_.size(); ++i) {
            const auto [left, right] = span(i);
            const QRectF box(left, 0.0, right - left, area.height());
            const QColor colour = chart::bracketColour(i);
            painter.fillRect(box, colour);
            // White on the dark colours, black on the light ones.
            painter.setPen(colour.lightness() > 150 ? Qt::black : Qt::white);
            const QString rate =
                fromUtf8(tax::floatToStr(slices_[i].rate * 100.0, locale)) + QStringLiteral(" %");
            const QString amount =
                fromUtf8(tax::moneyText(slices_[i].amount, locale)) + QStringLiteral(" €");
            const QString both = rate + QStringLiteral(" · ") + amount;
            const QString label = metrics.horizontalAdvance(both) + 4 <= box.width()   ? both
                                  : metrics.horizontalAdvance(rate) + 4 <= box.width() ? rate
                                                                                       : QString();
            painter.drawText(box, Qt::AlignCenter, label);
        }
    }
    painter.setPen(chart::paint::kBoxFrame);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
}

} // namespace ui
