#pragma once

// Reading the small text files the program is given (config.ini, bracket tables) and writing a
// file whole (a saved PDF), with errors that name the file and say why: in the system's words
// for config.ini's box, in Italian for the added pages' notices.

#include "tax/numbers.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tax {

// The most a text file the program reads may hold: a profile or a table is a few lines. The
// browser's file picker hands files over under the same cap.
inline constexpr std::uint64_t kMaxTextFileBytes = 64u << 20;
// Why such a file is refused, in Italian.
inline constexpr std::string_view kTooLargeCause = "il file supera i 64 MiB";

// A file's name in messages: absolute, also when given relative to the current folder, with
// what would not show made visible. In the browser, where every file is in the program's own
// virtual file system and its current folder is the program folder, a file there is named
// relative to it ("config.ini"), as the page's folder names it.
std::string shownPath(const std::filesystem::path& path);

// "<what> "<shownPath>". <cause>".
std::string fileFailure(std::string_view what, const std::filesystem::path& path,
                        std::string_view cause);

// The system's error number `error` (errno's values) as an Italian cause, without a final full
// stop: "il disco è in sola lettura". One the program does not know is given in the system's
// own words.
std::string systemCause(int error);

// A file that could not be read or written. what() is the system's message naming the file
// (fileFailure: "Cannot open file "/a/b.ini". Permission denied"); cause() the same cause in
// Italian ("permesso negato").
class FileError : public Error
{
public:
    FileError(const std::string& message, std::string cause)
        : Error(message), cause_(std::move(cause))
    {
    }
    const std::string& cause() const { return cause_; }

private:
    std::string cause_;
};

// The bytes of the file at path; empty when nothing (a dangling link included) or a folder
// stands there. Throws FileError naming the file and the cause when something else that is not
// a regular file stands there (a pipe would block, a device never end), when its status cannot
// be taken, when it cannot be opened or read, or when it holds over kMaxTextFileBytes. An open
// that would wait (another program holds a lease on the file) fails at once.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

// Writes `bytes` as the file at `path`, its name taken byte for byte as the system gives it: into
// a new file in the same folder, put in place of `path` only once whole, so a failure leaves
// neither a half file nor a changed old one. A link is followed to the file it names; a file
// replaced keeps its permissions. Throws FileError naming the file and the cause: a folder
// missing or not writable, a disk full or read-only, a name too long or (on Windows) holding a
// character no name may hold, an old file that may not be written.
void writeWholeFile(const std::filesystem::path& path, std::string_view bytes);

} // namespace tax
