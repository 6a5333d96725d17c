#include "tax/cents.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <utility>

namespace tax {

namespace {

// digits × 10^exponent, the digits without leading zeros (none for 0).
struct Decimal
{
    std::string digits;
    std::int64_t exponent = 0;
    bool negative = false;
};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The decimal value of a text of the strict reader's grammar (spaces, a sign, digits with at most
// one separator, an exponent), which floatToStr's texts follow too.
Decimal decimalOf(std::string_view text, std::string_view separator)
{
    Decimal d;
    std::size_t i = std::min(text.find_first_not_of(' '), text.size());
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        d.negative = text[i] == '-';
        ++i;
    }
    bool fraction = false;
    while (i < text.size()) {
        if (isDigit(text[i])) {
            if (!d.digits.empty() || text[i] != '0')
                d.digits += text[i];
            if (fraction)
                --d.exponent;
            ++i;
        } else if (!fraction && !separator.empty() && text.substr(i).starts_with(separator)) {
            fraction = true;
            i += separator.size();
        } else {
            break;
        }
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
            negative = text[i] == '-';
            ++i;
        }
        // Held as the strict reader holds it: an exponent past 10^9 is no different.
        std::int64_t e = 0;
        for (; i < text.size() && isDigit(text[i]); ++i)
            e = std::min<std::int64_t>(e * 10 + (text[i] - '0'), 1'000'000'000);
        d.exponent += negative ? -e : e;
    }
    return d;
}

// digits × n, exactly; n below 10^17 keeps every step within 64 bits.
std::string times(const std::string& digits, std::uint64_t n)
{
    if (digits.empty() || n == 0)
        return {};
    std::string out;
    std::uint64_t carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        carry += static_cast<std::uint64_t>(*it - '0') * n;
        out += static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    for (; carry != 0; carry /= 10)
        out += static_cast<char>('0' + carry % 10);
    std::reverse(out.begin(), out.end());
    return out;
}

// |d| rounded to an integer, half away from zero: the first digit dropped decides. Empty when
// it has more than `most` digits (at most 18).
std::optional<std::uint64_t> roundedMagnitude(const Decimal& d, int most)
{
    const auto length = static_cast<std::int64_t>(d.digits.size());
    if (length == 0)
        return 0;
    const std::int64_t kept = length + std::min<std::int64_t>(d.exponent, 0);
    const std::int64_t zeros = std::max<std::int64_t>(d.exponent, 0);
    if (kept < 0)
        return 0; // below a tenth
    if (kept + zeros > most)
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::int64_t i = 0; i < kept; ++i)
        value =
            value * 10 + static_cast<std::uint64_t>(d.digits[static_cast<std::size_t>(i)] - '0');
    for (std::int64_t i = 0; i < zeros; ++i)
        value *= 10;
    if (kept < length && d.digits[static_cast<std::size_t>(kept)] >= '5')
        ++value;
    std::uint64_t limit = 1;
    for (int i = 0; i < most; ++i)
        limit *= 10;
    if (value >= limit)
        return std::nullopt;
    return value;
}

// The rate as digits / 10^places with at most 15 significant digits, found on doubles: the
// fewest places whose decimal the double is nearest to. That decimal is the one floatToStr
// writes (no two such decimals share a double). Empty for a rate no such decimal gives.
std::optional<std::pair<std::uint64_t, int>> shortDecimal(double rate)
{
    const double magnitude = std::fabs(rate);
    double scale = 1.0; // 10^places, exact
    for (int places = 0; places <= 15; ++places, scale *= 10.0) {
        const double scaled = magnitude * scale;
        if (scaled >= 1e15)
            return std::nullopt;
        const double digits = std::round(scaled);
        if (digits / scale == magnitude)
            return std::pair(static_cast<std::uint64_t>(digits), places);
    }
    return std::nullopt;
}

// cents × rate to the cent, half away from zero, on 64 bits where the product fits: the common
// case, without a text.
std::optional<std::uint64_t> productOn64Bits(std::uint64_t cents, double rate)
{
    const auto decimal = shortDecimal(rate);
    if (!decimal || (decimal->first != 0 && cents > UINT64_MAX / decimal->first))
        return std::nullopt;
    const std::uint64_t product = cents * decimal->first;
    std::uint64_t unit = 1;
    for (int i = 0; i < decimal->second; ++i)
        unit *= 10;
    const std::uint64_t rest = product % unit;
    return product / unit + (unit > 1 && rest >= unit / 2 ? 1 : 0);
}

} // namespace

double roundToCent(double euros)
{
    if (std::fabs(checked(euros)) >= kExactEuros)
        return euros;
    return static_cast<double>(centsOf(euros)) / 100.0;
}

double centTax(double amount, double rate)
{
    checked(rate);
    if (std::fabs(checked(amount)) < kExactEuros) {
        const std::int64_t cents = centsOf(amount);
        const auto magnitude = static_cast<std::uint64_t>(std::llabs(cents));
        const bool negative = (cents < 0) != (rate < 0);
        std::optional<std::uint64_t> m = productOn64Bits(magnitude, rate);
        if (!m) {
            const Decimal r = decimalOf(floatToStr(rate, kPointDecimal), ".");
            m = roundedMagnitude({times(r.digits, magnitude), r.exponent, negative}, 15);
        }
        // Below 10^15 cents, kExactEuros: the product's cents held exactly.
        if (m && *m < 1'000'000'000'000'000) {
            const double euros = static_cast<double>(*m) / 100.0;
            return *m == 0 ? 0.0 : negative ? -euros : euros;
        }
    }
    const double product = checked(amount * rate);
    if (!(std::fabs(product) < 0x1p63))
        throw Error(std::string(kInvalidOperation));
    return roundToCent(product);
}

std::optional<std::int64_t> parseCents(std::string_view text, const Locale& locale)
{
    if (!tryParseStrict(text, locale))
        return std::nullopt;
    Decimal d = decimalOf(text, locale.decimal);
    d.exponent += 2;
    const auto cents =
        static_cast<std::int64_t>(roundedMagnitude(d, 18).value_or(std::uint64_t(kMaxCents)));
    return d.negative ? -cents : cents;
}

} // namespace tax
