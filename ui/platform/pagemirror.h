#pragma once

// The window's accessibility tree mirrored into the page (pagemirror_web.cpp), where Qt 6.4 for
// WebAssembly gives screen readers only a canvas. Every visible window's accessible objects go
// to the page's window.veldranoPage (packaging/web/page.js) as a tree of roles, names, values,
// states and places, sent again shortly after any of them changes; the focus is sent at once,
// and a notification shown (the announcer's results) is spoken in the page's live region. The
// page builds from it the elements a screen reader reads, a text box as a real input (the
// on-screen keyboard's and the input method's), and finds touch targets in it.

namespace ui {

// Makes Qt's accessibility serve the mirror from the window's first paint on; to be called
// before the window is built.
void startPageMirror();

} // namespace ui
