#include "ui/print/reportprinter.h"

#include <QCursor>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLibrary>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
#include <sys/statvfs.h>
#include <unistd.h>
#endif

namespace print {

QString destination()
{
    return QStringLiteral("sulla stampante predefinita");
}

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

// What a job in flight waits for: the default printer, the kept printer's check, the page.
enum class Stage
{
    Lookup,
    Check,
    Page
};

Error noDefaultPrinter()
{
    return Error(kNoDefaultPrinter, Error::Cause::NoDefaultPrinter);
}
Error notValid()
{
    return Error(kNotValid, Error::Cause::NotValid);
}
Error notPrinting()
{
    return Error(kNotPrinting, Error::Cause::NotPrinting);
}

// How a job that does not end in time is reported: by what it was waiting for.
Error errorOf(Stage stage)
{
    switch (stage) {
    case Stage::Lookup:
        return noDefaultPrinter();
    case Stage::Check:
        return notValid();
    case Stage::Page:
        break;
    }
    return notPrinting();
}

// Qt's CUPS engine first writes the job to a file in $TMPDIR, or /tmp, as CUPS does. When that
// folder cannot be written to, or has no room for a page (a full disk), that is what the user
// needs to know, whatever the printing layer reports; none otherwise.
std::optional<Error> spoolFailure()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)
    // A one-page job with its font is some tens of KiB.
    constexpr unsigned long long kRoomForAPage = 256u << 10;
    const char* tmpdir = std::getenv("TMPDIR");
    const std::string folder = tmpdir != nullptr ? tmpdir : "/tmp";
    const auto failure = [&folder](int error) {
        const Error::Cause cause = error == ENOENT || error == ENOTDIR ? Error::Cause::SpoolMissing
                                   : error == EACCES || error == EPERM ? Error::Cause::SpoolDenied
                                   : error == EROFS                    ? Error::Cause::SpoolReadOnly
                                   : error == ENOSPC                   ? Error::Cause::SpoolFull
                                                                       : Error::Cause::Other;
        return Error("Cannot write the print job to \"" + folder + "\". " +
                         std::generic_category().message(error),
                     cause, folder);
    };
    if (::access(folder.c_str(), W_OK) != 0)
        return failure(errno);
    struct statvfs room = {};
    if (::statvfs(folder.c_str(), &room) == 0 &&
        (static_cast<unsigned long long>(room.f_bavail) * room.f_frsize < kRoomForAPage ||
         room.f_favail == 0))
        return failure(ENOSPC);
#endif
    return std::nullopt;
}

// Why a page cannot be opened on a printer that exists.
Error whyNotOpened()
{
    return spoolFailure().value_or(notValid());
}

// Why a page drawn was not taken.
Error whyNotSent()
{
    return spoolFailure().value_or(notPrinting());
}

// One open page of one job. Ending it hands the job to the printer's queue; the destructor ends
// a page left open, so a started page is always sent.
class Job
{
public:
    explicit Job(QPrinter& printer)
    {
        if (!painter_.begin(&printer))
            throw whyNotOpened();
    }
    ~Job()
    {
        if (painter_.isActive())
            painter_.end();
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;

    QPainter& painter() { return painter_; }

    // False when the job was not taken: the engine could not end the document (on Windows,
    // EndDoc failing) or the queue refused it. Qt submits a CUPS job inside end() and drops
    // CUPS's answer, which stays readable as this thread's last CUPS status.
    bool send()
    {
        const bool ended = painter_.end();
        return lastCupsStatusOk() && ended;
    }

private:
    QPainter painter_;
};

} // namespace

struct ReportPrinter::State
{
    std::mutex mutex;  // guards what follows, up to printer
    bool busy = false; // a job is in flight, perhaps no longer waited for
    Stage stage = Stage::Lookup;
    bool abandoned = false; // its press stopped waiting: it changes nothing more before its page
    std::exception_ptr error;
    QEventLoop* waiting = nullptr; // the press's loop while it waits

