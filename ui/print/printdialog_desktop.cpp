// The system's print dialog before the job: it opens on the printer chosen last (the default
// printer at first), on that printer's paper, offering every page; the job then prints the pages
// chosen, and the copies where the print system makes none itself.

#include "ui/print/pagedtext.h"
#include "ui/print/printdialog.h"
#include "ui/print/reportprinter.h"

#include <QFileInfo>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace print {

namespace {

// The printer the dialog chose, or the file it prints into.
QString sentTo(const QPrinter& printer)
{
    return QStringLiteral("Stampa inviata a ") +
           (printer.outputFormat() == QPrinter::NativeFormat
                ? printer.printerName()
                : QFileInfo(printer.outputFileName()).fileName());
}

} // namespace

QString dialogDestination()
{
    return QStringLiteral("con la finestra di stampa, che sceglie stampante, copie e pagine");
}

namespace {

std::shared_ptr<QPrinter> offered(const QString& lastChosen)
{
    QPrinterInfo info =
        lastChosen.isEmpty() ? QPrinterInfo() : QPrinterInfo::printerInfo(lastChosen);
    if (info.isNull())
        info = QPrinterInfo::defaultPrinter();
    auto printer = std::make_shared<QPrinter>(info, QPrinter::HighResolution);
    printer->setDocName(QString());
    if (const QPageSize paper = info.defaultPageSize(); paper.isValid())
        printer->setPageSize(paper);
    return printer;
}

bool ask(QPrinter& printer, int pageCount, QWidget* parent)
{
    if (DialogLog* log = DialogLog::active())
        return log->answer(printer, pageCount);
    QPrintDialog dialog(&printer, parent);
    dialog.setMinMax(1, pageCount);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, pageCount > 1);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

std::optional<QString> DialogPrinter::printDocuments(QWidget* parent, const Documents& documents)
{
    QList<const PagedLayout*> pages;
    for (const auto& document : documents)
        pages << document.get();
    const std::shared_ptr<QPrinter> printer = offered(lastChosen_);
    if (!ask(*printer, pageCount(pages), parent))
        return std::nullopt;
    if (printer->outputFormat() == QPrinter::NativeFormat)
        lastChosen_ = printer->printerName();
    const int copies = printer->supportsMultipleCopies() ? 1 : printer->copyCount();
    printer_.printPagesOn(printer, [documents, pages, wanted = printer->pageRanges(),
                                    copies](QPainter& painter, QPagedPaintDevice& device) {
        paintPages(painter, device, pages, wanted, copies);
    });
    return sentTo(*printer);
}

std::optional<QString> DialogPrinter::printRows(QWidget* parent, const QStringList& rows)
{
    const std::shared_ptr<QPrinter> printer = offered(lastChosen_);
    if (!ask(*printer, 1, parent))
        return std::nullopt;
    if (printer->outputFormat() == QPrinter::NativeFormat)
        lastChosen_ = printer->printerName();
    printer_.printOn(printer, rows);
    return sentTo(*printer);
}

} // namespace print
