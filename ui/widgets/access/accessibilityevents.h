#pragma once

// What Qt tells screen readers as the window changes, mended where Orca then reads amiss: the tab
// bar's focus, widgets shown again, and the selection a box takes and drops with the focus.

#include <QAccessible>

class QObject;

namespace ui {

// While it lives, `object`'s events of type `event` are not told to screen readers. A text set
// into a box that then takes the focus moves its caret first: told, Orca takes the caret's move
// for the focus, moved silently, and says nothing of the box.
class Untold
{
public:
    Untold(QObject* object, QAccessible::Event event);
    ~Untold();
    Untold(const Untold&) = delete;
    Untold& operator=(const Untold&) = delete;

private:
    int id_ = 0;
};

// Installed once, on the application, by installAccessibility(). Idempotent.
void installReaderEvents();

} // namespace ui
