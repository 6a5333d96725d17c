// A print server that accepts the connection and never answers. A press waits at most its time
// limit, the window repainting all the while, then shows the box of what it waited for; a press
// while that job still waits gets the same answer at once.

#include "tests/support/printerror.h"
#include "tests/support/reportlines.h"
#include "tests/support/silentprintserver.h"
#include "tests/support/suitemain.h"
#include "tests/support/windowsteps.h"
#include "ui/print/reportprinter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using namespace std::chrono_literals;

namespace {

constexpr std::chrono::milliseconds kLongWait = 5s;

// Ends the test process when the call it guards has not returned after `limit`: a frozen window
// serves no timer, so only another thread can tell.
class FreezeGuard
{
public:
    FreezeGuard(std::chrono::milliseconds limit, const char* what)
        : watcher_([this, limit, what] {
              std::unique_lock lock(mutex_);
              if (!returned_.wait_for(lock, limit, [this] { return done_; })) {
                  std::fprintf(stderr, "FAIL: %s did not return within %lld ms\n", what,
                               static_cast<long long>(limit.count()));
                  std::_Exit(1);
              }
          })
    {
    }
    ~FreezeGuard()
    {
        {
            const std::lock_guard lock(mutex_);
            done_ = true;
        }
        returned_.notify_one();
        watcher_.join();
    }
    FreezeGuard(const FreezeGuard&) = delete;
    FreezeGuard& operator=(const FreezeGuard&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable returned_;
    bool done_ = false;
    std::thread watcher_;
};

// Counts paint events of a widget, and asks it to repaint every 50 ms.
class Repaints : public QObject
{
public:
    explicit Repaints(QWidget& widget) : widget_(widget)
    {
        widget.installEventFilter(this);
        connect(&timer_, &QTimer::timeout, this, [this] { widget_.update(); });
        timer_.start(50);
    }
    int count = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        count += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }

private:
    QWidget& widget_;
    QTimer timer_;
};

} // namespace

class SilentServerTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SilentPrintServer> server_;
    std::unique_ptr<StartedWindow> started_;

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    STARTED_WINDOW_FIXTURE

    void pressWaitsItsTimeLimitThenReports();
    void stampaAnswersWithinTenSecondsAndRepaints();
};

void SilentServerTest::initTestCase()
{
    server_ = std::make_unique<SilentPrintServer>();
    qputenv("CUPS_SERVER", QFile::encodeName(server_->path()));
}

void SilentServerTest::cleanupTestCase()
{
    server_.reset();
}

// A short limit stands for the real one.
void SilentServerTest::pressWaitsItsTimeLimitThenReports()
{
    print::ReportPrinter printer;
    printer.setTimeLimit(300ms);
    QLabel label(QStringLiteral("finestra"));
    label.show();
    QVERIFY(QTest::qWaitForWindowExposed(&label));
    const Repaints repaints(label);
    QElapsedTimer clock;
    clock.start();
    {
        const FreezeGuard guard(20s, "a press with a 300 ms limit");
        QCOMPARE(errorOf(printer, report30000Lines()),
                 QStringLiteral("There is no default printer currently selected"));
    }
    QVERIFY2(clock.elapsed() >= 300, QByteArray::number(clock.elapsed()));
    QVERIFY2(repaints.count >= 2, QByteArray::number(repaints.count));

    // The first job still waits for the server: the next press does not wait again.
    printer.setTimeLimit(kLongWait);
    clock.restart();
    QCOMPARE(errorOf(printer, report30000Lines()),
             QStringLiteral("There is no default printer currently selected"));
    QVERIFY2(clock.elapsed() < kLongWait.count(), QByteArray::number(clock.elapsed()));
}

// The real limit, through the window: the report stays as it was and the window goes on.
void SilentServerTest::stampaAnswersWithinTenSecondsAndRepaints()
{
    calculate(*started_, QStringLiteral("30000"));
    QPlainTextEdit* memo = memoOf(*started_);
    const QString report = memo->toPlainText();
    started_->boxes.clear();
    const Repaints repaints(*memo->viewport());
    QElapsedTimer clock;
    clock.start();
    {
        const FreezeGuard guard(print::kTimeLimit + 5s, "STAMPA");
        pressStampa(*started_);
    }
    const auto& shown = started_->boxes.boxes();
    QCOMPARE(shown.size(), std::size_t(1));
    QCOMPARE(shown.back().kind, ui::BoxKind::Error);
    QCOMPARE(shown.back().text, QStringLiteral("There is no default printer currently selected."));
    QVERIFY2(clock.elapsed() >= print::kTimeLimit.count() - 50,
             QByteArray::number(clock.elapsed()));
    // Every 50 ms a repaint was asked for; most of them came while the press waited.
    QVERIFY2(repaints.count >= 50, QByteArray::number(repaints.count));
    QCOMPARE(memo->toPlainText(), report);
}

SUITE_MAIN(SilentServerTest)
#include "test_silent.moc"
