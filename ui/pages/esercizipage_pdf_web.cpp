// "Salva PDF..." in the browser: the same PDF made in memory and handed to the browser as a
// download under the suggested name. The program's own chooser would show only the page's
// virtual folder, from which nothing reaches the user.

#include "ui/pages/esercizipage.h"
#include "ui/print/pagedtext.h"

#include <QFileDialog>

namespace ui {

void EserciziPage::savePdf(const QList<const print::PagedLayout*>& documents)
{
    QFileDialog::saveFileContent(print::pdfBytes(documents, pdfTitle()), pdfName());
}

} // namespace ui
