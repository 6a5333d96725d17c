#include "tax/config.h"

#include "tax/ini.h"
#include "tax/visible.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <new>
#include <optional>
#include <system_error>

namespace tax {

namespace {

// A profile file is a few lines; anything this large is not one.
constexpr std::size_t kMaxFileBytes = 64u << 20;

// The table's keys in the order they are read.
constexpr std::array<IniKey, 6> kTableKeys{{
    {"Scaglioni", "Limite1"},
    {"Scaglioni", "Limite2"},
    {"Scaglioni", "Limite3"},
    {"Aliquote", "Aliquota1"},
    {"Aliquote", "Aliquota2"},
    {"Aliquote", "Aliquota3"},
}};

std::string failure(std::string_view what, const std::filesystem::path& path,
                    std::string_view cause)
{
    // Named absolute, also when the folder is given relative to the current one.
    std::error_code ec;
    const std::filesystem::path named =
        path.is_absolute() ? path : std::filesystem::absolute(path, ec).lexically_normal();
    return std::string(what) + " \"" + visibleName(ec ? path : named) + "\". " + std::string(cause);
}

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

std::string readFile(const std::filesystem::path& path)
{
    errno = 0;
    const std::unique_ptr<std::FILE, FileCloser> file(openForReading(path));
    if (!file) {
        const int error = errno;
        throw Error(failure("Cannot open file", path, causeOf(error)));
    }
    std::string bytes;
    // One allocation for a file that does not grow while it is read.
    std::error_code ec;
    if (const auto size = std::filesystem::file_size(path, ec); !ec) {
        if (size > kMaxFileBytes) {
            throw Error(failure("Cannot read file", path, "File too large (over 64 MiB)"));
        }
        bytes.reserve(static_cast<std::size_t>(size));
    }
    char chunk[65536];
    for (;;) {
        const std::size_t got = std::fread(chunk, 1, sizeof chunk, file.get());
        if (got < sizeof chunk && std::ferror(file.get())) {
            const int error = errno;
            throw Error(failure("Cannot read file", path, causeOf(error)));
        }
        bytes.append(chunk, got);
        if (bytes.size() > kMaxFileBytes) {
            throw Error(failure("Cannot read file", path, "File too large (over 64 MiB)"));
        }
        if (got < sizeof chunk) {
            break;
        }
    }
    return bytes;
}

ConfigResult failed(std::string_view message)
{
    return {ConfigOutcome::Failed, std::string(kConfigErrorPrefix) + std::string(message)};
}

} // namespace

ConfigResult LeggiTabella(ModuleState& state, const ConfigReader& read, const Locale& locale)
{
    const std::array<double*, 6> entries{
        &state.LimitiScaglioni[0], &state.LimitiScaglioni[1], &state.LimitiScaglioni[2],
        &state.Aliquote[0],        &state.Aliquote[1],        &state.Aliquote[2],
    };
    try {
        for (std::size_t i = 0; i < kTableKeys.size(); ++i) {
            const std::string text = read(kTableKeys[i].section, kTableKeys[i].key);
            // Empty or not a number: the entry keeps its value, without notice.
            if (const std::optional<double> v = tryParseStrict(text, locale)) {
                *entries[i] = *v;
            }
        }
    } catch (const std::exception& e) {
        return failed(e.what());
    }
    return {};
}

ConfigResult LeggiFileTabella(ModuleState& state, const std::filesystem::path& path,
                              const Locale& locale)
{
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (status.type() == std::filesystem::file_type::not_found ||
        status.type() == std::filesystem::file_type::directory) {
        return {ConfigOutcome::Missing, {}};
    }
    if (ec) {
        return failed(failure("Cannot open file", path, causeOf(ec.value())));
    }
    if (status.type() != std::filesystem::file_type::regular) {
        // A pipe or device would block start-up or never end.
        return failed(failure("Cannot open file", path, "Not a regular file"));
    }
    IniDocument doc;
    try {
        doc = IniDocument::parse(readFile(path), kTableKeys);
    } catch (const std::bad_alloc&) {
        return failed(failure("Cannot read file", path, "Not enough memory"));
    } catch (const std::exception& e) {
        return failed(e.what());
    }
    return LeggiTabella(
        state,
        [&doc](std::string_view section, std::string_view key) { return doc.value(section, key); },
        locale);
}

ConfigResult CaricaConfigurazione(ModuleState& state, const std::filesystem::path& programFolder,
                                  const Locale& locale)
{
    ConfigResult result = LeggiFileTabella(state, programFolder / "config.ini", locale);
    if (result.outcome == ConfigOutcome::Missing) {
        result.message = kConfigNotFound;
    }
    return result;
}

} // namespace tax
