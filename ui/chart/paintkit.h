#pragma once

// What the chart painters share: the panel behind a chart, its title and text colours, pixel-sized
// fonts and sharp framed boxes.

#include <QColor>
#include <QFont>
#include <QRectF>

class QBrush;
class QPainter;

namespace chart::paint {

inline const QColor kTitleText(20, 44, 120);
inline const QColor kText(40, 40, 40);        // legends, axes and marks
inline const QColor kBoxFrame(110, 110, 110); // the frame of a legend or a readout box

// The font at a pixel size (at least 1), bold or not.
QFont sized(QFont font, double pixels, bool bold = false);

// A box on whole logical pixels with a frame 1 px wide: plain fills, far cheaper than an
// anti-aliased outline and as sharp.
void framedRect(QPainter& painter, const QRectF& box, const QBrush& fill, const QColor& frame);

// The chart's panel: white at the top to a light blue-grey at the bottom, in a grey frame.
void panel(QPainter& painter, const QRectF& area);

} // namespace chart::paint
