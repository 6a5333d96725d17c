#pragma once

// What screen readers get from the window, kept in one place: the accessible interfaces Qt's own
// get wrong for them, and the announcements of results that appear away from the focus.

#include <QString>

class QWidget;

namespace ui {

// Makes Qt's accessibility serve the window's controls through this file's interfaces; to be
// called before any interface is asked for (Qt keeps the first one per object). Idempotent.
void installAccessibility();

// Lets the keyboard reach `widget` for reading only (Tab, not the mouse), told by `description`
// if given: a result that is no control, read by a screen reader with its name and value.
void makeReadable(QWidget* widget, const QString& description = {});

// The object name of a window's announcer (ui/widgets/access/announcer.h), served as a
// notification.
inline constexpr char kAnnouncerName[] = "Annuncio";

} // namespace ui
