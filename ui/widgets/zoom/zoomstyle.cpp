#include "ui/widgets/zoom/zoomstyle.h"

#include "ui/widgets/zoom/zoom.h"

#include <QFontMetrics>
#include <QPaintDevice>
#include <QStyleOption>
#include <QWidget>
#include <cmath>
#include <optional>

namespace ui {

namespace {

// A device of `dpi` dots per inch, only to measure a font as on it.
class DotsPerInch final : public QPaintDevice
{
public:
    explicit DotsPerInch(int dpi) : dpi_(dpi) {}
    QPaintEngine* paintEngine() const override { return nullptr; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return dpi_;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    int dpi_ = 96;
};

double zoomOfWidget(const QWidget* widget)
{
    return widget ? zoomOf(widget) : 1.0;
}

// For one call to the base style, `option`'s font metrics are those of `widget`'s font on a
// screen of `zoom` times its dots per inch, then back as they were. A call the base style makes
// back to this style with the same option (or a copy) finds them so already.
class OptionAtZoom
{
public:
    OptionAtZoom(const QStyleOption* option, const QWidget* widget, double zoom)
    {
        if (!option || !widget)
            return;
        // A view's item has a font of its own; any other part is in its control's.
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        const QFont font = item ? item->font : widget->font();
        const qreal own = QFontMetricsF(font).fontDpi();
        const int dpi = int(std::lround(own * zoom));
        if (int(std::lround(option->fontMetrics.fontDpi())) == dpi)
            return;
        // The options a widget hands its style are its own objects, never constants.
        option_ = const_cast<QStyleOption*>(option);
        kept_.emplace(option_->fontMetrics);
        const DotsPerInch device(dpi);
        option_->fontMetrics = zoom == 1.0 ? QFontMetrics(font) : QFontMetrics(font, &device);
    }
    ~OptionAtZoom()
    {
        if (option_)
            option_->fontMetrics = *kept_;
    }
    OptionAtZoom(const OptionAtZoom&) = delete;
    OptionAtZoom& operator=(const OptionAtZoom&) = delete;

private:
    QStyleOption* option_ = nullptr;
    std::optional<QFontMetrics> kept_;
};

// The parts whose size is the 100 % one times the zoom on any style.
bool grows(QStyle::PixelMetric metric)
{
    switch (metric) {
    case QStyle::PM_IndicatorWidth:
    case QStyle::PM_IndicatorHeight:
    case QStyle::PM_ExclusiveIndicatorWidth:
    case QStyle::PM_ExclusiveIndicatorHeight:
    case QStyle::PM_CheckBoxLabelSpacing:
    case QStyle::PM_RadioButtonLabelSpacing:
    case QStyle::PM_ScrollBarExtent:
    case QStyle::PM_ScrollBarSliderMin:
    case QStyle::PM_MenuButtonIndicator:
    case QStyle::PM_TabBarScrollButtonWidth:
    case QStyle::PM_SliderThickness:
    case QStyle::PM_SliderLength:
    case QStyle::PM_SpinBoxSliderHeight:
        return true;
    default:
        return false;
    }
}

} // namespace

void ZoomStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                              QPainter* painter, const QWidget* widget) const
{
    const OptionAtZoom zoomed(option, widget, zoomOfWidget(widget));
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ZoomStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                            const QWidget* widget) const
{
    const OptionAtZoom zoomed(option, widget, zoomOfWidget(widget));
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ZoomStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   QPainter* painter, const QWidget* widget) const
{
    const OptionAtZoom zoomed(option, widget, zoomOfWidget(widget));
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect ZoomStyle::subElementRect(SubElement element, const QStyleOption* option,
                                const QWidget* widget) const
{
    const OptionAtZoom zoomed(option, widget, zoomOfWidget(widget));
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect ZoomStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                SubControl subControl, const QWidget* widget) const
{
    const OptionAtZoom zoomed(option, widget, zoomOfWidget(widget));
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QStyle::SubControl ZoomStyle::hitTestComplexControl(ComplexControl control,
                                                    const QStyleOptionComplex* option,
                                                    const QPoint& point,
                                                    const QWidget* widget) const
{
    const OptionAtZoom zoomed(option, widget, zoomOfWidget(widget));
    return QProxyStyle::hitTestComplexControl(control, option, point, widget);
}

QSize ZoomStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                  const QWidget* widget) const
{
    const OptionAtZoom zoomed(option, widget, zoomOfWidget(widget));
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

int ZoomStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                           const QWidget* widget) const
{
    const double zoom = zoomOfWidget(widget);
    if (zoom == 1.0)
        return QProxyStyle::pixelMetric(metric, option, widget);
    // A widget that asks without an option (a scroll area its bars' width) is answered as one
    // that gives its own.
    QStyleOption own;
    if (!option) {
        own.initFrom(widget);
        option = &own;
    }
    if (grows(metric)) {
        const OptionAtZoom design(option, widget, 1.0);
        return int(std::lround(QProxyStyle::pixelMetric(metric, option, widget) * zoom));
    }
    const OptionAtZoom zoomed(option, widget, zoom);
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace ui
