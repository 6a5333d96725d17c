#pragma once

// Amounts to the cent as the law reckons a tax: an amount, a product of an amount and a rate,
// and a typed text, each taken to the cent half away from zero on its decimal value, so that a
// line a pupil reads ("50,00 € × 35 % = 17,50 €") is true arithmetic.

#include "tax/numbers.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tax {

using Cents = std::int64_t;
using Ppm = std::int64_t; // a rate in millionths: 9,19 % = 91900

inline constexpr Ppm kWholeRate = 1000000;

// numerator / denominator to the unit, half away from zero; denominator > 0 and |numerator| at
// most INT64_MAX − denominator / 2.
constexpr std::int64_t roundedQuotient(std::int64_t numerator, std::int64_t denominator)
{
    const std::int64_t half = denominator / 2;
    return numerator >= 0 ? (numerator + half) / denominator : -((half - numerator) / denominator);
}

// A rate as a decimal, units × 10^exponent: 35 % is {35, -2}, 9,19 % in millionths {91900, -6}.
struct DecimalRate
{
    std::int64_t units = 0;
    int exponent = 0;
};

// The decimal floatToStr writes for a rate (15 significant digits): 0.35 is {35, -2}, not the
// binary 0.34999...; 1/3 is {333333333333333, -15}. Error for an infinity or NaN.
DecimalRate decimalRate(double rate);

namespace detail {

inline constexpr std::array<std::int64_t, 19> kPowersOfTen = [] {
    std::array<std::int64_t, 19> powers{1};
    for (std::size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

// Whether a and b both lie from −2^31 to 2^31 − 1, so that their product fits in 63 bits: each
// shifted by 2^31 lies below 2^32 just then, and so does the bitwise or of the two.
constexpr bool bothNarrow(std::int64_t a, std::int64_t b)
{
    constexpr std::uint64_t kShift = std::uint64_t{1} << 31;
    return ((static_cast<std::uint64_t>(a) + kShift) | (static_cast<std::uint64_t>(b) + kShift)) <
           2 * kShift;
}

// cents × units / 10^places to the cent, half away from zero, on 63 bits: bothNarrow(cents,
// units), places 1 to 18.
constexpr Cents narrowTimes(Cents cents, std::int64_t units, int places)
{
    return roundedQuotient(cents * units, kPowersOfTen[static_cast<std::size_t>(places)]);
}

// Error("Importo oltre i limiti del calcolo al centesimo").
[[noreturn]] void throwBeyondRange();

// centsTimes where the product does not fit in 64 bits or the rate is no fraction of at most 18
// decimals: on the decimal digits.
std::optional<Cents> centsTimesWide(Cents cents, DecimalRate rate);

} // namespace detail

// cents × rate to the cent, half away from zero: the one rounding of an amount times a rate, for
// every slice a walk taxes (tax/slices.h) and every product of the pay slip. Exact on integers
// for any cents and rate; empty when the result reaches ±kMaxCents.
inline std::optional<Cents> centsTimes(Cents cents, DecimalRate rate)
{
    // The common case on 63 bits, kept inline: a rate of 1 to 18 decimals, both factors narrow.
    if (rate.exponent < 0 && rate.exponent >= -18 && detail::bothNarrow(cents, rate.units))
        return detail::narrowTimes(cents, rate.units, -rate.exponent);
    return detail::centsTimesWide(cents, rate);
}

// centsTimes of a rate in millionths, the pay slip's every product: the same figure, on 63 bits
// alone, Error where the amount or the rate passes ±2^31 (21 million euros; the slip's amounts
// stay within ten million, its rates within 100 %), so that its hot path has no other branch.
inline Cents timesRate(Cents v, Ppm rate)
{
    if (!detail::bothNarrow(v, rate)) [[unlikely]]
        detail::throwBeyondRange();
    return detail::narrowTimes(v, rate, 6);
}

// Below this many euros a double tells every cent apart with room to spare (its spacing stays
// under a thousandth of a cent), so sums and differences of amounts to the cent are exact.
inline constexpr double kExactEuros = 1e13;

// The amount to the cent, half away from zero (the cents Money text writes), as the nearest
// double; from kExactEuros up the amount itself, whose spacing is past the cent. Error for an
// infinity or NaN.
double roundToCent(double euros);

// centsTimes of the amount's cents and the rate's decimalRate: for 0,10 € at 35 % that is 3,5
// cents, so 0,04 €, where the binary product 0.034999... would give 0,03 €. Exact while the
// amount and the product stay below kExactEuros; beyond, the floating-point product to the
// cent, and Error(kInvalidOperation) past 2^63 euros (where the calculator's bracket tax fails
// too).
double centTax(double amount, double rate);

// A text read as the strict reader reads a number, then to the cent half away from zero on its
// decimal digits: "0,015" is 2 cents, where the double nearest 0.015 lies below it. Empty when
// it is no number; beyond ±kMaxCents cents it gives ±kMaxCents.
std::optional<std::int64_t> parseCents(std::string_view text, const Locale& locale);

} // namespace tax
