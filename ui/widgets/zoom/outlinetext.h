#pragma once

// Text too large for Qt's glyph cache (a font of more than 64 device pixels: a 12 px caption
// zoomed past 250 % at scale 2) is filled as outlines, and Qt's rasterizer walks the whole outline
// of a run again for every band of rows it renders, so one line costs with the square of its
// length (100 characters at 66 device pixels: 20 ms). drawText() draws such a line word by word,
// each word where the layout of the whole line puts it, so the pixels stay the same and the cost
// grows with the length (6 ms); any other text goes to QPainter as it is. OutlineTextStyle does
// the same for the captions a style draws: labels, buttons, check boxes, tabs. It is the window's
// style, and grows the parts it draws with the zoom (ui/widgets/zoom/zoomstyle.h).

#include "ui/widgets/zoom/zoomstyle.h"

class QPainter;

namespace ui {

void drawText(QPainter& painter, const QRectF& rect, int flags, const QString& text);

class OutlineTextStyle : public ZoomStyle
{
    Q_OBJECT
public:
    using ZoomStyle::ZoomStyle;

    void drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& palette,
                      bool enabled, const QString& text,
                      QPalette::ColorRole role = QPalette::NoRole) const override;
};

} // namespace ui
