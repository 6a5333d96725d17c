#pragma once

// Amounts to the cent as the law reckons a tax: an amount, a product of an amount and a rate,
// and a typed text, each taken to the cent half away from zero on its decimal value, so that a
// line a pupil reads ("50,00 € × 35 % = 17,50 €") is true arithmetic.

#include "tax/numbers.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace tax {

// Below this many euros a double tells every cent apart with room to spare (its spacing stays
// under a thousandth of a cent), so sums and differences of amounts to the cent are exact.
inline constexpr double kExactEuros = 1e13;

// The amount to the cent, half away from zero (the cents Money text writes), as the nearest
// double; from kExactEuros up the amount itself, whose spacing is past the cent. Error for an
// infinity or NaN.
double roundToCent(double euros);

// amount × rate to the cent, half away from zero, of the amount to the cent and the rate as the
// decimal floatToStr writes (15 significant digits): for 0,10 € at 35 % that is 3,5 cents, so
// 0,04 €, where the binary product 0.034999... would give 0,03 €. Exact while the amount and
// the product stay below kExactEuros; beyond, the floating-point product to the cent, and
// Error(kInvalidOperation) past 2^63 euros (where the calculator's bracket tax fails too).
double centTax(double amount, double rate);

// A text read as the strict reader reads a number, then to the cent half away from zero on its
// decimal digits: "0,015" is 2 cents, where the double nearest 0.015 lies below it. Empty when
// it is no number; beyond ±kMaxCents cents it gives ±kMaxCents.
std::optional<std::int64_t> parseCents(std::string_view text, const Locale& locale);

} // namespace tax
