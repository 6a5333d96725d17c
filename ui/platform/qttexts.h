#pragma once

// Qt's own texts in Italian, as every other text of the window whatever the system's language:
// the context menus of the edit boxes ("Annulla", "Seleziona tutto"), the buttons Qt gives its
// boxes and dialogs, the names of the actions screen readers announce. They come from Qt's
// catalogue qtbase_it.qm; where it is missing or unreadable, Qt's English texts stay, as no
// fault of the program.

#include <QString>

class QTranslator;

namespace ui {

// The folder holding the catalogue: "translations" beside the executable where the program
// ships its own Qt (Windows, the browser), Qt's own translations folder elsewhere.
QString qtTranslationsFolder();

// Loads qtbase_it.qm from `folder` and installs it on the application, which then owns it.
// Returns it, or nullptr (and nothing installed) where the folder holds no readable catalogue.
// Needs the application object.
QTranslator* installQtTranslation(const QString& folder = qtTranslationsFolder());

} // namespace ui
