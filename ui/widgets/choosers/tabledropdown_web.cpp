// The drop-down's last entry in the browser: "Carica file...", a file of the user's own through
// the browser's file picker. Its bytes are read in the page and sent nowhere. The program's own
// chooser would show only the program's virtual folder, whose tables the list holds already.

#include "tax/textfile.h"
#include "ui/platform/filepicker.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/choosers/tabledropdown.h"

#include <QPointer>

namespace ui {

const QString TableDropDown::kOther = QStringLiteral("Carica file...");

void TableDropDown::chooseOther()
{
    setCurrentIndex(last_); // until a file is read
    // The picker answers later, from the browser's own event, or never when it is cancelled; the
    // drop-down may have gone by then (its page closed). A file over the reader's cap is handed
    // over cut just past it, and refused as on the desktop, without the page reading it all.
    QPointer<TableDropDown> self(this);
    pickFile(QStringLiteral(".ini"), tax::kMaxTextFileBytes,
             [self](const QString& name, const QByteArray& bytes) {
                 if (self && !name.isEmpty())
                     runHandler([&] { self->loadContent(name, bytes); });
             });
}

} // namespace ui
