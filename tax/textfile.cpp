#include "tax/textfile.h"

#include "tax/numbers.h"
#include "tax/visible.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <system_error>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tax {

namespace {

std::string causeOf(int error)
{
    return std::generic_category().message(error);
}

#ifdef _WIN32
std::FILE* openForReading(const std::filesystem::path& path)
{
    errno = 0;
    std::FILE* file = _wfopen(path.c_str(), L"rb"); // the path is wide there
    if (!file) {
        const int error = errno;
        throw Error(fileFailure("Cannot open file", path, causeOf(error)));
    }
    return file;
}
#else
// An open that would wait is refused instead, as the window waits on it: a file another program
// holds a lease on (the kernel lets the holder take up to 45 s to give it up), or what turned
// into a pipe or device since its status was taken. Only a regular file is read.
std::FILE* openForReading(const std::filesystem::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        throw Error(fileFailure("Cannot open file", path,
                                error == EWOULDBLOCK ? "The file is in use by another program"
                                                     : causeOf(error)));
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        throw Error(fileFailure("Cannot open file", path, "Not a regular file"));
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        throw Error(fileFailure("Cannot open file", path, causeOf(error)));
    }
    return file;
}
#endif

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string readBytes(const std::filesystem::path& path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(openForReading(path));
    std::string bytes;
    // One allocation for a file that does not grow while it is read.
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec); !ec) {
        if (size > kMaxTextFileBytes) {
            throw Error(tooLargeFailure(shownPath(path)));
        }
        bytes.reserve(static_cast<std::size_t>(size));
    }
    char chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        if (got < sizeof chunk && std::ferror(file.get())) {
            const int error = errno;
            throw Error(fileFailure("Cannot read file", path, causeOf(error)));
        }
        bytes.append(chunk, got);
        if (bytes.size() > kMaxTextFileBytes) {
            throw Error(tooLargeFailure(shownPath(path)));
        }
        if (got < sizeof chunk) {
            break;
        }
    }
    return bytes;
}

} // namespace

std::string shownPath(const std::filesystem::path& path)
{
    std::error_code ec;
    const std::filesystem::path named =
        path.is_absolute() ? path : std::filesystem::absolute(path, ec).lexically_normal();
    if (ec) {
        return visibleName(path);
    }
#ifdef __EMSCRIPTEN__
    const std::filesystem::path here = std::filesystem::current_path(ec);
    if (!ec && here != here.root_path()) {
        const std::filesystem::path inside = named.lexically_normal().lexically_relative(here);
        if (!inside.empty() && *inside.begin() != "." && *inside.begin() != "..") {
            return visibleName(inside);
        }
    }
#endif
    return visibleName(named);
}

std::string fileFailure(std::string_view what, const std::filesystem::path& path,
                        std::string_view cause)
{
    return std::string(what) + " \"" + shownPath(path) + "\". " + std::string(cause);
}

std::string tooLargeFailure(std::string_view shown)
{
    return "Cannot read file \"" + std::string(shown) + "\". File too large (over " +
           std::to_string(kMaxTextFileBytes >> 20) + " MiB)";
}

std::optional<std::string> readTextFile(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::directory) {
        return std::nullopt;
    }
    if (ec) {
        throw Error(fileFailure("Cannot open file", path, causeOf(ec.value())));
    }
    if (status.type() != std::filesystem::file_type::regular) {
        throw Error(fileFailure("Cannot open file", path, "Not a regular file"));
    }
    try {
        return readBytes(path);
    } catch (const std::bad_alloc&) {
        throw Error(fileFailure("Cannot read file", path, "Not enough memory"));
    }
}

} // namespace tax
