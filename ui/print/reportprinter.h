#pragma once

// Prints on the system's default printer: the summary report's lines, one job, one page; or any
// document's pages through the same job, with the same time limit and errors. In the browser
// both go to the browser's print dialog instead (reportprinter_web.cpp).

#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

class QPagedPaintDevice;
class QPainter;
class QPlainTextEdit;
class QPrinter;

namespace print {

// A failure of the printing layer, carrying the layer's own message (what "STAMPA" shows) and,
// where it is known, its cause (what the added pages tell in Italian: errorwords.h).
class Error : public std::runtime_error
{
public:
    enum class Cause
    {
        Other,
        NoDefaultPrinter, // "There is no default printer currently selected"
        NotValid,         // "Printer selected is not valid"
        NotPrinting,      // "Printer is not currently printing": the printer refused the job
        InProgress,       // "Printing in progress"
        NotStarted,       // the job's thread could not be started
        NewPage,          // the device refused a new page
        SpoolMissing,     // the job's folder is not there
        SpoolDenied,      // the job's folder may not be written
        SpoolReadOnly,    // the job's folder is on a read-only disk
        SpoolFull         // the job's folder has no room for a page
    };

    explicit Error(const std::string& message, Cause cause = Cause::Other, std::string folder = {})
        : std::runtime_error(message), cause_(cause), folder_(std::move(folder))
    {
    }
    Cause cause() const { return cause_; }
    // The job's folder, for the causes about it.
    const std::string& folder() const { return folder_; }

private:
    Cause cause_;
    std::string folder_;
};

// The longest a press waits for the print system before it reports the job as failed.
inline constexpr std::chrono::milliseconds kTimeLimit{10000};

// Where a print goes, as the buttons that print describe it to screen readers: the default
// printer, or in the browser its print dialog.
QString destination();

// The rows of a memo as it shows them: each line, split where the memo wraps it on screen.
QStringList memoRows(const QPlainTextEdit& memo);

class ReportPrinter
{
public:
    ReportPrinter();
    ~ReportPrinter();
    ReportPrinter(const ReportPrinter&) = delete;
    ReportPrinter& operator=(const ReportPrinter&) = delete;

    // Throws print::Error with the printing layer's message ("There is no default printer currently
    // selected", "Printer selected is not valid", "Printer is not currently printing",
    // "Printing in progress", "Cannot write the print job to ..."). The printer is chosen at the
    // first job and kept. Returns or throws within the time limit, the window repainting
    // meanwhile; a job still waiting then is reported by its stage.
    void print(const QStringList& lines);

    // The same job for any document: `painting` runs on the job's thread with the painter open
    // on the printer's first page, and calls the device's newPage() between pages. Throws as
    // print() does, and whatever `painting` throws once the pages drawn so far are sent.
    using Painting = std::function<void(QPainter& painter, QPagedPaintDevice& device)>;
    void printPages(Painting painting);

    // Desktop only: the same jobs on the printer a print dialog has set up (its printer and
    // copies, or a PDF file), in place of the default printer; the browser's dialog sets up its
    // own. A printer left without one throws as print() does without a default printer.
    void printOn(std::shared_ptr<QPrinter> printer, const QStringList& lines);
    void printPagesOn(std::shared_ptr<QPrinter> printer, Painting painting);
    // What a job handed over tells a screen reader, where the focus stays: "Stampa inviata a "
    // and the printer it went to (in the browser, that its print dialog has the pages).
    QString sentNotice() const;

    // For tests of a print system that does not answer; kTimeLimit unless set.
    void setTimeLimit(std::chrono::milliseconds limit);

    // Called after each drawn row, with its index, while the page is open, on the job's thread;
    // for tests of what happens to a job interrupted there.
    void setRowDrawnHook(std::function<void(int row)> hook);

private:
    void start(Painting painting, std::shared_ptr<QPrinter> chosen); // desktop
    struct State;
    std::shared_ptr<State> state_; // shared with the job in flight
};

} // namespace print
