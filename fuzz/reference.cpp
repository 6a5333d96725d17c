/*
 * Computes, by slow but simple means, the results that number parsing, Money formatting and INI
 * reading are compared with. Number texts take two separate paths: one reduces them to their shape
 * and matches a regular expression, the other rewrites them for from_chars, so a value means
 * something only when the match succeeded. INI bytes are first narrowed to ASCII plus two marker
 * bytes and then scanned line by line. keptAscii relies on those markers, so it has to be given a
 * value that came from referenceIniValue.
 */
#include "fuzz/reference.h"

#include "tax/ini.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <regex>

namespace fuzzref {

namespace {

std::string escaped(std::string_view separator)
{
    std::string out;
    for (const char c : separator) {
        // Letters and digits stay bare because a backslash can give them a meaning of their own in
        // a regular expression, as in \d; a '.' has to become "\." or it would match any
        // character. The cast keeps isalnum away from negative values, for which it is undefined.
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
            out += '\\';
        }
        out += c;
    }
    return out;
}

// Runs of digits and runs of spaces shrink to one: the grammar only counts them as "one or
// more" or "any", and std::regex recurses once per character it consumes.
std::string squeezed(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        const bool digit = c >= '0' && c <= '9';
        // Digits are written as '0', so a '0' at the end of out means that a digit run is open.
        // "1234,50  " becomes "0,0 ".
        if (!out.empty() && ((digit && out.back() == '0') || (c == ' ' && out.back() == ' '))) {
            continue;
        }
        out += digit ? '0' : c;
    }
    return out;
}

// Turns "+1234,5 " into "1234.5" when the separator is a comma. Spaces and '+' go wherever they
// stand, so "1 2" becomes "12": the result counts only for a text that the grammar accepts. The
// separator must not be empty, or the loop would never advance.
std::string normalised(std::string_view text, const tax::Locale& locale)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i, locale.decimal.size()) == locale.decimal) {
            out += '.';
            i += locale.decimal.size();
        } else {
            if (text[i] != ' ' && text[i] != '+') {
                out += text[i];
            }
            ++i;
        }
    }
    return out;
}

} // namespace

bool matchesNumberGrammar(std::string_view text, const tax::Locale& locale)
{
    static const auto grammarOf = [](const tax::Locale& l) {
        const std::string d = escaped(l.decimal);
        return std::regex(" *[+-]?([0-9]+(" + d + "[0-9]*)?|" + d + "[0-9]+)([eE][+-]?[0-9]+)? *");
    };
    // Compiled once and kept, as building a regular expression for each input would be slow.
    static const std::regex italian = grammarOf(tax::kItalian);
    static const std::regex point = grammarOf(tax::kPointDecimal);
    // The targets fuzz these two settings only.
    const std::regex& grammar = locale == tax::kItalian ? italian : point;
    return std::regex_match(squeezed(text), grammar);
}

Expected expectedValue(std::string_view text, const tax::Locale& locale)
{
    const std::string n = normalised(text, locale);
    Expected e;
    const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), e.value);
    if (ec == std::errc{} && end == n.data() + n.size()) {
        return e;
    }
    // from_chars leaves the value unset when it is out of range and does not tell too large from
    // too small; strtod does. "1e400" gives infinity and sets overflow, while "1e-400" gives 0 and
    // remains a number.
    const double v = std::strtod(n.c_str(), nullptr);
    e.overflow = std::isinf(v);
    e.value = v;
    return e;
}

std::string referenceMoney(double v, const tax::Locale& locale)
{
    // 309 integer digits at most, 1074 decimals at most.
    std::string exact(1500, '\0');
    // With 1100 decimals printf has nothing left to round, so the digits are exact. The longest
    // text is 309 + 1 + 1100 = 1410 characters, which fits the buffer. The sign is left out here
    // and decided after rounding.
    exact.resize(static_cast<std::size_t>(
        std::snprintf(exact.data(), exact.size(), "%.1100f", std::fabs(v))));
    const std::size_t point = exact.find('.');
    std::string digits = exact.substr(0, point) + exact.substr(point + 1, 2);
    // The third decimal alone decides, since the expansion is exact: 0.125 goes up to 0.13, while
    // 2.675, stored as 2.67499..., goes to 2.67. A carry runs left through the nines: 9.999 has
    // digits "999", which turn to "000" and gain a leading 1, giving 10 and 00.
    if (exact[point + 3] >= '5') {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') {
            digits[--i] = '0';
        }
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    const std::string integer = digits.substr(0, digits.size() - 2);
    std::string out;
    // Looks at the rounded digits, so -0.004 with digits "000" gets no sign.
    if (v < 0 && digits.find_first_not_of('0') != std::string::npos) {
        out += '-';
    }
    for (std::size_t i = 0; i < integer.size(); ++i) {
        // Separates where a multiple of three digits is left: 1234567 splits before indexes 1 and
        // 4, into 1, 234 and 567.
        if (i > 0 && (integer.size() - i) % 3 == 0) {
            out += locale.thousands;
        }
        out += integer[i];
    }
    return out + locale.decimal + digits.substr(digits.size() - 2);
}

