#include "tax/textfile.h"

#include "tax/visible.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <random>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#else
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

// The causes the program itself finds, in the system's words and in Italian.
struct Cause
{
    std::string_view words;
    std::string_view italian;
};
constexpr Cause kNotRegular{"Not a regular file",
                            "non è un file normale (è una pipe, un dispositivo o simili)"};
constexpr Cause kInUse{"The file is in use by another program",
                       "il file è in uso da un altro programma"};
constexpr Cause kTooLarge{"File too large (over 64 MiB)", kTooLargeCause};
constexpr Cause kNoMemory{"Not enough memory", "memoria insufficiente"};
#ifdef _WIN32
constexpr Cause kReservedCharacter{
    "The file name holds a character that names may not hold",
    "un nome di file non può contenere i caratteri \\ / : * ? \" < > |"};
#endif

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path, int error)
{
    throw FileError(fileFailure(what, path, causeOf(error)), systemCause(error));
}

[[noreturn]] void fail(std::string_view what, const std::filesystem::path& path, Cause cause)
{
    throw FileError(fileFailure(what, path, cause.words), std::string(cause.italian));
}

#ifdef _WIN32
std::FILE* openForReading(const std::filesystem::path& path)
{
    errno = 0;
    std::FILE* file = _wfopen(path.c_str(), L"rb"); // the path is wide there
    if (!file) {
        fail("Cannot open file", path, errno);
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
        if (error == EWOULDBLOCK)
            fail("Cannot open file", path, kInUse);
        fail("Cannot open file", path, error);
    }
    struct stat status = {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd);
        fail("Cannot open file", path, kNotRegular);
    }
    std::FILE* file = ::fdopen(fd, "rb");
    if (!file) {
        const int error = errno;
        ::close(fd);
        fail("Cannot open file", path, error);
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
            fail("Cannot read file", path, kTooLarge);
        }
        bytes.reserve(static_cast<std::size_t>(size));
    }
    char chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        if (got < sizeof chunk && std::ferror(file.get())) {
            fail("Cannot read file", path, errno);
        }
        bytes.append(chunk, got);
        if (bytes.size() > kMaxTextFileBytes) {
            fail("Cannot read file", path, kTooLarge);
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

std::optional<std::string> readTextFile(const std::filesystem::path& path)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::directory) {
        return std::nullopt;
    }
    if (ec) {
        fail("Cannot open file", path, ec.value());
    }
    if (status.type() != std::filesystem::file_type::regular) {
        fail("Cannot open file", path, kNotRegular);
    }
    try {
        return readBytes(path);
    } catch (const std::bad_alloc&) {
        fail("Cannot read file", path, kNoMemory);
    }
}

std::string systemCause(int error)
{
    switch (error) {
    case ENOENT:
        return "file o cartella non trovati";
    case EACCES:
    case EPERM:
        return "permesso negato";
    case EROFS:
        return "il disco è in sola lettura";
    case ENAMETOOLONG:
        return "il nome è troppo lungo";
    case ENOSPC:
        return "il disco è pieno";
#ifdef EDQUOT
    case EDQUOT:
        return "lo spazio concesso sul disco è esaurito";
#endif
    case EFBIG:
        return "il file è più grande di quanto il disco ammetta";
    case EISDIR:
        return "al suo posto c'è una cartella";
    case ENOTDIR:
        return "una parte del percorso non è una cartella";
    case EMFILE:
    case ENFILE:
        return "troppi file aperti";
    case EIO:
        return "errore di lettura o scrittura sul disco";
    case EBUSY:
        return "il file è in uso";
#ifdef ELOOP
    case ELOOP:
        return "troppi collegamenti simbolici nel percorso";
#endif
    case EINVAL:
        return "il nome non è valido";
    case ENOMEM:
        return "memoria insufficiente";
    default:
        break;
    }
    return "errore del sistema (" + causeOf(error) + ")";
}

