#pragma once

// What screen readers get from the window, kept in one place: the accessible interfaces Qt's own
// get wrong for them, and the announcements of results that appear away from the focus.

#include <QString>
#include <optional>

class QWidget;

namespace ui {

// Makes Qt's accessibility serve the window's controls through this file's interfaces; to be
// called before any interface is asked for (Qt keeps the first one per object). Idempotent.
void installAccessibility();

// Lets the keyboard reach `widget` for reading only (Tab, not the mouse), told by `description`
// if given: a result that is no control, read by a screen reader with its name and value. A
// label given `what` it shows is read as a result (ui/widgets/access/accessibleresult.h).
void makeReadable(QWidget* widget, const QString& description = {}, const QString& what = {});

// Keeps `widget` from screen readers, for a text they read elsewhere (PASSO PASSO's step lines,
// read in their table): its interface tells it is not visible, so neither flat review nor the
// labels said on entering a page include it.
void hideFromReaders(QWidget* widget);

// Whether an assistive technology reads the program now (on Linux: a screen reader on the
// accessibility bus); asked afresh each time, as one may start or stop while the program runs.
bool screenReaderActive();
// What screenReaderActive() answers instead of asking Qt, for tests on a platform without
// readers; none to ask Qt again.
void assumeScreenReader(std::optional<bool> reading);

// The object name of a window's announcer (ui/widgets/access/announcer.h), served as a
// notification.
inline constexpr char kAnnouncerName[] = "Annuncio";

} // namespace ui
