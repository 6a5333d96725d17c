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

constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Below this magnitude the rounded value scaled by 100 fits an uint64.
constexpr double kFastLimit = 1e17;

} // namespace

void toFixedDigits(double v, int decimals, FixedDigits& out)
{
    out.decimals = decimals;
    const double magnitude = std::fabs(v);
    if (magnitude >= kFastLimit) {
        // Such a double is an integer; to_chars writes its digits exactly.
        const auto res = std::to_chars(out.buffer, out.buffer + sizeof out.buffer, magnitude,
                                       std::chars_format::fixed, 0);
        char* p = std::fill_n(res.ptr, decimals, '0');
        out.start = 0;
        out.length = static_cast<int>(p - out.buffer);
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
    out.negative = v < 0 && n != 0;

    // Digits right-aligned, two at a time; at least decimals + 1 of them.
    char* const end = out.buffer + sizeof out.buffer;
    char* p = end;
    while (n >= 100) {
        const auto pair = static_cast<std::size_t>(n % 100) * 2;
        *--p = kDigitPairs[pair + 1];
        *--p = kDigitPairs[pair];
        n /= 100;
    }
    if (n >= 10) {
        *--p = kDigitPairs[n * 2 + 1];
        *--p = kDigitPairs[n * 2];
    } else {
        *--p = static_cast<char>('0' + n);
    }
    while (end - p <= decimals) {
        *--p = '0';
    }
    out.start = static_cast<int>(p - out.buffer);
    out.length = static_cast<int>(end - p);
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

// Writes exactly fixedLength(d, locale, group) bytes at p.
void writeFixed(char* p, const FixedDigits& d, const Locale& locale, bool group)
{
    if (d.negative) {
        *p++ = '-';
    }
    const int intDigits = d.integerDigits();
    const char* digit = d.digits();
    const char* const intEnd = digit + intDigits;
    if (group) {
        for (int first = (intDigits - 1) % 3 + 1; first > 0; --first) {
            *p++ = *digit++;
        }
        while (digit != intEnd) {
            p = copyText(p, locale.thousands);
            *p++ = *digit++;
            *p++ = *digit++;
            *p++ = *digit++;
        }
    } else {
        while (digit != intEnd) {
            *p++ = *digit++;
        }
    }
    if (d.decimals > 0) {
        p = copyText(p, locale.decimal);
        for (int i = 0; i < d.decimals; ++i) {
            *p++ = *digit++;
        }
    }
}

} // namespace

void appendFixed(std::string& out, const FixedDigits& d, const Locale& locale, bool group)
{
    const std::size_t len = fixedLength(d, locale, group);
    char small[64];
    if (len <= sizeof small) {
        writeFixed(small, d, locale, group);
        out.append(small, len);
    } else {
        const std::size_t old = out.size();
        out.resize(old + len);
        writeFixed(out.data() + old, d, locale, group);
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
