#pragma once

// The percentage calculator: amount x percentage, then / 100, in the 15-digit general format.

#include "tax/numbers.h"

#include <string>
#include <string_view>

namespace tax {

// Throws ConversionError for the first text that is not a number (the amount is parsed first),
// Error(kOverflow) when the product is too large for a double.
std::string percentuale(std::string_view amount, std::string_view percentage, const Locale& locale);

} // namespace tax
