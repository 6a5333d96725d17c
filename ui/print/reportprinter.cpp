#include "ui/print/reportprinter.h"

#include <QAbstractTextDocumentLayout>
#include <QFont>
#include <QFontMetrics>
#include <QLibrary>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <exception>

namespace print {

namespace {

// Device units of the printer (its dots), from the printable area's top-left corner.
constexpr int kLeft = 10;
constexpr int kFirstTop = 10;
constexpr int kGap = 5;

// CUPS's last status on this thread. libcups is looked up only here, where Qt's print plugin has
// loaded it already, so the program does not pay for loading it at start-up. Qt prints through
// CUPS only on Unix other than macOS; elsewhere no library is looked up by that bare name (on
// Windows the search path could hand over any "cups.dll").
bool lastCupsStatusOk()
{
#if !defined(Q_OS_UNIX) || defined(Q_OS_DARWIN)
    return true;
#else
    using LastError = int (*)();
    static const auto lastError =
        reinterpret_cast<LastError>(QLibrary::resolve(QStringLiteral("cups"), 2, "cupsLastError"));
    constexpr int kLastSuccess = 0x0007; // successful-ok-events-complete, the last of the ok codes
    return lastError == nullptr || lastError() <= kLastSuccess;
#endif
}

constexpr const char* kNoDefaultPrinter = "There is no default printer currently selected";
constexpr const char* kNotValid = "Printer selected is not valid";
constexpr const char* kNotPrinting = "Printer is not currently printing";
constexpr const char* kInProgress = "Printing in progress";

// Sets the flag for the guard's lifetime.
class BusyFlag
{
public:
    explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
    ~BusyFlag() { flag_ = false; }
    BusyFlag(const BusyFlag&) = delete;
    BusyFlag& operator=(const BusyFlag&) = delete;

private:
    bool& flag_;
};

// One open page of one job. Ending it hands the job to the printer's queue; the destructor ends
// a page left open, so a started page is always sent.
class Job
{
public:
    explicit Job(QPrinter& printer)
    {
        if (!painter_.begin(&printer))
            throw Error(kNotValid);
    }
    ~Job()
    {
        if (painter_.isActive())
            painter_.end();
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    QPainter& painter() { return painter_; }

    // False when the queue refused the job. Qt submits it inside end() and drops CUPS's answer,
    // which stays readable as this thread's last CUPS status.
    bool send()
    {
        painter_.end();
        return lastCupsStatusOk();
    }

private:
    QPainter painter_;
};

} // namespace

QStringList memoRows(const QPlainTextEdit& memo)
{
    QStringList rows;
    const QTextDocument* document = memo.document();
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.isEmpty() && !block.next().isValid())
            break;                        // the empty row after the last line break
        layout->blockBoundingRect(block); // lays out a block the memo has not shown yet
        const QTextLayout* lines = block.layout();
        if (lines->lineCount() == 0) {
            rows << text;
            continue;
        }
        for (int i = 0; i < lines->lineCount(); ++i) {
            const QTextLine line = lines->lineAt(i);
            QString row = text.mid(line.textStart(), line.textLength());
            if (row.endsWith(QChar::LineSeparator))
                row.chop(1); // a soft line break ends the row but is not printed
            rows << row;
        }
    }
    return rows;
}

struct ReportPrinter::State
{
    std::unique_ptr<QPrinter> printer; // the default printer at the run's first job
    bool printing = false;
    std::function<void(int)> rowDrawn;
};

ReportPrinter::ReportPrinter() : state_(std::make_unique<State>()) {}

ReportPrinter::~ReportPrinter() = default;

void ReportPrinter::setRowDrawnHook(std::function<void(int row)> hook)
{
    state_->rowDrawn = std::move(hook);
}

void ReportPrinter::print(const QStringList& lines)
{
    if (state_->printing)
        throw Error(kInProgress);
    const BusyFlag busy(state_->printing);

    if (!state_->printer) {
        const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
        if (chosen.isNull())
            throw Error(kNoDefaultPrinter);
        state_->printer = std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
        state_->printer->setDocName(QString());
        // QPrinter starts from its own paper size; the printer's default is the one that applies.
        if (const QPageSize paper = chosen.defaultPageSize(); paper.isValid())
            state_->printer->setPageSize(paper);
    }
    QPrinter& printer = *state_->printer;
    // The kept printer may have been removed from the system since.
    if (!printer.isValid() || QPrinterInfo::printerInfo(printer.printerName()).isNull())
        throw Error(kNotValid);

    Job job(printer);
    std::exception_ptr drawError;
    try {
        QPainter& painter = job.painter();
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10);
        painter.setFont(font);
        const QFontMetrics metrics = painter.fontMetrics();
        // A row whose top is past the paper's bottom edge cannot appear on it; stopping there
        // also keeps y in range for any number of rows.
        const QPageLayout page = printer.pageLayout();
        const int bottom = page.fullRectPixels(printer.resolution()).height() -
                           page.paintRectPixels(printer.resolution()).top();
        const qsizetype count = lines.size();
        int y = kFirstTop;
        for (qsizetype i = 0; i < count && y < bottom; ++i) {
            // (x, y) is the top-left corner of the row's character cells.
            painter.drawText(QPoint(kLeft, y + metrics.ascent()), lines.at(i));
            y += metrics.height() + kGap;
            if (state_->rowDrawn)
                state_->rowDrawn(static_cast<int>(i));
        }
    } catch (...) {
        drawError = std::current_exception();
    }
    // The page goes out with what was drawn; a refusal replaces an earlier error.
    if (!job.send())
        throw Error(kNotPrinting);
    if (drawError)
        std::rethrow_exception(drawError);
}

} // namespace print
