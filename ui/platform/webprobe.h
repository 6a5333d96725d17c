#pragma once

// The browser check's view of the window (webprobe.cpp), started only when the page asks for
// it (index.html?probe), so that nothing is spent on it otherwise.

namespace ui {

void startWebProbe();

} // namespace ui
