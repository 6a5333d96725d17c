#include "tax/config.h"

#include "tax/ini.h"
#include "tax/textfile.h"

#include <array>
#include <new>
#include <optional>
#include <stdexcept>

namespace tax {

namespace {

// The table's keys in the order they are read: config.ini holds three brackets, the limits of
// brackets 1 to 3, then their rates.
constexpr std::array<IniKey, 6> kTableKeys{{
    {"Scaglioni", "Limite1"},
    {"Scaglioni", "Limite2"},
    {"Scaglioni", "Limite3"},
    {"Aliquote", "Aliquota1"},
    {"Aliquote", "Aliquota2"},
    {"Aliquote", "Aliquota3"},
}};
constexpr std::size_t kBrackets = kTableKeys.size() / 2;

// The entry of the three-bracket table that key k sets.
double& entryOf(BracketTable& table, std::size_t k)
{
    return k < kBrackets ? table.limits[k] : table.rates[k - kBrackets];
}

ConfigResult failed(std::string_view message)
{
    return {ConfigOutcome::Failed, std::string(kConfigErrorPrefix) + std::string(message)};
}

} // namespace

ConfigResult LeggiTabella(ModuleState& state, const ConfigReader& read, const Locale& locale)
{
    if (state.LimitiScaglioni().size() != kBrackets || state.Aliquote().size() != kBrackets) {
        throw std::logic_error("config.ini is read into a table of three brackets");
    }
    try {
        for (std::size_t i = 0; i < kTableKeys.size(); ++i) {
            const std::string text = read(kTableKeys[i].section, kTableKeys[i].key);
            // Empty or not a number: the entry keeps its value, without notice.
            if (const std::optional<double> v = tryParseStrict(text, locale)) {
                entryOf(state.TabellaScaglioni, i) = *v;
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
