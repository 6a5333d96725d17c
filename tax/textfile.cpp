#include "tax/textfile.h"

#include "tax/numbers.h"
#include "tax/visible.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <system_error>

namespace tax {

namespace {

// A profile file is a few lines; anything this large is not one.
constexpr std::size_t kMaxFileBytes = 64u << 20;

std::FILE* openForReading(const std::filesystem::path& path)
{
#ifdef _WIN32
    return _wfopen(path.c_str(), L"rb"); // the path is wide there
#else
    return std::fopen(path.c_str(), "rb");
#endif
}

std::string causeOf(int error)
{
    return std::generic_category().message(error);
}

struct FileCloser
{
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::string readBytes(const std::filesystem::path& path)
{
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(openForReading(path));
    if (!file) {
        const int error = errno;
        throw Error(fileFailure("Cannot open file", path, causeOf(error)));
    }
    std::string bytes;
    // One allocation for a file that does not grow while it is read.
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec); !ec) {
        if (size > kMaxFileBytes) {
            throw Error(fileFailure("Cannot read file", path, "File too large (over 64 MiB)"));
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
        if (bytes.size() > kMaxFileBytes) {
            throw Error(fileFailure("Cannot read file", path, "File too large (over 64 MiB)"));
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
    return visibleName(ec ? path : named);
}

std::string fileFailure(std::string_view what, const std::filesystem::path& path,
                        std::string_view cause)
{
    return std::string(what) + " \"" + shownPath(path) + "\". " + std::string(cause);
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
