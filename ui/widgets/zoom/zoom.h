#pragma once

// The zoom of a window's whole content, for a class reading from the back of the room: Ctrl++,
// Ctrl+=, Ctrl+- and Ctrl+0, and Ctrl with the mouse wheel, from 100 % to 300 % in steps of 25 %,
// over the scale the system gives; for the running session only. Every control keeps its place
// and size at 100 % and its font, and takes them multiplied by the zoom: the controls lay
// themselves out and paint at the new size, so text and drawings stay sharp. The window grows
// with the zoom up to its screen's available area, then scrolls (ScreenFit). The zoom shows for
// a second in a notice in the window's style, which screen readers are told about.
//
// A page built while the window is zoomed gets the zoom when its controls are first polished.
// A page that places a control itself (from its own width, say) reads zoomOf() and marks the
// control with placesItself(); its font is still zoomed.

#include <QFont>
#include <QList>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <unordered_map>

class QLabel;

namespace ui {

class ScreenFit;

// The zoom of the window that holds `widget`, 1.0 (100 %) to 3.0 (300 %).
double zoomOf(const QWidget* widget);

// `control`'s place and size are set by its page, zoom included; the zoom scales its font only.
void placesItself(QWidget* control);

class Zoom : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLeast = 100; // percent
    static constexpr int kMost = 300;
    static constexpr int kStep = 25;
    static constexpr int kNoticeMs = 1000;

    // Zooms the content `fit` scrolls; owned by its window.
    explicit Zoom(ScreenFit& fit);
    ~Zoom() override;

    int percent() const { return percent_; }
    // Clamped to kLeast..kMost; shows the notice even when the zoom stays (at an end).
    void setPercent(int percent);
    void zoomIn() { setPercent(percent_ + kStep); }
    void zoomOut() { setPercent(percent_ - kStep); }

    // The notice "Zoom 150 %", shown for kNoticeMs after each change.
    QLabel* notice() const { return notice_; }

Q_SIGNALS:
    void changed(int percent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A control as it was designed, at 100 %, and what the zoom last gave it.
    struct Design
    {
        bool placed = false; // its place is the zoom's to set
        QRectF place;
        QRect given;
        bool ownFont = false; // a font of its own; the others inherit theirs
        QFont font;
        double fontSize = 0.0; // pixels, or points for a font sized in points
        double givenFontSize = 0.0;
        QSize least{0, 0}; // its own size limits at 100 %, if any
        QSize most{QWIDGETSIZE_MAX, QWIDGETSIZE_MAX};
        // A label's size hint at each zoom it was placed at (percent): its text shaped at the
        // new font costs more than the rest of its placing.
        struct Hint
        {
            QString text;
            QFont font;
            QSize size;
        };
        std::unordered_map<int, Hint> hints;
    };

    Design& designOf(QWidget* widget, double current);
    void scale(QWidget* widget, Design& design, double zoom);
    QSize hintOf(QLabel* label, Design& design) const;
    void keepFonts(const QList<QWidget*>& widgets, int percent);
    void apply(int before);
    void showNotice();
    bool wheel(QWidget* target, QEvent* event);
    // A control first seen in the content while zoomed gets the zoom.
    void zoomNewcomer(QWidget* widget);

    ScreenFit& fit_;
    QWidget* window_ = nullptr;
    QSize designSize_;
    int percent_ = kLeast;
    int wheelAngle_ = 0; // eighths of a degree turned towards the next step
    std::unordered_map<QWidget*, Design> designs_; // node-based: references stay valid
    // The fonts of every zoom left, percent -> fonts: Qt drops a font's engine and glyphs once no
    // font uses it, and loading them again (fontconfig, FreeType) is a good part of a step back.
    std::unordered_map<int, QList<QFont>> keptFonts_;
    QLabel* notice_ = nullptr;
    QTimer hide_;
};

} // namespace ui