    // Touched by the job in flight only.
    std::unique_ptr<QPrinter> printer; // the default printer at the run's first job
    std::function<void(int)> rowDrawn;
    std::chrono::milliseconds timeLimit = kTimeLimit;

    // Moves on to the next stage; false when the press no longer waits, and so nothing more is
    // done before the page.
    bool reach(Stage next)
    {
        const std::lock_guard lock(mutex);
        stage = next;
        return !abandoned;
    }

    void run(const Painting& painting, const std::shared_ptr<QPrinter>& chosen);
    QPrinter* keptPrinter();
    void drawRows(QPainter& painter, const QPrinter& on, const QStringList& lines) const;
};

// The default printer at the run's first job, chosen then and kept; null when the press stopped
// waiting meanwhile.
QPrinter* ReportPrinter::State::keptPrinter()
{
    if (!printer) {
        const QPrinterInfo chosen = QPrinterInfo::defaultPrinter();
        if (chosen.isNull())
            throw noDefaultPrinter();
        if (!reach(Stage::Check))
            return nullptr;
        auto made = std::make_unique<QPrinter>(chosen, QPrinter::HighResolution);
        made->setDocName(QString());
        // QPrinter starts from its own paper size; the printer's default is the one that applies.
        if (const QPageSize paper = chosen.defaultPageSize(); paper.isValid())
            made->setPageSize(paper);
        if (!reach(Stage::Check))
            return nullptr;
        printer = std::move(made);
    }
    return printer.get();
}

// The job of one press, on its own thread: choosing the printer and checking it wait on the print
// system, and so does handing over the page. A printer a dialog chose is checked as the kept one,
// a PDF file it chose not at all.
void ReportPrinter::State::run(const Painting& painting, const std::shared_ptr<QPrinter>& chosen)
{
    QPrinter* target = chosen ? chosen.get() : keptPrinter();
    if (!target)
        return;
    if (target->outputFormat() == QPrinter::PdfFormat) {
        if (target->outputFileName().isEmpty())
            throw noDefaultPrinter();
    } else if (target->printerName().isEmpty()) {
        throw noDefaultPrinter();
    } else if (!target->isValid() || QPrinterInfo::printerInfo(target->printerName()).isNull()) {
        // The kept printer may have been removed from the system since.
        throw notValid();
    }
    if (!reach(Stage::Page))
        return;

    Job job(*target);
    std::exception_ptr drawError;
    try {
        painting(job.painter(), *target);
    } catch (...) {
        drawError = std::current_exception();
    }
    // The page goes out with what was drawn; a refusal replaces an earlier error.
    if (!job.send())
        throw whyNotSent();
    if (drawError)
        std::rethrow_exception(drawError);
}

// The report's rows: Arial 10, in the printer's device units from the printable area's corner.
void ReportPrinter::State::drawRows(QPainter& painter, const QPrinter& on,
                                    const QStringList& lines) const
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    painter.setFont(font);
    const QFontMetrics metrics = painter.fontMetrics();
    // A row whose top is past the paper's bottom edge cannot appear on it; stopping there
    // also keeps y in range for any number of rows.
    const QPageLayout page = on.pageLayout();
    const int bottom =
        page.fullRectPixels(on.resolution()).height() - page.paintRectPixels(on.resolution()).top();
    const qsizetype count = lines.size();
    int y = kFirstTop;
    for (qsizetype i = 0; i < count && y < bottom; ++i) {
        // (x, y) is the top-left corner of the row's character cells.
        painter.drawText(QPoint(kLeft, y + metrics.ascent()), lines.at(i));
        y += metrics.height() + kGap;
        if (rowDrawn)
            rowDrawn(static_cast<int>(i));
    }
}

