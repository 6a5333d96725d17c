#pragma once

// QTemporaryDir removes what Qt can name: a name whose bytes are not UTF-8 it cannot, and it
// leaves that name and the folders above it behind. The tests that make such names remove their
// folder by the system's own bytes.

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <system_error>

inline void removeByItsBytes(const QTemporaryDir& dir)
{
    if (!dir.isValid())
        return;
#ifdef _WIN32
    const std::filesystem::path path(dir.path().toStdWString());
#else
    const std::filesystem::path path(QFile::encodeName(dir.path()).toStdString());
#endif
    std::error_code ignored; // what is left, QTemporaryDir tries again
    std::filesystem::remove_all(path, ignored);
}
