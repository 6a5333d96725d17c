// The config.ini reader on arbitrary bytes, under both Locale settings: it reads the six keys in
// table order and nothing else, and every entry takes the file's number or keeps its built-in
// value as the profile-file rules and Strict parsing say. A reader that fails at some key stops
// the reading there and leaves the rest at their built-in values.

#include "fuzz/reference.h"
#include "tax/config.h"
#include "tax/ini.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr std::array<tax::IniKey, 6> kKeys{{
    {"Scaglioni", "Limite1"},
    {"Scaglioni", "Limite2"},
    {"Scaglioni", "Limite3"},
    {"Aliquote", "Aliquota1"},
    {"Aliquote", "Aliquota2"},
    {"Aliquote", "Aliquota3"},
}};

double& entry(tax::ModuleState& state, std::size_t i)
{
    return i < 3 ? state.LimitiScaglioni()[i] : state.Aliquote()[i - 3];
}

double expectedEntry(std::string_view bytes, std::size_t i, const tax::Locale& locale)
{
    tax::ModuleState builtIn;
    const std::string value = fuzzref::referenceIniValue(bytes, kKeys[i].section, kKeys[i].key);
    const std::optional<std::string> kept = fuzzref::keptAscii(value);
    if (value.empty() || !kept || !fuzzref::matchesNumberGrammar(*kept, locale)) {
        return entry(builtIn, i);
    }
    const fuzzref::Expected e = fuzzref::expectedValue(*kept, locale);
    return e.overflow ? entry(builtIn, i) : e.value;
}

void readsAsTheRulesSay(std::string_view bytes, const tax::IniDocument& doc,
                        const tax::Locale& locale, std::size_t failAt)
{
    std::vector<std::pair<std::string_view, std::string_view>> asked;
    const tax::ConfigReader reader = [&](std::string_view section, std::string_view key) {
        if (asked.size() == failAt) {
            throw tax::Error("disk gone");
        }
        asked.emplace_back(section, key);
        return doc.value(section, key);
    };
    tax::ModuleState state;
    const tax::ConfigResult result = tax::LeggiTabella(state, reader, locale);

    const std::size_t read = std::min(failAt, kKeys.size());
    FUZZ_CHECK(asked.size() == read, "reads each key once and stops at a failure");
    FUZZ_CHECK(std::equal(asked.begin(), asked.end(), kKeys.begin(),
                          [](const auto& a, const tax::IniKey& k) {
                              return a.first == k.section && a.second == k.key;
                          }),
               "reads the six keys in order");
    if (failAt < kKeys.size()) {
        FUZZ_CHECK(result.outcome == tax::ConfigOutcome::Failed &&
                       result.message == std::string(tax::kConfigErrorPrefix) + "disk gone",
                   "a failed read is reported with its message");
    } else {
        FUZZ_CHECK(result.outcome == tax::ConfigOutcome::Read && result.message.empty(),
                   "a readable file is read without notice");
    }
    tax::ModuleState builtIn;
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const double want = i < read ? expectedEntry(bytes, i, locale) : entry(builtIn, i);
        FUZZ_CHECK(entry(state, i) == want, "an entry holds the file's number or its default");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const tax::IniDocument doc = tax::IniDocument::parse(bytes, kKeys);
    for (const auto& [section, key] : kKeys) {
        const std::optional<std::string> kept =
            fuzzref::keptAscii(fuzzref::referenceIniValue(bytes, section, key));
        FUZZ_CHECK(!kept || doc.value(section, key) == *kept,
                   "the value text follows the profile-file rules");
    }
    // The failing key varies with the input; 6 and above read the whole table.
    const std::size_t failAt = size % 8;
    readsAsTheRulesSay(bytes, doc, tax::kItalian, failAt);
    readsAsTheRulesSay(bytes, doc, tax::kPointDecimal, 6);
    return 0;
}
