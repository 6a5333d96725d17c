#pragma once

// Prints the summary report's lines on the system's default printer: one job, one page.

#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>

class QPlainTextEdit;

namespace print {

// A failure of the printing layer, carrying the layer's own message.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The longest a press waits for the print system before it reports the job as failed.
inline constexpr std::chrono::milliseconds kTimeLimit{10000};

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

    // For tests of a print system that does not answer; kTimeLimit unless set.
    void setTimeLimit(std::chrono::milliseconds limit);

    // Called after each drawn row, with its index, while the page is open, on the job's thread;
    // for tests of what happens to a job interrupted there.
    void setRowDrawnHook(std::function<void(int row)> hook);

private:
    struct State;
    std::shared_ptr<State> state_; // shared with the job in flight
};

} // namespace print
