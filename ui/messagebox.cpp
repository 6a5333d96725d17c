/*
 * Shows plain messages and errors in modal boxes and describes the exception being handled. The
 * show functions build a title and a text and pass them to open(), which records them in the
 * active BoxLog, prints them to stderr or runs a box. The showCurrent functions rethrow the
 * current exception to inspect it, so they may only be called while one is being handled.
 */
#include "ui/messagebox.h"

#include "ui/programfolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#undef MessageBox // the Windows macro, not ui::MessageBox
#elif __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

namespace ui {
namespace {

// Not owned: a BoxLog sets it when constructed and clears it when destroyed.
BoxLog* activeLog = nullptr;

void open(BoxKind kind, const QString& title, const QString& text)
{
    // The log comes first, so while one is active no box opens and the caller never blocks.
    if (activeLog) {
        activeLog->record({kind, title, text});
        return;
    }
    // A QMessageBox needs a running QApplication; without one the text goes to stderr.
    if (!qApp) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(text));
        return;
    }
    const auto icon = kind == BoxKind::Message ? QMessageBox::NoIcon : QMessageBox::Critical;
    QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
    // Typed texts and paths are shown as they are, never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

QString demangled(const char* name)
{
#if __has_include(<cxxabi.h>)
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result is released with std::free. If it fails,
    // the raw name is used.
    const std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && plain ? plain.get() : name);
#else
    return QString::fromUtf8(name); // MSVC's type names are readable already
#endif
}

// What an error in flight is: its message, its type and where that type lives.
struct Caught
{
    QString message;
    QString typeName = QStringLiteral("unknown");
    QString module;
    quint64 offset = 0;
};

// The module that holds `type` and its offset there, where the platform can tell.
void locate(const std::type_info* type, Caught& caught)
{
#ifdef Q_OS_WIN
    HMODULE module = nullptr;
    std::wstring path(32768, L'\0'); // the longest path Windows has
    constexpr DWORD flags =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    // The address of the type_info stands for the type: the module whose image contains it is the
    // one looked up. The flag leaves the module's reference count alone, so nothing has to be
    // released.
    if (GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(type), &module)) {
        // The call returns the length written, 0 on failure, which leaves the path empty and the
        // module unset.
        path.resize(GetModuleFileNameW(module, path.data(), DWORD(path.size())));
        if (!path.empty()) {
            caught.module = QFileInfo(QString::fromStdWString(path)).fileName();
            caught.offset = reinterpret_cast<quintptr>(type) - reinterpret_cast<quintptr>(module);
        }
    }
#elif __has_include(<dlfcn.h>)
    Dl_info info{};
    if (dladdr(type, &info) && info.dli_fname) {
        caught.module = QFileInfo(QString::fromLocal8Bit(info.dli_fname)).fileName();
        caught.offset =
            reinterpret_cast<quintptr>(type) - reinterpret_cast<quintptr>(info.dli_fbase);
    }
#else
    Q_UNUSED(type);
#endif
}

Caught caughtNow()
{
    Caught caught;
    const std::type_info* type = nullptr;
    try {
        // With no exception being handled, this rethrow would call std::terminate.
        throw;
    } catch (const std::exception& e) {
        caught.message = QString::fromUtf8(e.what());
        // typeid on the reference gives the dynamic type, and a type_info outlives the handler, so
        // the pointer stays usable below.
        type = &typeid(e);
    } catch (...) {
        caught.message = QStringLiteral("Errore sconosciuto");
    }
    if (type) {
        caught.typeName = demangled(type->name());
        locate(type, caught);
    }
    // For a type that is unknown or could not be located, the executable is named and the offset
    // stays 0.
    if (caught.module.isEmpty() && qApp)
        caught.module = ui::executableName();
    return caught;
}

} // namespace

QString applicationTitle(const QString& executablePath)
{
    QString name = QFileInfo(executablePath).fileName();
    // Cuts at the first dot: "TOOL.X.EXE" gives "TOOL", then "Tool". Without a dot, indexOf gives
    // -1 and left(-1) keeps the whole name.
    name = name.left(name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

QString applicationTitle()
{
    return applicationTitle(ui::executableName());
}

BoxLog::BoxLog()
{
    activeLog = this;
}

BoxLog::~BoxLog()
{
    activeLog = nullptr;
}

BoxLog* BoxLog::active()
{
    return activeLog;
}

void MessageBox::show(const QString& text)
{
    open(BoxKind::Message, applicationTitle(), text);
}

QString ErrorBox::text(const QString& message)
{
    // Compares character codes: a letter, digit or "?" sorts after "." and gets a full stop, while
    // ")" or "!" sorts before it and does not.
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

void ErrorBox::show(const QString& message)
{
    open(BoxKind::Error, applicationTitle(), text(message));
}

void ErrorBox::showCurrent()
{
    show(caughtNow().message);
}

QString ApplicationErrorBox::text(const QString& typeName, const QString& module, quint64 offset,
                                  const QString& message)
{
    QString second = message;
    if (!second.isEmpty() && !second.endsWith(QLatin1Char('.')))
        second += QLatin1Char('.');
    // The offset is padded to 16 hex digits, so 0x1a2b reads 0000000000001A2B. The multi-argument
    // arg() replaces all the places in one pass, so a "%1" inside the message stays as it is.
    return QStringLiteral("Exception %1 in module %2 at %3.\n%4")
        .arg(typeName, module, QStringLiteral("%1").arg(offset, 16, 16, QLatin1Char('0')).toUpper(),
             second);
}

void ApplicationErrorBox::showCurrent()
{
    const Caught caught = caughtNow();
    open(BoxKind::ApplicationError, QStringLiteral("Application Error"),
         text(caught.typeName, caught.module, caught.offset, caught.message));
}

void ApplicationErrorBox::showCurrentAndQuit()
{
    showCurrent();
    // Queued, so the exit is requested from the event loop after the current handler has returned.
    if (qApp)
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
}

} // namespace ui
