#pragma once

// Text boxes on the pages behind the first, in a font of their own (the income box's 24 px, the
// report's 16 px). Qt lays a box's text out in a new font at once, and the first text in a font
// of a new size loads it: a match through fontconfig, about 2.5 million instructions, a twentieth
// of what the window adds to a bare Qt window's start-up. Such a box keeps its font from the
// start (font() tells it, the zoom scales it) but lays its text out in it only when it first
// shows. Until then its text is laid out in the font it had before (hidden, it has no width to
// wrap in, so its lines are the same).

class QWidget;

namespace ui {

// A QLineEdit or QPlainTextEdit; called before the box is given its font.
void layOutFontWhenShown(QWidget* box);

} // namespace ui