namespace {

// A file descriptor closed when it goes, unless closed already.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            closeIt();
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    int closeIt()
    {
#ifdef _WIN32
        const int result = ::_close(fd_);
#else
        const int result = ::close(fd_);
#endif
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// The file a chain of links ends at; `path` itself when it is no link.
std::filesystem::path followLinks(std::filesystem::path path)
{
    for (int links = 0; links < 40; ++links) {
        std::error_code ec;
        if (!std::filesystem::is_symlink(path, ec))
            return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, ec);
        if (ec)
            return path;
        path = path.parent_path() / target; // an absolute target replaces the whole
    }
    return path;
}

#ifdef _WIN32
bool holdsReservedCharacter(const std::filesystem::path& name)
{
    for (const wchar_t c : name.native())
        if (c < 32 || std::wstring_view(L"<>:\"/\\|?*").find(c) != std::wstring_view::npos)
            return true;
    return false;
}

int createNew(const std::filesystem::path& file)
{
    return ::_wopen(file.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                    _S_IREAD | _S_IWRITE);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const unsigned chunk = unsigned(std::min<std::size_t>(bytes.size(), 1u << 30));
        const int wrote = ::_write(fd, bytes.data(), chunk);
        if (wrote <= 0)
            return false;
        bytes.remove_prefix(std::size_t(wrote));
    }
    return ::_commit(fd) == 0;
}

bool mayWrite(const std::filesystem::path& file)
{
    return ::_waccess(file.c_str(), 2) == 0;
}
#else
int createNew(const std::filesystem::path& file)
{
    // 0666 less the umask, as any new file of the user's.
    return ::open(file.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC | O_NOCTTY, 0666);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return false;
        bytes.remove_prefix(std::size_t(wrote));
    }
    return ::fsync(fd) == 0;
}

bool mayWrite(const std::filesystem::path& file)
{
    return ::access(file.c_str(), W_OK) == 0;
}
#endif

// The error a std::filesystem call gave, as errno's value where it has one.
int errorNumber(const std::error_code& ec)
{
    const std::error_condition condition = ec.default_error_condition();
    return condition.category() == std::generic_category() ? condition.value() : EIO;
}

} // namespace

void writeWholeFile(const std::filesystem::path& path, std::string_view bytes)
{
    constexpr std::string_view kWhat = "Cannot write file";
    const std::filesystem::path target = followLinks(path);
    if (target.filename().empty())
        fail(kWhat, path, EISDIR);
#ifdef _WIN32
    // A colon would write into a hidden stream of another file, the others are refused later.
    if (holdsReservedCharacter(target.filename()))
        fail(kWhat, path, kReservedCharacter);
#endif
    std::error_code ec;
    const std::filesystem::file_status old = std::filesystem::status(target, ec);
    if (std::filesystem::is_directory(old))
        fail(kWhat, path, EISDIR);
    const bool replacing = std::filesystem::exists(old);
    // A file that may not be written is not replaced, though its folder would allow it.
    if (replacing && !mayWrite(target))
        fail(kWhat, path, errno);

    // A short name beside it, hidden where names starting with a point are: a long name that
    // the folder still takes would not fit with a suffix.
    const std::filesystem::path folder =
        target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    std::mt19937 random{std::random_device{}()};
    std::filesystem::path partial;
    int fd = -1;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        char name[32];
        std::snprintf(name, sizeof name, ".veldrano-%08x", unsigned(random()));
        partial = folder / name;
        fd = createNew(partial);
        if (fd < 0 && errno != EEXIST)
            fail(kWhat, path, errno);
    }
    if (fd < 0)
        fail(kWhat, path, EEXIST);
    Descriptor file(fd);
    const auto failRemoving = [&](int error) {
        if (file.get() >= 0)
            file.closeIt();
        std::error_code ignored;
        std::filesystem::remove(partial, ignored);
        fail(kWhat, path, error);
    };
    if (replacing) {
        std::filesystem::permissions(partial, old.permissions(), ec);
        ec.clear(); // the file is written all the same
    }
    if (!writeAll(file.get(), bytes))
        failRemoving(errno);
    if (file.closeIt() != 0)
        failRemoving(errno);
    std::filesystem::rename(partial, target, ec);
    if (ec)
        failRemoving(errorNumber(ec));
}

} // namespace tax
