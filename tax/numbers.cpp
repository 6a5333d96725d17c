#include "tax/numbers.h"

#include "tax/compat.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <span>
#include <stdexcept>

namespace tax {

void throwFloatingPointFault(double v)
{
    throw Error(std::string(std::isnan(v) ? kInvalidOperation : kOverflow));
}

std::int64_t roundHalfEven(double v)
{
    if (!std::isfinite(v)) {
        throw Error(std::string(kInvalidOperation));
    }
    // v - floor(v) is exact for every double, so ties are seen exactly.
    double r = std::floor(v);
    const double diff = v - r;
    if (diff > 0.5 || (diff == 0.5 && std::fmod(r, 2.0) != 0.0)) {
        r += 1.0;
    }
    // -2^63 is the lowest int64; 2^63 is one above the highest.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) {
        throw Error(std::string(kInvalidOperation));
    }
    return static_cast<std::int64_t>(r);
}

namespace {

constexpr std::uint64_t kScale[] = {1, 10, 100};

// "000" to "999", for writing three digits at a time.
constexpr auto kTriples = [] {
    std::array<char, 3000> t{};
    for (std::size_t i = 0; i < 1000; ++i) {
        t[3 * i] = static_cast<char>('0' + i / 100);
        t[3 * i + 1] = static_cast<char>('0' + i / 10 % 10);
        t[3 * i + 2] = static_cast<char>('0' + i % 10);
    }
    return t;
}();

// Below this magnitude the rounded value scaled by 100 fits an uint64.
constexpr double kFastLimit = 1e17;

// round(magnitude * 10^decimals), half away from zero, exact: magnitude = m * 2^e and
// m * 10^decimals < 2^60. magnitude must lie below kFastLimit.
std::uint64_t scaledRounded(double magnitude, int decimals)
{
    const auto bits = compat::bitsOf(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    const std::uint64_t scaled = m * kScale[decimals];
    if (e >= 0) {
        return scaled << e; // e <= 4 below 1e17
    }
    if (e <= -64) {
        return 0; // below 2^-4 after scaling
    }
    const int s = -e;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << s) - 1);
    return (scaled >> s) + (rest >= (std::uint64_t{1} << (s - 1)) ? 1 : 0);
}

char* putBefore(char* p, std::string_view text)
{
    p -= text.size();
    std::copy(text.begin(), text.end(), p);
    return p;
}

// 10^17 and more: an integer, whose digits to_chars writes exactly.
void appendLarge(std::string& out, double v, int decimals, bool group, const Locale& locale)
{
    char digits[320];
    const auto res = compat::toFixedInteger(digits, digits + sizeof digits, std::fabs(v));
    const auto count = static_cast<std::size_t>(res.ptr - digits);
    if (v < 0) {
        out += '-';
    }
    std::size_t first = group ? (count - 1) % 3 + 1 : count;
    out.append(digits, first);
    for (; first < count; first += 3) {
        out += locale.thousands;
        out.append(digits + first, 3);
    }
    if (decimals > 0) {
        out += locale.decimal;
        out.append(static_cast<std::size_t>(decimals), '0');
    }
}

// |v| rounded to `decimals` (0 or 2) places, at least one integer digit, grouped by three when
// `group`; a minus sign unless the rounded value is zero. v must be finite.
void appendFixed(std::string& out, double v, int decimals, bool group, const Locale& locale)
{
    const double magnitude = std::fabs(v);
    if (magnitude >= kFastLimit) {
        appendLarge(out, v, decimals, group, locale);
        return;
    }
    std::uint64_t n = scaledRounded(magnitude, decimals);
    const bool negative = v < 0 && n != 0;
    const std::string_view thousands = group ? std::string_view(locale.thousands) : "";

    // Written right to left: at most 20 digits, 6 separators, the decimal separator and a sign.
    char small[96];
    std::string large;
    const std::size_t room = 24 + 6 * thousands.size() + locale.decimal.size();
    char* buf = small;
    if (room > sizeof small) {
        large.resize(room);
        buf = large.data();
    }
    char* const end = buf + room;
    char* p = end;
    if (decimals > 0) {
        for (int i = 0; i < decimals; ++i) {
            *--p = static_cast<char>('0' + n % 10);
            n /= 10;
        }
        p = putBefore(p, locale.decimal);
    }
    while (n >= 1000) {
        p -= 3;
        std::copy_n(kTriples.data() + (n % 1000) * 3, 3, p);
        p = putBefore(p, thousands);
        n /= 1000;
    }
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
    } while (n != 0);
    if (negative) {
        *--p = '-';
    }
    out.append(p, static_cast<std::size_t>(end - p));
}

} // namespace

