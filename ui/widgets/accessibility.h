#pragma once

// What screen readers get from the window, kept in one place: the accessible interfaces Qt's own
// get wrong for them, and the announcements of results that appear away from the focus.

namespace ui {

// Makes Qt's accessibility serve the window's controls through this file's interfaces; to be
// called before any interface is asked for (Qt keeps the first one per object). Idempotent.
void installAccessibility();

// The object name of a window's announcer (ui/widgets/announcer.h), served as a notification.
inline constexpr char kAnnouncerName[] = "Annuncio";

} // namespace ui
