#include "ui/platform/caughterror.h"

#include "ui/platform/programfolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>
#if __has_include(<cxxabi.h>)
#include <cxxabi.h>
#endif
#ifdef Q_OS_WIN
#include <qt_windows.h>
#elif __has_include(<dlfcn.h>)
#include <dlfcn.h>
#endif

namespace ui {

namespace {

QString demangled(const char* name)
{
#if __has_include(<cxxabi.h>)
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> plain(
        abi::__cxa_demangle(name, nullptr, nullptr, &status), std::free);
    return QString::fromUtf8(status == 0 && plain ? plain.get() : name);
#else
    return QString::fromUtf8(name); // MSVC's type names are readable already
#endif
}

// The module that holds `type` and its offset there, where the platform can tell.
void locate(const std::type_info* type, CaughtError& caught)
{
#ifdef Q_OS_WIN
    HMODULE module = nullptr;
    std::wstring path(32768, L'\0'); // the longest path Windows has
    constexpr DWORD flags =
        GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT;
    if (GetModuleHandleExW(flags, reinterpret_cast<LPCWSTR>(type), &module)) {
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

} // namespace

CaughtError caughtError()
{
    CaughtError caught;
    const std::type_info* type = nullptr;
    try {
        throw;
    } catch (const std::exception& e) {
        caught.message = QString::fromUtf8(e.what());
        type = &typeid(e);
    } catch (...) {
        caught.message = QStringLiteral("Errore sconosciuto");
    }
    if (type) {
        caught.typeName = demangled(type->name());
        locate(type, caught);
    }
    if (caught.module.isEmpty() && qApp)
        caught.module = ui::executableName();
    return caught;
}

} // namespace ui
