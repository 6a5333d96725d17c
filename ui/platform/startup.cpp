#include "ui/platform/startup.h"

#include "ui/platform/qttexts.h"
#include "ui/platform/systemstart.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#endif

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS) && !defined(Q_OS_WASM)
#define VELDRANO_SESSION_BUS
#include <QDBusConnection>
#include <sys/stat.h>
#endif

namespace ui {
namespace {

QtMessageHandler toolkitHandler = nullptr;

void startUpMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr,
                     "Veldrano: impossibile aprire la finestra: nessuno schermo raggiungibile o "
                     "piattaforma grafica non caricabile.\n%s\n",
                     qPrintable(message));
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (toolkitHandler)
        toolkitHandler(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

#ifdef VELDRANO_SESSION_BUS
constexpr char kBusAddress[] = "DBUS_SESSION_BUS_ADDRESS";

struct RefusedBus
{
    bool refused = false;
    bool wasSet = false; // set but empty
};
RefusedBus refusedBus;

bool sessionHasBus()
{
    if (!qEnvironmentVariableIsEmpty(kBusAddress))
        return true;
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    struct stat bus = {};
    return !runtime.isEmpty() && ::stat((runtime + "/bus").constData(), &bus) == 0 &&
           S_ISSOCK(bus.st_mode);
}
#endif

#ifdef Q_OS_UNIX
// A standard stream the launcher closed is opened on /dev/null before anything else opens a file:
// otherwise the next file or socket (the display connection) takes its number, and every warning
// written to "stderr" lands in it.
void reopenClosedStreams()
{
    for (int stream = 0; stream <= 2; ++stream) {
        if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF)
            continue;
        // The lowest free number: the stream's own, as the ones below it are open.
        const int null = ::open("/dev/null", stream == 0 ? O_RDONLY : O_WRONLY);
        if (null >= 0 && null != stream) {
            ::dup2(null, stream);
            ::close(null);
        }
    }
}

// Descriptors a whole session needs: about 20 once the window is up (the display connection, one
// wake-up per event loop's thread), more while printing, opening the teaching folder or reading a
// table. Below this the toolkit's threads fail one at a time, some by aborting in GLib.
constexpr int kDescriptorsNeeded = 64;

// Raises the soft limit of open files to the hard one; false when fewer than kDescriptorsNeeded
// numbers are free under it.
bool enoughDescriptors(rlim_t& limit)
{
    struct rlimit files = {};
    if (::getrlimit(RLIMIT_NOFILE, &files) != 0)
        return true;
    if (files.rlim_cur < files.rlim_max) {
        struct rlimit raised = files;
        raised.rlim_cur = files.rlim_max;
        if (::setrlimit(RLIMIT_NOFILE, &raised) == 0)
            files = raised;
    }
    limit = files.rlim_cur;
    if (limit == RLIM_INFINITY)
        return true;
    int free = 0;
    for (rlim_t fd = 0; fd < limit && free < kDescriptorsNeeded; ++fd) {
        if (::fcntl(int(fd), F_GETFD) == -1)
            ++free;
    }
    return free >= kDescriptorsNeeded;
}
#endif

} // namespace

void beforeToolkit()
{
#ifdef Q_OS_UNIX
    reopenClosedStreams();
    // A write to a stream whose reader has gone (a launcher's log, a pipe into `head`) fails with
    // EPIPE and is dropped, instead of ending the program without a word.
    ::signal(SIGPIPE, SIG_IGN);
    if (rlim_t limit = 0; !enoughDescriptors(limit)) {
        std::fprintf(stderr,
                     "Veldrano: impossibile avviare: il sistema consente troppo pochi file aperti "
                     "(limite %llu, ne servono almeno %d liberi).\n",
                     static_cast<unsigned long long>(limit), kDescriptorsNeeded);
        std::fflush(stderr);
        std::_Exit(1);
    }
#endif
    toolkitHandler = qInstallMessageHandler(startUpMessage);
#ifdef VELDRANO_SESSION_BUS
    if (!sessionHasBus()) {
        refusedBus = {true, qEnvironmentVariableIsSet(kBusAddress)};
        // An address of no transport: connecting fails at once, and nothing is started.
        qputenv(kBusAddress, "disabled:");
    }
#endif
}

void toolkitStarted()
{
    qInstallMessageHandler(toolkitHandler);
#ifdef VELDRANO_SESSION_BUS
    if (refusedBus.refused) {
        // The toolkit keeps its one session connection, failed, for the rest of the run.
        [[maybe_unused]] const bool connected = QDBusConnection::sessionBus().isConnected();
        if (refusedBus.wasSet)
            qputenv(kBusAddress, "");
        else
            qunsetenv(kBusAddress);
    }
#endif
    installQtTranslation();
    systemStarted();
}

} // namespace ui
