#pragma once

// A focus indicator that shows on every background: a solid ring, 2 pixels at 96 dpi (so it
// scales with the screen), in the focused control's own text colour, drawn inside the control
// on top of what the style paints. Like the platform's focus cues it shows once the keyboard
// has been used in the window (Tab, or any key in a control), not after mouse clicks alone.

#include <QObject>
#include <QPointer>

class QWidget;

namespace ui {

class FocusRing : public QObject
{
    Q_OBJECT
public:
    // Follows the focus inside `window`; owned by it.
    explicit FocusRing(QWidget* window);

    static constexpr int kWidth = 2; // pixels at 96 dpi and 100 %, times the window's zoom

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow(QWidget* now);
    void paintRing(QWidget* target) const;

    QWidget* window_ = nullptr;
    QPointer<QWidget> focused_; // the control that has the focus
    QPointer<QWidget> target_;  // where its ring is painted (a scroll area's viewport)
    bool painting_ = false;     // the target is painting itself, ring not yet
};

} // namespace ui
