#pragma once

// Results that appear away from the focus, told to a screen reader without moving the focus.
// Qt 6.4 has no announcement call; what Orca speaks by itself is a notification that shows, so
// each announcement is a hidden notification of the window, named by the text and shown again.

#include <QString>

class QWidget;

namespace ui {

// Speaks `text` now, once, in the window of `from`; a pending announcement is dropped.
void announce(QWidget* from, const QString& text);

// Speaks `text` once the user has paused for kAnnouncePause: while a box is typed in key by key,
// each call puts off the one before, and only the last text is spoken.
inline constexpr int kAnnouncePauseMs = 1000;
void announceAfterPause(QWidget* from, const QString& text);

// Speaks a pending announcement now (Enter in the box typed in).
void announcePendingNow(QWidget* from);

// Drops a pending announcement (a run that failed has nothing to tell but its box).
void cancelAnnouncement(QWidget* from);

} // namespace ui
