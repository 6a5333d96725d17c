#pragma once

// Reading bars back from a rendered chart: a bar's front face is the only large patch of its
// point's exact colour left of the legend.

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>
#include <optional>

namespace charttest {

inline QImage render(QWidget& chart)
{
    return chart.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The bounding box of the leftmost run of columns holding pixels of exactly this colour.
inline std::optional<QRect> leftmostPatch(const QImage& image, const QColor& color)
{
    const QRgb wanted = color.rgb();
    std::optional<QRect> patch;
    for (int x = 0; x < image.width(); ++x) {
        int top = -1;
        int bottom = -1;
        for (int y = 0; y < image.height(); ++y) {
            if (image.pixel(x, y) == wanted) {
                top = top < 0 ? y : top;
                bottom = y;
            }
        }
        if (top < 0) {
            if (patch) {
                break;
            }
            continue;
        }
        const QRect column(x, top, 1, bottom - top + 1);
        patch = patch ? patch->united(column) : column;
    }
    return patch;
}

inline int countPixels(const QImage& image, const QColor& color)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            count += image.pixel(x, y) == color.rgb() ? 1 : 0;
        }
    }
    return count;
}

} // namespace charttest
