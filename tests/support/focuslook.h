#pragma once

// Whether a focus indicator shows: how a control looks, and how many of its pixels a change
// (the ring coming or going) altered by a contrast a reader can see.

#include <QImage>
#include <QLineEdit>
#include <QTabBar>
#include <QWidget>
#include <algorithm>
#include <cmath>

// WCAG's contrast ratio of two colours, 1 to 21.
inline double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double s = v / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// How a control looks, in device pixels: a tab bar by its current tab.
inline QImage lookOf(QWidget* control)
{
    if (auto* bar = qobject_cast<QTabBar*>(control))
        return bar->grab(bar->tabRect(bar->currentIndex())).toImage();
    if (auto* box = qobject_cast<QLineEdit*>(control))
        box->deselect(); // Tab selects a box's text; the ring must show without that
    return control->grab().toImage();
}

// The pixels that changed by a contrast of 3:1 or more.
inline int changedPixels(const QImage& before, const QImage& after)
{
    if (before.size() != after.size())
        return 0;
    int changed = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            changed += contrast(before.pixel(x, y), after.pixel(x, y)) >= 3.0;
    return changed;
}
