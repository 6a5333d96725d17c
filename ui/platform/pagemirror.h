#pragma once

// The window's accessibility tree mirrored into the page (pagemirror_web.cpp), where Qt 6.4 for
// WebAssembly gives screen readers only a canvas. Every visible window's accessible objects go
// to the page's window.veldranoPage (packaging/web/page.js) as a tree of roles, names, values,
// states and places, sent again shortly after any of them changes; the focus is sent at once,
// and a notification shown (the announcer's results) is spoken in the page's live region. The
// page builds from it the elements a screen reader reads, a text box as a real input (the
// on-screen keyboard's and the input method's), and finds touch targets in it.

class QAccessibleInterface;
class QString;

namespace ui {

// The name a screen reader says for an accessible object: the texts of what labels it (a box's
// caption beside it, what a bare result is) in place of its own name, and before a text's own
// words, runs of spaces as one; its own name where nothing labels it. The page names its
// element so.
QString spokenName(QAccessibleInterface* iface);

// Makes Qt's accessibility serve the mirror from the window's first paint on; to be called
// before the window is built.
void startPageMirror();

} // namespace ui
