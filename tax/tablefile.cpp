#include "tax/tablefile.h"

#include "tax/ini.h"
#include "tax/textfile.h"
#include "tax/visible.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <new>
#include <system_error>

namespace tax {

namespace {

constexpr std::string_view kNameSection = "Tabella";
constexpr std::string_view kLimitSection = "Scaglioni";
constexpr std::string_view kRateSection = "Aliquote";

// Keys 1 to kMaxBrackets, and one more to tell a file of too many brackets.
constexpr std::size_t kKeyCount = kMaxBrackets + 1;
constexpr std::array<std::string_view, kKeyCount> kLimitKeys{
    "Limite1", "Limite2", "Limite3", "Limite4",  "Limite5", "Limite6",
    "Limite7", "Limite8", "Limite9", "Limite10", "Limite11"};
constexpr std::array<std::string_view, kKeyCount> kRateKeys{
    "Aliquota1", "Aliquota2", "Aliquota3", "Aliquota4",  "Aliquota5", "Aliquota6",
    "Aliquota7", "Aliquota8", "Aliquota9", "Aliquota10", "Aliquota11"};

constexpr std::array<IniKey, 1 + 2 * kKeyCount> wantedKeys()
{
    std::array<IniKey, 1 + 2 * kKeyCount> keys{};
    keys[0] = {kNameSection, "Nome"};
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        keys[1 + i] = {kLimitSection, kLimitKeys[i]};
        keys[1 + kKeyCount + i] = {kRateSection, kRateKeys[i]};
    }
    return keys;
}
constexpr auto kWantedKeys = wantedKeys();

// Why a file is not a table; the message of TableFileResult::notice without its opening.
struct NotATable
{
    std::string reason;
};

std::string keyName(std::string_view section, std::string_view key)
{
    return std::string(key) + " nella sezione [" + std::string(section) + "]";
}

double number(const IniDocument& doc, std::string_view section, std::string_view key,
              const Locale& locale)
{
    const std::string text = doc.value(section, key);
    if (text.empty()) {
        throw NotATable{"manca il valore di " + keyName(section, key)};
    }
    const std::optional<double> value = tryParseStrict(text, locale);
    if (!value) {
        throw NotATable{keyName(section, key) + " vale \"" + visibleText(text) +
                        "\", che non è un numero"};
    }
    return *value;
}

// The number of brackets: the highest key number present in either section.
std::size_t bracketCount(const IniDocument& doc)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < kKeyCount; ++i) {
        if (!doc.value(kLimitSection, kLimitKeys[i]).empty() ||
            !doc.value(kRateSection, kRateKeys[i]).empty()) {
            count = i + 1;
        }
    }
    if (count > kMaxBrackets) {
        const bool limit = !doc.value(kLimitSection, kLimitKeys[kMaxBrackets]).empty();
        throw NotATable{(limit ? keyName(kLimitSection, kLimitKeys[kMaxBrackets])
                               : keyName(kRateSection, kRateKeys[kMaxBrackets])) +
                        ": una tabella ha al massimo " + std::to_string(kMaxBrackets) +
                        " scaglioni"};
    }
    if (count == 0) {
        throw NotATable{"manca il valore di " + keyName(kLimitSection, kLimitKeys[0])};
    }
    return count;
}

// A missing key below the highest one present is a gap, named with the key that follows it.
void checkNoGap(const IniDocument& doc, std::string_view section,
                const std::array<std::string_view, kKeyCount>& keys, std::size_t count)
{
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (!doc.value(section, keys[i]).empty()) {
            continue;
        }
        for (std::size_t j = i + 1; j < count; ++j) {
            if (!doc.value(section, keys[j]).empty()) {
                throw NotATable{"manca il valore di " + keyName(section, keys[i]) + ", ma c'è " +
                                std::string(keys[j]) + ": la numerazione non ha salti"};
            }
        }
    }
}

