#include "tax/cents.h"

#include <algorithm>
#include <array>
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

std::uint64_t magnitudeOf(std::int64_t v)
{
    return v < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
}

// a × b in decimal digits, exactly, without leading zeros (none for 0).
std::string productDigits(std::uint64_t a, std::uint64_t b)
{
    const std::string x = std::to_string(a);
    const std::string y = std::to_string(b);
    std::array<unsigned, 40> sums{}; // 20 digits each; a column's sum stays below 20 × 81
    for (std::size_t i = 0; i < x.size(); ++i)
        for (std::size_t j = 0; j < y.size(); ++j)
            sums[i + j + 1] +=
                static_cast<unsigned>(x[i] - '0') * static_cast<unsigned>(y[j] - '0');
    const std::size_t length = x.size() + y.size();
    std::string out(length, '0');
    unsigned carry = 0;
    for (std::size_t k = length; k-- > 0;) {
        carry += sums[k];
        out[k] = static_cast<char>('0' + carry % 10);
        carry /= 10;
    }
    out.erase(0, std::min(out.find_first_not_of('0'), out.size()));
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

} // namespace

double roundToCent(double euros)
{
    if (std::fabs(checked(euros)) >= kExactEuros)
        return euros;
    return static_cast<double>(centsOf(euros)) / 100.0;
}

DecimalRate decimalRate(double rate)
{
    checked(rate);
    if (const auto d = shortDecimal(rate)) {
        const auto units = static_cast<std::int64_t>(d->first);
        return {rate < 0 ? -units : units, -d->second};
    }
    const Decimal d = decimalOf(floatToStr(rate, kPointDecimal), ".");
    std::int64_t units = 0;
    for (const char digit : d.digits) // at most 15, floatToStr's significant digits
        units = units * 10 + (digit - '0');
    return {d.negative ? -units : units, static_cast<int>(d.exponent)};
}

void detail::throwBeyondRange()
{
    throw Error("Importo oltre i limiti del calcolo al centesimo");
}

std::optional<Cents> detail::centsTimesWide(Cents cents, DecimalRate rate)
{
    const std::uint64_t c = magnitudeOf(cents);
    const std::uint64_t u = magnitudeOf(rate.units);
    std::optional<std::uint64_t> m;
    // A product up to INT64_MAX / 2 leaves room for roundedQuotient's half.
    if (rate.exponent <= 0 && rate.exponent >= -18 && (u == 0 || c <= INT64_MAX / 2 / u)) {
        m = magnitudeOf(roundedQuotient(static_cast<std::int64_t>(c * u),
                                        kPowersOfTen[static_cast<std::size_t>(-rate.exponent)]));
    } else {
        m = roundedMagnitude({productDigits(c, u), rate.exponent, false}, 18);
    }
    if (!m || *m >= static_cast<std::uint64_t>(kMaxCents))
        return std::nullopt;
    const auto value = static_cast<Cents>(*m);
    return (cents < 0) != (rate.units < 0) ? -value : value;
}

double centTax(double amount, double rate)
{
    checked(rate);
    if (std::fabs(checked(amount)) < kExactEuros) {
        // Below 10^15 cents, kExactEuros: the product's cents held exactly.
        constexpr Cents kExactCents = 1'000'000'000'000'000;
        const std::optional<Cents> tax = centsTimes(centsOf(amount), decimalRate(rate));
        if (tax && *tax > -kExactCents && *tax < kExactCents)
            return static_cast<double>(*tax) / 100.0;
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
