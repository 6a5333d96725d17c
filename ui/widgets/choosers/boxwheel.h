#pragma once

// The teacher's choices stay put while the page scrolls: on a page given to
// wheelScrollsPastBoxes(), a turn of the mouse wheel over a number box (QAbstractSpinBox) or a
// drop-down (QComboBox) that does not have the keyboard focus goes on to what holds it (the
// window's scroll area scrolls) and changes nothing; once the box has the focus (a click, Tab)
// the wheel steps it as usual. The wheel itself no longer gives such a box the focus. Ctrl with
// the wheel stays the zoom's (ui/widgets/zoom/zoom.h). Boxes added to the page later follow the
// rule too, from their first show.

class QWidget;

namespace ui {

void wheelScrollsPastBoxes(QWidget* page);

} // namespace ui