bool holdsInfOrNan(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower.find("inf") != std::string::npos || lower.find("nan") != std::string::npos;
}

} // namespace fuzzref

namespace fuzzref {

namespace {

constexpr char kNonAscii = '\x80';
constexpr char kWide = '\x81'; // a character of two UTF-16 units

std::string narrowed(std::string_view bytes)
{
    std::string out;
    if (bytes.starts_with("\xFF\xFE")) {
        // Units are read low byte first; an odd byte at the end is ignored.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
            const unsigned unit = static_cast<unsigned char>(bytes[i]) |
                                  static_cast<unsigned char>(bytes[i + 1]) << 8;
            const bool high = unit >= 0xD800 && unit <= 0xDBFF;
            if (high && i + 3 < bytes.size()) {
                const unsigned next = static_cast<unsigned char>(bytes[i + 2]) |
                                      static_cast<unsigned char>(bytes[i + 3]) << 8;
                if (next >= 0xDC00 && next <= 0xDFFF) {
                    // Together with the loop's own step this skips all four bytes of the pair. A
                    // surrogate without its partner falls through and counts as one unit.
                    i += 2;
                    out += kWide;
                    continue;
                }
            }
            out += unit < 0x80 ? static_cast<char>(unit) : kNonAscii;
        }
        return out;
    }
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        bytes.remove_prefix(3);
    }
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        out += b < 0x80 ? c : (b & 0xF8) == 0xF0 ? kWide : kNonAscii;
    }
    return out;
}

std::string_view trimmed(std::string_view s)
{
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; };
    while (!s.empty() && blank(s.front())) {
        s.remove_prefix(1);
    }
    while (!s.empty() && blank(s.back())) {
        s.remove_suffix(1);
    }
    return s;
}

bool sameName(std::string_view a, std::string_view b)
{
    const auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; };
    // The sizes must be compared first, because std::equal takes its length from a alone and would
    // read past a shorter b.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return fold(x) == fold(y); });
}

} // namespace

std::string referenceIniValue(std::string_view bytes, std::string_view section,
                              std::string_view key)
{
    const std::string text = narrowed(bytes);
    bool seen = false;      // a section named `section` has opened
    bool inSection = false; // inside the first of them
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        end = end == std::string::npos ? text.size() : end;
        const std::string_view line = trimmed(std::string_view(text).substr(start, end - start));
        // CRLF counts as one line end. At the end of the text compare sees an empty rest, and
        // start moves past the size, which ends the loop.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
        if (line.empty() || line[0] == ';') {
            continue;
        }
        if (line[0] == '[' && line.find(']') != std::string_view::npos) {
            // Any further header closes the section, so a key that stands only in a later section
            // of the same name is not found.
            if (inSection) {
                return {};
            }
            const bool named = sameName(trimmed(line.substr(1, line.rfind(']') - 1)), section);
            inSection = named && !seen;
            seen = seen || named;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (inSection && eq != std::string_view::npos &&
            sameName(trimmed(line.substr(0, eq)), key)) {
            std::string_view value = trimmed(line.substr(eq + 1));
            // A lone quote is kept, and only one pair is removed. Blanks inside the quotes
            // survive, as trimming came before.
            if (value.size() >= 2 && (value[0] == '"' || value[0] == '\'') &&
                value.back() == value[0]) {
                value = value.substr(1, value.size() - 2);
            }
            return std::string(value);
        }
    }
    return {};
}

} // namespace fuzzref

namespace fuzzref {

std::optional<std::string> keptAscii(std::string_view value)
{
    std::size_t units = 0;
    std::size_t kept = 0;
    for (; kept < value.size(); ++kept) {
        const std::size_t width = value[kept] == kWide ? 2 : 1;
        // A two-unit character is kept whole or not at all: with 2046 units taken it would make
        // 2048, so the value ends before it.
        if (units + width > tax::kMaxValueUnits) {
            break;
        }
        units += width;
    }
    value = value.substr(0, kept);
    // Searched after the cut, so a non-ASCII character beyond the limit does not matter.
    if (value.find_first_of(std::string_view("\x80\x81", 2)) != std::string_view::npos) {
        return std::nullopt;
    }
    return std::string(value);
}

} // namespace fuzzref
