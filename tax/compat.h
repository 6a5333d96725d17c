#pragma once

// Parts of the standard library that emscripten's libc++ 13 lacks: std::bit_cast and the
// floating-point to_chars and from_chars. Where the library has them these are the standard
// calls; otherwise, or with VELDRANO_TAX_FALLBACKS defined (so the fallbacks are tested
// natively), fallbacks built on memcpy and the C library, which give the same results.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <version>

#if defined(VELDRANO_TAX_FALLBACKS) || !defined(__cpp_lib_bit_cast) || !defined(__cpp_lib_to_chars)
#define VELDRANO_TAX_USES_FALLBACKS 1
#else
#include <bit>
#endif

namespace tax::compat {

inline std::uint64_t bitsOf(double v)
{
#ifdef VELDRANO_TAX_USES_FALLBACKS
    std::uint64_t bits = 0;
    static_assert(sizeof bits == sizeof v);
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
#else
    return std::bit_cast<std::uint64_t>(v);
#endif
}

// to_chars(first, last, v, chars_format::scientific, precision) for a finite v.
std::to_chars_result toScientific(char* first, char* last, double v, int precision);

// to_chars(first, last, v, chars_format::fixed, 0) for a finite v.
std::to_chars_result toFixedInteger(char* first, char* last, double v);

// from_chars(first, last, v) for a text of the form -?digits(.digits*)?(e[+-]?digits)?, the
// form the number reader writes; a text not starting so is invalid_argument.
std::from_chars_result fromChars(const char* first, const char* last, double& v);

} // namespace tax::compat
