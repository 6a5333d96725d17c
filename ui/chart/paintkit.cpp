/*
 * Draws the plain surfaces under a chart: panel() is a top-to-bottom gradient handed to
 * framedRect(), and sized() rounds a font to whole pixels, at least 1, because Qt takes no smaller
 * pixel size.
 */
#include "ui/chart/paintkit.h"

#include <QLinearGradient>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace chart::paint {

QFont sized(QFont font, double pixels, bool bold)
{
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(pixels))));
    font.setBold(bold);
    return font;
}

void framedRect(QPainter& painter, const QRectF& box, const QBrush& fill, const QColor& frame)
{
    // The frame is what the second fill leaves uncovered.
    painter.fillRect(box, frame);
    painter.fillRect(box.adjusted(1, 1, -1, -1), fill);
}

void panel(QPainter& painter, const QRectF& area)
{
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0.0, QColor(255, 255, 255));
    fill.setColorAt(1.0, QColor(224, 230, 240));
    framedRect(painter, area, fill, QColor(150, 158, 170));
}

} // namespace chart::paint
