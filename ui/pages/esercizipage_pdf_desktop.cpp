// "Salva PDF..." on the desktop: the program's own chooser asks where, an existing file is
// replaced only when the user says so, and the file is written whole under the name chosen, byte
// for byte (tax::writeWholeFile), or a notice names the path and says why in Italian.

#include "tax/textfile.h"
#include "tax/visible.h"
#include "ui/pages/esercizipage.h"
#include "ui/platform/programfolder.h"
#include "ui/print/errorwords.h"
#include "ui/print/pagedtext.h"
#include "ui/print/reportprinter.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/boxes/messagebox.h"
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
    const auto refused = [&where](const QString& why) {
        MessageBox::show(QStringLiteral("Il PDF non si può salvare in ") + where +
                             QStringLiteral(": ") + why,
                         where);
    };
    try {
        const QByteArray bytes = print::pdfBytes(documents, pdfTitle());
        tax::writeWholeFile(file, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    } catch (const tax::FileError& e) {
        refused(fromUtf8(e.cause()) + QLatin1Char('.'));
        return;
    } catch (const print::Error& e) {
        refused(print::italianText(e));
        return;
    }
    lastSaved_ = file.parent_path();
    // The chooser gave the focus back to the button: the saving is told there.
    announce(this, QStringLiteral("PDF salvato: ") + fromUtf8(tax::visibleName(file.filename())));
}

} // namespace ui
