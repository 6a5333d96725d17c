#include "ui/platform/programfolder.h"

#include "tax/textfile.h"
#include "tax/visible.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>
#include <string>

#ifdef _WIN32
#include <windows.h>
#elif defined(__linux__)
#include <optional>
#include <sys/auxv.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ui {
namespace {

[[noreturn, maybe_unused]] void unknownFolder()
{
    throw std::runtime_error("Impossibile determinare il percorso del programma");
}

std::filesystem::path withSeparator(const std::filesystem::path& folder)
{
    return (folder.empty() ? std::filesystem::path(".") : folder) / "";
}

#ifdef __linux__

std::optional<std::string> linkTarget(const char* link)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t got = ::readlink(link, target.data(), target.size());
        if (got < 0)
            return std::nullopt;
        if (static_cast<std::size_t>(got) < target.size()) {
            target.resize(static_cast<std::size_t>(got));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// The name the program was started by, followed through links to the file itself; it must be
// the running file where /proc can tell.
std::optional<std::filesystem::path> startedAs()
{
    const auto* name = reinterpret_cast<const char*>(::getauxval(AT_EXECFN));
    if (name == nullptr)
        return std::nullopt;
    std::filesystem::path file = name;
    struct stat running = {};
    const bool known = ::stat("/proc/self/exe", &running) == 0;
    for (int links = 0; links < 40; ++links) {
        struct stat st = {};
        if (::lstat(file.c_str(), &st) != 0)
            return std::nullopt;
        if (!S_ISLNK(st.st_mode)) {
            if (known && (st.st_dev != running.st_dev || st.st_ino != running.st_ino))
                return std::nullopt;
            return file;
        }
        const auto target = linkTarget(file.c_str());
        if (!target)
            return std::nullopt;
        file = file.parent_path() / *target; // an absolute target replaces the whole
    }
    return std::nullopt;
}

#endif

} // namespace

std::filesystem::path executableFile()
{
#ifdef _WIN32
    std::wstring name(MAX_PATH, L'\0');
    for (;;) {
        const DWORD got = ::GetModuleFileNameW(nullptr, name.data(), DWORD(name.size()));
        if (got == 0 || name.size() > 65536)
            unknownFolder();
        if (got < name.size()) {
            name.resize(got);
            return name;
        }
        name.resize(name.size() * 2); // cut short: a longer path
    }
#elif defined(__EMSCRIPTEN__)
    // In the browser the program folder is a fixed folder of the virtual file system, its files
    // preloaded there (cmake/web.cmake).
    return "/veldrano/Veldrano";
#elif defined(__linux__)
    if (const auto exe = linkTarget("/proc/self/exe"))
        return *exe;
    if (const auto exe = startedAs())
        return *exe;
    unknownFolder();
#else
    const QString file = QCoreApplication::applicationFilePath();
    if (file.isEmpty())
        unknownFolder();
    return nativePath(file);
#endif
}

std::filesystem::path executableFolder()
{
    return withSeparator(executableFile().parent_path());
}

QString executableName()
{
    try {
        return QString::fromStdString(tax::visibleName(executableFile().filename()));
    } catch (const std::exception&) {
        return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
    }
}

std::filesystem::path nativePath(const QString& path)
{
#ifdef _WIN32
    return std::filesystem::path(QDir::toNativeSeparators(path).toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

QString shownPath(const std::filesystem::path& path)
{
    return QString::fromStdString(tax::shownPath(path));
}

QUrl fileUrl(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
#ifdef _WIN32
    return QUrl::fromLocalFile(QString::fromStdWString((ec ? path : absolute).native()));
#else
    const QByteArray bytes = QByteArray::fromStdString((ec ? path : absolute).native());
    return QUrl::fromEncoded("file://" + bytes.toPercentEncoding("/"));
#endif
}

} // namespace ui
