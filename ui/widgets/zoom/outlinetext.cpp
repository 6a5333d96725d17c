#include "ui/widgets/zoom/outlinetext.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

namespace ui {

namespace {

// Qt's own limit: glyphs of a font at least this large on the device are filled as outlines.
constexpr double kLargestCachedGlyph = 64.0; // device pixels

bool outlined(const QPainter& painter)
{
    const double pixels = QFontInfo(painter.font()).pixelSize();
    return pixels * pixels * std::abs(painter.deviceTransform().determinant()) >=
           kLargestCachedGlyph * kLargestCachedGlyph;
}

// One line of several words that QPainter lays out as QTextLayout does: no line breaks, tabs,
// mnemonics, wrapping or justification, left to right.
bool oneLineOfWords(const QPainter& painter, int flags, const QString& text)
{
    constexpr int kLaidOutOtherwise = Qt::TextWordWrap | Qt::TextWrapAnywhere | Qt::AlignJustify |
                                      Qt::TextJustificationForced | Qt::TextExpandTabs;
    return !(flags & kLaidOutOtherwise) && painter.layoutDirection() != Qt::RightToLeft &&
           text.contains(QLatin1Char(' ')) && !text.contains(QLatin1Char('\n')) &&
           !text.contains(QLatin1Char('\t')) && !text.contains(QLatin1Char('&')) &&
           !text.contains(QChar::LineSeparator) && !text.isRightToLeft();
}

} // namespace

void drawText(QPainter& painter, const QRectF& rect, int flags, const QString& text)
{
    if (!outlined(painter) || !oneLineOfWords(painter, flags, text)) {
        painter.drawText(rect, flags, text);
        return;
    }
    // Where QPainter puts the whole line, and each word's start within it (kerning included).
    const QRectF whole = QFontMetricsF(painter.font()).boundingRect(rect, flags, text);
    QTextLayout layout(text, painter.font());
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    painter.save();
    // QPainter clips a text to its rectangle where it does not fit.
    if (!(flags & Qt::TextDontClip) && !rect.contains(whole))
        painter.setClipRect(rect, Qt::IntersectClip);
    const double baseline = whole.top() + line.ascent();
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype space = text.indexOf(QLatin1Char(' '), start);
        const qsizetype end = space < 0 ? text.size() : space + 1;
        painter.drawText(QPointF(whole.left() + line.cursorToX(int(start)), baseline),
                         text.mid(start, end - start));
        start = end;
    }
    painter.restore();
}

void OutlineTextStyle::drawItemText(QPainter* painter, const QRect& rect, int flags,
                                    const QPalette& palette, bool enabled, const QString& text,
                                    QPalette::ColorRole role) const
{
    // A disabled caption keeps the style's own drawing (etched or dithered on some systems).
    if (!enabled || text.isEmpty() || !outlined(*painter)) {
        ZoomStyle::drawItemText(painter, rect, flags, palette, enabled, text, role);
        return;
    }
    const QPen pen = painter->pen();
    if (role != QPalette::NoRole)
        painter->setPen(QPen(palette.brush(role), pen.widthF()));
    drawText(*painter, rect, flags, text);
    painter->setPen(pen);
}

} // namespace ui
