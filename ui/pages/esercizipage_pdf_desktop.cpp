// "Salva PDF..." on the desktop: the program's own chooser asks where, an existing file is
// replaced only when the user says so, and a failure names the path.

#include "tax/visible.h"
#include "ui/pages/esercizipage.h"
#include "ui/platform/programfolder.h"
#include "ui/print/pagedtext.h"
#include "ui/print/reportprinter.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/messagebox.h"
#include "ui/widgets/utf8.h"

namespace ui {

void EserciziPage::savePdf(const QList<const print::PagedLayout*>& documents)
{
    const std::filesystem::path file = savePicker_(this);
    if (file.empty())
        return;
    const QString where = shownPath(file);
    std::error_code ec;
    if (std::filesystem::exists(file, ec) && !overwrite_(this, where))
        return;
    try {
        print::savePdf(documents, QString::fromStdString(file.string()), pdfTitle());
    } catch (const print::Error& e) {
        MessageBox::show(QStringLiteral("Il PDF non si può salvare in ") + where +
                             QStringLiteral(": ") + QString::fromUtf8(e.what()),
                         where);
        return;
    }
    lastSaved_ = file.parent_path();
    // The chooser gave the focus back to the button: the saving is told there.
    announce(this, QStringLiteral("PDF salvato: ") + fromUtf8(tax::visibleName(file.filename())));
}

} // namespace ui
