#include "ui/platform/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QWidget>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace ui {
namespace {

// The handler may only write to a file descriptor; the notifier reads it in the event loop.
int wakeUp[2] = {-1, -1};
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void onTerminationSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(wakeUp[0], &byte, 1);
}

} // namespace

TerminationRequests::TerminationRequests(QWidget& window)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, wakeUp) != 0)
        return;
    notifier_ = new QSocketNotifier(wakeUp[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, &window, [&window] {
        char byte = 0;
        [[maybe_unused]] const auto got = ::read(wakeUp[1], &byte, 1);
        window.close();
        // A box up (a notice with no parent stays when the window closes) runs a loop of its
        // own: every running loop ends, and one started later returns at once.
        QCoreApplication::exit(0);
    });

    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigset_t requests;
    sigemptyset(&requests);
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
        sigaddset(&requests, signal);
    }
    // A request that arrived while starting up, blocked by the parent, is handled now.
    ::sigprocmask(SIG_UNBLOCK, &requests, nullptr);
}

TerminationRequests::~TerminationRequests()
{
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    for (const int signal : kSignals)
        ::sigaction(signal, &action, nullptr);
    delete notifier_;
    notifier_ = nullptr;
    for (int& fd : wakeUp) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

} // namespace ui

#else

// Windows asks a window to close at the end of a session by itself.
namespace ui {
TerminationRequests::TerminationRequests(QWidget&) {}
TerminationRequests::~TerminationRequests() = default;
} // namespace ui

#endif
