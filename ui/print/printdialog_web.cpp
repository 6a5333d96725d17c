// In the browser its own print dialog chooses printer, copies and pages: the job goes to it at
// once, every page of it.

#include "ui/print/pagedtext.h"
#include "ui/print/printdialog.h"
#include "ui/print/reportprinter.h"

namespace print {

QString dialogDestination()
{
    return destination();
}

std::optional<QString> DialogPrinter::printDocuments(QWidget* /*parent*/,
                                                     const Documents& documents)
{
    printer_.printPages([documents](QPainter& painter, QPagedPaintDevice& device) {
        QList<const PagedLayout*> pages;
        for (const auto& document : documents)
            pages << document.get();
        paintPages(painter, device, pages);
    });
    return printer_.sentNotice();
}

std::optional<QString> DialogPrinter::printRows(QWidget* /*parent*/, const QStringList& rows)
{
    printer_.print(rows);
    return printer_.sentNotice();
}

} // namespace print
