#pragma once

// The Program folder of an engine test, without Qt: a fresh folder under the system's temporary
// folder, named by the caller (one name per test) and by the process (the same suite runs side by
// side on the engine with and without its fallbacks), removed with the object, also when the test
// took every permission from its config.ini.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>

class ProgramDirectory
{
public:
    explicit ProgramDirectory(const std::string& name)
        : path_(std::filesystem::temp_directory_path() / ("veldrano-" + name + "-" + processTag()))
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
    static const std::string& processTag()
    {
        static const std::string tag = std::to_string(
            std::random_device{}() ^
            static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count()));
        return tag;
    }

    std::filesystem::path path_;
};
