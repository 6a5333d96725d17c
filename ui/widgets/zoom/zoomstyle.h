#pragma once

// The parts a style draws, grown with the window's zoom (ui/widgets/zoom/zoom.h) as the text is:
// the squares of check boxes, radio buttons, the arrows of drop-downs and number boxes, scroll
// bars, the tab bar's scroll buttons. A control of a zoomed window is measured and drawn by the
// base style as on a screen of that many times the dots per inch (the style option's font metrics
// say so; Fusion sizes every part by them, its 1-pixel lines apart), and the sizes of those parts
// are the base style's at 100 % times the zoom, whatever the style. A control outside a zoomed
// window (a dialog), and every control at 100 %, is the base style's, pixel for pixel.

#include <QProxyStyle>

namespace ui {

class ZoomStyle : public QProxyStyle
{
    Q_OBJECT
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& point,
                                     const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
};

} // namespace ui
