#pragma once

// What a system needs of its own once the toolkit has started, before the window is built.
// On the desktop nothing; in the browser (systemstart_web.cpp) the embedded fonts, the mirror
// of the window in the page (pagemirror.h), and the config.ini that the page found beside it,
// which replaces the preloaded one.

namespace ui {

void systemStarted();

} // namespace ui
