#pragma once

// "Stampa scheda", "Stampa soluzioni" and PASSO PASSO's "Stampa" open the system's print dialog
// (printer, copies, pages) and print what it chose through a ReportPrinter, with its time limit
// and errors; a cancelled dialog prints nothing. The report's STAMPA prints on the default printer
// without one (ReportPrinter::print). In the browser the browser's print dialog is the dialog:
// the job goes to it at once (printdialog_web.cpp).

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace print {

class PagedLayout;
class ReportPrinter;

// How the buttons that print through the dialog describe it to screen readers: "con la finestra
// di stampa, ..." on the desktop, the browser's print dialog in the browser.
QString dialogDestination();

// What a print dialog offered: the printer it showed chosen, and the pages, 1 to pageCount.
struct OfferedDialog
{
    QString printer; // empty when the system has none
    int pageCount = 0;
};

// While one exists no print dialog opens, so that tests never wait on one: each is recorded and
// answered by `answer` on the dialog's printer, choices and all; the default answer prints as
// offered.
class DialogLog
{
public:
    using Answer = std::function<bool(QPrinter& printer)>;
    DialogLog();
    ~DialogLog();
    DialogLog(const DialogLog&) = delete;
    DialogLog& operator=(const DialogLog&) = delete;

    static DialogLog* active();
    void setAnswer(Answer answer) { answer_ = std::move(answer); }
    const std::vector<OfferedDialog>& dialogs() const { return dialogs_; }
    // Records the dialog and answers it.
    bool answer(QPrinter& printer, int pageCount);

private:
    Answer answer_;
    std::vector<OfferedDialog> dialogs_;
};

class DialogPrinter
{
public:
    explicit DialogPrinter(ReportPrinter& printer) : printer_(printer) {}

    // Documents one after the other as one job, the dialog's pages counted across them. Each
    // returns what a screen reader is told where the focus stays once the job is handed over
    // ("Stampa inviata a ..."), or nothing when the dialog was cancelled.
    using Documents = QList<std::shared_ptr<const PagedLayout>>;
    std::optional<QString> printDocuments(QWidget* parent, const Documents& documents);
    // Rows as STAMPA draws them, on one page.
    std::optional<QString> printRows(QWidget* parent, const QStringList& rows);

private:
    ReportPrinter& printer_;
    [[maybe_unused]] QString lastChosen_; // desktop: the printer chosen last, offered next
};

} // namespace print
