#include "tax/config.h"

#include "tax/ini.h"
#include "tax/textfile.h"

#include <array>
#include <new>
#include <optional>

namespace tax {

namespace {

// The table's keys in the order they are read.
constexpr std::array<IniKey, 6> kTableKeys{{
    {"Scaglioni", "Limite1"},
    {"Scaglioni", "Limite2"},
    {"Scaglioni", "Limite3"},
    {"Aliquote", "Aliquota1"},
    {"Aliquote", "Aliquota2"},
    {"Aliquote", "Aliquota3"},
}};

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
    IniDocument doc;
    try {
        const std::optional<std::string> bytes = readTextFile(path);
        if (!bytes) {
            return {ConfigOutcome::Missing, {}};
        }
        doc = IniDocument::parse(*bytes, kTableKeys);
    } catch (const std::bad_alloc&) {
        return failed(fileFailure("Cannot read file", path, "Not enough memory"));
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
