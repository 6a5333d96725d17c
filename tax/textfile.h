#pragma once

// Reading the small text files the program is given (config.ini, bracket tables), with errors
// that name the file.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tax {

// A file's name in messages: absolute, also when given relative to the current folder, with
// what would not show made visible.
std::string shownPath(const std::filesystem::path& path);

// "<what> "<shownPath>". <cause>".
std::string fileFailure(std::string_view what, const std::filesystem::path& path,
                        std::string_view cause);

// The bytes of the file at path; empty when nothing (a dangling link included) or a folder
// stands there. Throws Error naming the file and the cause when something else that is not a
// regular file stands there (a pipe would block, a device never end), when its status cannot
// be taken, when it cannot be opened or read, or when it holds over 64 MiB. An open that would
// wait (another program holds a lease on the file) fails at once.
std::optional<std::string> readTextFile(const std::filesystem::path& path);

} // namespace tax
