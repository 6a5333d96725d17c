#include "ui/platform/startup.h"

#include "ui/platform/qttexts.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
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

} // namespace

void beforeToolkit()
{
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
}

} // namespace ui
