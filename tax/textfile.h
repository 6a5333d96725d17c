#pragma once

// Reading the small text files the program is given (config.ini, bracket tables), with errors
// that name the file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tax {

// The most a text file the program reads may hold: a profile file is a few lines, anything this
// large is not one.
inline constexpr std::size_t kMaxTextFileBytes = 64u << 20;

// A file's name in messages: absolute, also when given relative to the current folder, with
// what would not show made visible. In the browser, where every file is in the program's own
// virtual file system and its current folder is the program folder, a file there is named
// relative to it ("config.ini"), as the page's folder names it.
std::string shownPath(const std::filesystem::path& path);

// "<what> "<shownPath>". <cause>".
std::string fileFailure(std::string_view what, const std::filesystem::path& path,
                        std::string_view cause);

// The failure for a file over kMaxTextFileBytes, named as `shown`.
std::string tooLargeFailure(std::string_view shown);

// The bytes of the file at path; empty when nothing (a dangling link included) or a folder
// stands there. Throws Error naming the file and the cause when something else that is not a
// regular file stands there (a pipe would block, a device never end), when its status cannot
// be taken, when it cannot be opened or read, or when it holds over kMaxTextFileBytes. An open that
// would wait (another program holds a lease on the file) fails at once.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

} // namespace tax