void appendMoney(std::string& out, double v, const Locale& locale)
{
    appendFixed(out, checked(v), 2, true, locale);
}

std::string moneyText(double v, const Locale& locale)
{
    std::string out;
    appendMoney(out, v, locale);
    return out;
}

std::int64_t centsOf(double euros)
{
    const double magnitude = std::fabs(checked(euros));
    const std::int64_t cents = magnitude * 100.0 >= static_cast<double>(kMaxCents)
                                   ? kMaxCents
                                   : static_cast<std::int64_t>(scaledRounded(magnitude, 2));
    return euros < 0 ? -cents : cents;
}

std::string euroText(double v, const Locale& locale)
{
    return moneyText(v, locale) + " €";
}

std::string limitText(double v, const Locale& locale)
{
    std::string text = moneyText(v, locale);
    if (std::floor(v) == v)
        text.resize(text.size() - locale.decimal.size() - 2);
    return text;
}

namespace {

double numberArg(const FormatArg& arg)
{
    if (const auto* d = std::get_if<double>(&arg)) {
        return *d;
    }
    if (const auto* i = std::get_if<std::int64_t>(&arg)) {
        return static_cast<double>(*i);
    }
    throw std::invalid_argument("format: a number placeholder got a text");
}

enum class Placeholder
{
    Percent,
    Fixed2,
    Fixed0,
    Money,
    Integer,
    Text
};

// The placeholder at the start of `rest` (the text after '%') and its length.
std::pair<Placeholder, std::size_t> placeholderAt(std::string_view rest, std::string_view pattern)
{
    if (!rest.empty()) {
        switch (rest[0]) {
        case '%':
            return {Placeholder::Percent, 1};
        case 'n':
            return {Placeholder::Money, 1};
        case 'd':
            return {Placeholder::Integer, 1};
        case 's':
            return {Placeholder::Text, 1};
        case '.':
            if (rest.size() >= 3 && rest[2] == 'f' && (rest[1] == '2' || rest[1] == '0')) {
                return {rest[1] == '2' ? Placeholder::Fixed2 : Placeholder::Fixed0, 3};
            }
            break;
        default:
            break;
        }
    }
    throw std::invalid_argument("format: unknown placeholder in \"" + std::string(pattern) + "\"");
}

void appendPlaceholder(std::string& out, Placeholder kind, const FormatArg& arg,
                       const Locale& locale)
{
    if (kind == Placeholder::Text) {
        const auto* s = std::get_if<std::string_view>(&arg);
        if (s == nullptr) {
            throw std::invalid_argument("format: %s got a number");
        }
        out += *s;
        return;
    }
    if (kind == Placeholder::Integer) {
        const auto* i = std::get_if<std::int64_t>(&arg);
        if (i == nullptr) {
            throw std::invalid_argument("format: %d got no integer");
        }
        char tmp[24];
        const auto res = std::to_chars(tmp, tmp + sizeof tmp, *i);
        out.append(tmp, res.ptr);
        return;
    }
    appendFixed(out, checked(numberArg(arg)), kind == Placeholder::Fixed0 ? 0 : 2,
                kind == Placeholder::Money, locale);
}

} // namespace

void appendFormat(std::string& out, std::string_view pattern, std::initializer_list<FormatArg> args,
                  const Locale& locale)
{
    const std::span<const FormatArg> values(args.begin(), args.size());
    std::size_t next = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        const std::size_t pct = pattern.find('%', i);
        if (pct == std::string_view::npos) {
            out += pattern.substr(i);
            break;
        }
        out += pattern.substr(i, pct - i);
        const auto [kind, length] = placeholderAt(pattern.substr(pct + 1), pattern);
        if (kind == Placeholder::Percent) {
            out += '%';
        } else {
            if (next >= values.size()) {
                throw std::invalid_argument("format: too few values for \"" + std::string(pattern) +
                                            "\"");
            }
            appendPlaceholder(out, kind, values[next++], locale);
        }
        i = pct + 1 + length;
    }
}

std::string formatText(std::string_view pattern, std::initializer_list<FormatArg> args,
                       const Locale& locale)
{
    std::string out;
    appendFormat(out, pattern, args, locale);
    return out;
}

} // namespace tax
