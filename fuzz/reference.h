#pragma once

// Independent statements of the number grammar and of Money text, for the fuzz targets.
// Written apart from the engine on purpose: a regular expression, std::from_chars, and the
// exact decimal expansion that printf gives.

#include "tax/numbers.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

// A failed check prints what was checked and aborts, so libFuzzer keeps the input.
#define FUZZ_CHECK(condition, what)                                                                \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "check failed: %s (%s:%d)\n", what, __FILE__, __LINE__);          \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

namespace fuzzref {

// Spaces, optional sign, digits with at most one decimal separator and at least one digit,
// optional exponent, spaces. The locale is kItalian or kPointDecimal.
bool matchesNumberGrammar(std::string_view text, const tax::Locale& locale);

struct Expected
{
    double value = 0.0;
    bool overflow = false; // too large for a double: not a number
};

// The value of a text that matches the grammar: spaces and '+' dropped, the separator made a
// point, then std::from_chars; an underflow takes strtod's correctly rounded subnormal or zero.
Expected expectedValue(std::string_view text, const tax::Locale& locale);

// "#,##0.00" from the exact decimal expansion, rounded half away from zero; no "-0,00".
std::string referenceMoney(double v, const tax::Locale& locale);

// "inf" or "nan" in any letter case.
bool holdsInfOrNan(std::string_view text);

} // namespace fuzzref

namespace fuzzref {

// The value text of key in section under the profile-file rules of config.ini: lines end at
// CR, LF or CRLF and are trimmed of blanks; ';' starts a comment; "[name]" up to the last ']';
// key=value at the first '='; names ignore ASCII letter case; the first section or key of a
// name wins; matching quotes are dropped. UTF-16LE after its mark is narrowed with every
// non-ASCII character written as one byte 0x80 (never part of a number); so is UTF-8.
std::string referenceIniValue(std::string_view bytes, std::string_view section,
                              std::string_view key);

// The part of such a value that the reader keeps (2047 UTF-16 units), or nullopt when that part
// holds a non-ASCII character, which no number does.
std::optional<std::string> keptAscii(std::string_view value);

} // namespace fuzzref
