#include "tax/numbers.h"

#include "tax/decimal.h"

#include <algorithm>
#include <bit>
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

namespace detail {

namespace {

constexpr std::uint64_t kScale[] = {1, 10, 100};

// Below this magnitude the rounded value scaled by 100 fits an uint64.
constexpr double kFastLimit = 1e17;

} // namespace

void toFixedDigits(double v, int decimals, FixedDigits& out)
{
    out.decimals = decimals;
    const double magnitude = std::fabs(v);
    if (magnitude >= kFastLimit) {
        // Such a double is an integer; to_chars writes its digits exactly.
        const auto res = std::to_chars(out.digits, out.digits + sizeof out.digits, magnitude,
                                       std::chars_format::fixed, 0);
        char* p = res.ptr;
        for (int i = 0; i < decimals; ++i) {
            *p++ = '0';
        }
        out.length = static_cast<int>(p - out.digits);
        out.negative = v < 0;
        return;
    }
    // magnitude = m * 2^e exactly; scaled = m * 10^decimals < 2^60, so the rounding is exact.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>(bits >> 52);
    std::uint64_t m = bits & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t{1} << 52;
        e = biased - 1075;
    }
    const std::uint64_t scaled = m * kScale[decimals];
    std::uint64_t n = 0;
    if (e >= 0) {
        n = scaled << e; // e <= 4 below 1e17
    } else if (e > -64) {
        const int s = -e;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << s) - 1);
        n = (scaled >> s) + (rest >= (std::uint64_t{1} << (s - 1)) ? 1 : 0);
    } // else below 2^-4 after scaling: rounds to 0

    const std::uint64_t rounded = n;
    // Digits from the right, at least decimals + 1 of them.
    char tmp[24];
    char* p = tmp + sizeof tmp;
    int count = 0;
    do {
        *--p = static_cast<char>('0' + n % 10);
        n /= 10;
        ++count;
    } while (n != 0 || count <= decimals);
    std::copy_n(p, count, out.digits);
    out.length = count;
    out.negative = v < 0 && rounded != 0;
}

std::size_t fixedLength(const FixedDigits& d, const Locale& locale, bool group)
{
    std::size_t len = static_cast<std::size_t>(d.length) + (d.negative ? 1 : 0);
    if (d.decimals > 0) {
        len += locale.decimal.size();
    }
    if (group) {
        len += static_cast<std::size_t>((d.integerDigits() - 1) / 3) * locale.thousands.size();
    }
    return len;
}

namespace {

char* copyText(char* p, std::string_view text)
{
    for (const char c : text) {
        *p++ = c;
    }
    return p;
}

} // namespace

void appendFixed(std::string& out, const FixedDigits& d, const Locale& locale, bool group)
{
    const std::size_t old = out.size();
    out.resize(old + fixedLength(d, locale, group));
    char* p = out.data() + old;
    if (d.negative) {
        *p++ = '-';
    }
    const int intDigits = d.integerDigits();
    const char* digit = d.digits;
    if (group) {
        const int first = (intDigits - 1) % 3 + 1;
        p = std::copy_n(digit, first, p);
        digit += first;
        for (int i = first; i < intDigits; i += 3) {
            p = copyText(p, locale.thousands);
            p = std::copy_n(digit, 3, p);
            digit += 3;
        }
    } else {
        p = std::copy_n(digit, intDigits, p);
        digit += intDigits;
    }
    if (d.decimals > 0) {
        p = copyText(p, locale.decimal);
        std::copy_n(digit, d.decimals, p);
    }
}

} // namespace detail

void appendMoney(std::string& out, double v, const Locale& locale)
{
    detail::FixedDigits d;
    detail::toFixedDigits(checked(v), 2, d);
    detail::appendFixed(out, d, locale, true);
}

std::string moneyText(double v, const Locale& locale)
{
    detail::FixedDigits d;
    detail::toFixedDigits(checked(v), 2, d);
    std::string out;
    out.reserve(detail::fixedLength(d, locale, true));
    detail::appendFixed(out, d, locale, true);
    return out;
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
    detail::FixedDigits d;
    detail::toFixedDigits(checked(numberArg(arg)), kind == Placeholder::Fixed0 ? 0 : 2, d);
    detail::appendFixed(out, d, locale, kind == Placeholder::Money);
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
