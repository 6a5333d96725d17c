#pragma once

// Fixed-point digits of a double, rounded half away from zero on its exact decimal expansion.
// Shared by Money text and the format placeholders.

#include "tax/numbers.h"

#include <string>

namespace tax::detail {

struct FixedDigits
{
    // Scratch, not cleared: the largest double has 309 integer digits, plus two decimals.
    char buffer[320];
    int start = 0;         // the digits are buffer[start, start + length)
    int length = 0;        // the last `decimals` of them come after the separator
    int decimals = 0;      // 0 to 2
    bool negative = false; // false when the rounded value is zero, so no "-0,00"

    const char* digits() const { return buffer + start; }
    int integerDigits() const { return length - decimals; }
};

// |v| rounded to `decimals` (0 to 2) places; at least one integer digit. v must be finite.
void toFixedDigits(double v, int decimals, FixedDigits& out);

// Writes sign, integer digits (grouped by three when `group`), separator and decimals.
void appendFixed(std::string& out, const FixedDigits& d, const Locale& locale, bool group);

// Length in bytes of what appendFixed writes.
std::size_t fixedLength(const FixedDigits& d, const Locale& locale, bool group);

} // namespace tax::detail
