#pragma once

// The Program folder of an engine test, without Qt: a fresh folder under the system's temporary
// folder, named by the caller (one name per test, so tests may run side by side), removed with
// the object, also when the test took every permission from its config.ini.

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

class ProgramDirectory
{
public:
    explicit ProgramDirectory(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("veldrano-" + name))
    {
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~ProgramDirectory()
    {
        std::error_code ec;
        std::filesystem::permissions(ini(), std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(path_, ec);
    }
    ProgramDirectory(const ProgramDirectory&) = delete;
    ProgramDirectory& operator=(const ProgramDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path ini() const { return path_ / "config.ini"; }
    void writeIni(const std::string& bytes) const
    {
        std::ofstream(ini(), std::ios::binary) << bytes;
    }

private:
    std::filesystem::path path_;
};
