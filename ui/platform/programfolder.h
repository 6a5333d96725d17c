#pragma once

// The Program folder and the names of what lies in it, in the system's own form (bytes on Linux,
// wide characters on Windows), so that no name is lost to an encoding or a length limit.

#include <QString>
#include <QUrl>
#include <filesystem>

namespace ui {

// The running executable, whatever the current directory and whatever bytes its path holds. On
// Linux it is /proc/self/exe's target; where that link cannot be read (a path longer than
// PATH_MAX) it is the path the program was started by, followed through links and checked to be
// the running file, and may then be relative to the start-up directory, which the program never
// leaves. Throws std::runtime_error when the system does not tell.
std::filesystem::path executableFile();
// Its folder, with a separator at its end.
std::filesystem::path executableFolder();
// Its file name as boxes show it (undecodable units made visible); Qt's where the system does not
// tell.
QString executableName();

// A path named in Unicode (by a test or a tool), in the native form.
std::filesystem::path nativePath(const QString& path);

// A path as notices show it (tax::shownPath): absolute, native separators, undecodable units
// made visible ("\xE0" on Linux, "\uD800" on Windows); in the browser relative to the program
// folder.
QString shownPath(const std::filesystem::path& path);

// The file: URL of a local path; bytes that are not UTF-8 stay as they are, percent-encoded.
QUrl fileUrl(const std::filesystem::path& path);

} // namespace ui