NamedTable readTable(const IniDocument& doc, const std::filesystem::path& path,
                     const Locale& locale)
{
    const std::size_t count = bracketCount(doc);
    checkNoGap(doc, kLimitSection, kLimitKeys, count);
    checkNoGap(doc, kRateSection, kRateKeys, count);
    NamedTable named;
    BracketTable& table = named.table;
    for (std::size_t i = 0; i < count; ++i) {
        const double limit = number(doc, kLimitSection, kLimitKeys[i], locale);
        if (i == 0 && !(limit > 0.0)) {
            throw NotATable{keyName(kLimitSection, kLimitKeys[i]) + " vale " +
                            floatToStr(limit, locale) +
                            ": il primo limite deve essere maggiore di 0"};
        }
        if (i > 0 && !(limit > table.limits.back())) {
            throw NotATable{
                keyName(kLimitSection, kLimitKeys[i]) + " vale " + floatToStr(limit, locale) +
                ", non più di " + std::string(kLimitKeys[i - 1]) + " (" +
                floatToStr(table.limits.back(), locale) + "): i limiti devono crescere"};
        }
        table.limits.push_back(limit);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const double rate = number(doc, kRateSection, kRateKeys[i], locale);
        if (!(rate >= 0.0 && rate <= 1.0)) {
            throw NotATable{
                keyName(kRateSection, kRateKeys[i]) + " vale " + floatToStr(rate, locale) +
                ", fuori da 0-100 % (l'aliquota si scrive come frazione: 23E-2 = 23 %)"};
        }
        table.rates.push_back(rate);
    }
    named.name = visibleText(doc.value(kNameSection, "Nome"));
    if (named.name.empty()) {
        named.name = visibleName(path.stem());
    }
    return named;
}

// `shown`: the file as the notice names it.
std::string notice(std::string_view shown, std::string_view reason)
{
    return "Tabella \"" + std::string(shown) + "\" non usata: " + std::string(reason) + '.';
}

TableFileResult tableOf(std::string_view bytes, const std::filesystem::path& name,
                        std::string_view shown, const Locale& locale)
{
    try {
        return {readTable(IniDocument::parse(bytes, kWantedKeys), name, locale), {}};
    } catch (const NotATable& e) {
        return {std::nullopt, notice(shown, e.reason)};
    }
}

// The year in a file's name, or a number after every year.
int yearOf(const std::filesystem::path& file)
{
    const std::string stem = visibleName(file.stem());
    for (std::size_t i = 0; i + 4 <= stem.size(); ++i) {
        const auto digit = [&](std::size_t k) {
            return k < stem.size() && stem[k] >= '0' && stem[k] <= '9';
        };
        if ((i == 0 || !digit(i - 1)) && digit(i) && digit(i + 1) && digit(i + 2) && digit(i + 3) &&
            !digit(i + 4)) {
            return std::stoi(stem.substr(i, 4));
        }
    }
    return 10000;
}

bool isIni(const std::filesystem::path& file)
{
    std::string ext = visibleName(file.extension());
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; });
    return ext == ".ini";
}

} // namespace

TableFileResult readTableFile(const std::filesystem::path& path, const Locale& locale)
{
    const std::string shown = shownPath(path);
    try {
        const std::optional<std::string> bytes = readTextFile(path);
        if (!bytes) {
            return {std::nullopt, notice(shown, systemCause(ENOENT))};
        }
        return tableOf(*bytes, path, shown, locale);
    } catch (const FileError& e) {
        return {std::nullopt, notice(shown, e.cause())};
    } catch (const std::bad_alloc&) {
        return {std::nullopt, notice(shown, "memoria insufficiente")};
    }
}

TableFileResult readTableText(std::string_view bytes, const std::filesystem::path& name,
                              const Locale& locale)
{
    if (bytes.size() > kMaxTextFileBytes) {
        return {std::nullopt, notice(visibleName(name), kTooLargeCause)};
    }
    try {
        return tableOf(bytes, name, visibleName(name), locale);
    } catch (const std::bad_alloc&) {
        return {std::nullopt, notice(visibleName(name), "memoria insufficiente")};
    }
}

std::vector<std::filesystem::path> listTableFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        if (isIni(it->path()) && it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    std::sort(files.begin(), files.end(),
              [](const std::filesystem::path& a, const std::filesystem::path& b) {
                  const int ya = yearOf(a);
                  const int yb = yearOf(b);
                  return ya != yb ? ya < yb : a.filename() < b.filename();
              });
    return files;
}

} // namespace tax