namespace {

// The wait cursor while the window waits for the print system.
class WaitCursor
{
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

ReportPrinter::ReportPrinter() : state_(std::make_shared<State>()) {}

// A job still in flight keeps the state alive until it ends on its own thread.
ReportPrinter::~ReportPrinter() = default;

void ReportPrinter::setRowDrawnHook(std::function<void(int row)> hook)
{
    state_->rowDrawn = std::move(hook);
}

QString ReportPrinter::sentNotice() const
{
    // The kept printer is the job's to change while one is in flight.
    const std::lock_guard lock(state_->mutex);
    const QString name =
        state_->printer && !state_->busy ? state_->printer->printerName() : QString();
    return QStringLiteral("Stampa inviata a ") + name;
}

void ReportPrinter::setTimeLimit(std::chrono::milliseconds limit)
{
    state_->timeLimit = limit;
}

void ReportPrinter::print(const QStringList& lines)
{
    printPages([state = state_.get(), lines](QPainter& painter, QPagedPaintDevice& device) {
        state->drawRows(painter, static_cast<QPrinter&>(device), lines);
    });
}

void ReportPrinter::printOn(std::shared_ptr<QPrinter> printer, const QStringList& lines)
{
    // Copies the print system does not make are drawn again, each on a sheet of its own.
    const int copies = printer->supportsMultipleCopies() ? 1 : printer->copyCount();
    start(
        [state = state_.get(), lines, copies](QPainter& painter, QPagedPaintDevice& device) {
            for (int copy = 0; copy < copies; ++copy) {
                if (copy > 0 && !device.newPage())
                    throw Error("Cannot start a new page", Error::Cause::NewPage);
                state->drawRows(painter, static_cast<QPrinter&>(device), lines);
            }
        },
        std::move(printer));
}

void ReportPrinter::printPages(Painting painting)
{
    start(std::move(painting), nullptr);
}

void ReportPrinter::printPagesOn(std::shared_ptr<QPrinter> printer, Painting painting)
{
    start(std::move(painting), std::move(printer));
}

// The print system may take minutes to answer, or never (a server that accepts and stays
// silent); Qt's print calls block until it does. So the job runs on a thread of its own while the
// window keeps processing every event but user input (it repaints, and no press can re-enter),
// up to the time limit. A job no longer waited for ends on its own; until then a press gets the
// same answer at once, or "Printing in progress" once the job's page is under way.
void ReportPrinter::start(Painting painting, std::shared_ptr<QPrinter> chosen)
{
    const QDeadlineTimer deadline(state_->timeLimit);
    QEventLoop loop;
    {
        const std::lock_guard lock(state_->mutex);
        if (state_->busy)
            throw state_->abandoned ? errorOf(state_->stage)
                                    : Error(kInProgress, Error::Cause::InProgress);
        state_->busy = true;
        state_->abandoned = false;
        state_->error = nullptr;
        state_->stage = state_->printer || chosen ? Stage::Check : Stage::Lookup;
        state_->waiting = &loop;
    }
    try {
        std::thread([state = state_, painting = std::move(painting), chosen = std::move(chosen)] {
            std::exception_ptr error;
            try {
                state->run(painting, chosen);
            } catch (...) {
                error = std::current_exception();
            }
            const std::lock_guard lock(state->mutex);
            state->busy = false;
            state->error = error;
            if (state->waiting)
                QMetaObject::invokeMethod(state->waiting, &QEventLoop::quit, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error& e) {
        const std::lock_guard lock(state_->mutex);
        state_->busy = false;
        state_->waiting = nullptr;
        throw Error(std::string("Cannot start the print job. ") + e.what(),
                    Error::Cause::NotStarted);
    }

    QTimer::singleShot(
        std::chrono::ceil<std::chrono::milliseconds>(deadline.remainingTimeAsDuration()),
        Qt::PreciseTimer, &loop, &QEventLoop::quit);
    {
        const WaitCursor cursor;
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    const std::lock_guard lock(state_->mutex);
    state_->waiting = nullptr;
    if (!state_->busy) {
        if (state_->error)
            std::rethrow_exception(std::exchange(state_->error, nullptr));
        return;
    }
    state_->abandoned = true;
    // Otherwise the loop ended because the application is quitting: nothing to show.
    if (deadline.hasExpired())
        throw errorOf(state_->stage);
}

} // namespace print
