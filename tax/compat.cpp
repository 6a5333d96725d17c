#include "tax/compat.h"

#ifdef VELDRANO_TAX_USES_FALLBACKS
#include <cerrno>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>
#endif

namespace tax::compat {

#ifndef VELDRANO_TAX_USES_FALLBACKS

std::to_chars_result toScientific(char* first, char* last, double v, int precision)
{
    return std::to_chars(first, last, v, std::chars_format::scientific, precision);
}

std::to_chars_result toFixedInteger(char* first, char* last, double v)
{
    return std::to_chars(first, last, v, std::chars_format::fixed, 0);
}

std::from_chars_result fromChars(const char* first, const char* last, double& v)
{
    return std::from_chars(first, last, v, std::chars_format::general);
}

#else

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// printf's %e and %f expand a double exactly (glibc and musl), as to_chars does; only the
// decimal point follows the C locale, so it is written back as '.'.
std::to_chars_result printed(char* first, char* last, const char* format, int precision, double v)
{
    const int n = std::snprintf(nullptr, 0, format, precision, v);
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, v);
    text.pop_back();
    std::size_t i = text.starts_with('-') ? 1 : 0;
    while (i < text.size() && isDigit(text[i])) {
        ++i;
    }
    if (i < text.size() && text[i] != 'e') {
        std::size_t j = i;
        while (j < text.size() && !isDigit(text[j])) {
            ++j;
        }
        text.replace(i, j - i, ".");
    }
    if (text.size() > static_cast<std::size_t>(last - first)) {
        return {last, std::errc::value_too_large};
    }
    return {std::copy(text.begin(), text.end(), first), std::errc{}};
}

} // namespace

std::to_chars_result toScientific(char* first, char* last, double v, int precision)
{
    return printed(first, last, "%.*e", precision, v);
}

std::to_chars_result toFixedInteger(char* first, char* last, double v)
{
    return printed(first, last, "%.*f", 0, v);
}

std::from_chars_result fromChars(const char* first, const char* last, double& v)
{
    const char* p = first;
    if (p != last && *p == '-') {
        ++p;
    }
    bool nonZero = false;
    const char* const digitsStart = p;
    for (; p != last && isDigit(*p); ++p) {
        nonZero = nonZero || *p != '0';
    }
    const bool intDigits = p != digitsStart;
    std::string text(first, p);
    if (intDigits && p != last && *p == '.') {
        // strtod reads the decimal point of the C locale.
        text += std::localeconv()->decimal_point;
        for (++p; p != last && isDigit(*p); ++p) {
            nonZero = nonZero || *p != '0';
            text += *p;
        }
    }
    if (!intDigits) {
        return {first, std::errc::invalid_argument};
    }
    if (p != last && *p == 'e') {
        const char* e = p + 1;
        if (e != last && (*e == '-' || *e == '+')) {
            ++e;
        }
        const char* expDigits = e;
        while (e != last && isDigit(*e)) {
            ++e;
        }
        if (e != expDigits) {
            text.append(p, e);
            p = e;
        }
    }
    errno = 0;
    const double value = std::strtod(text.c_str(), nullptr);
    // Like from_chars: a result that is infinite, or zero from non-zero digits, is out of range
    // and leaves v as it was; a subnormal result is a value.
    if (std::isinf(value) || (value == 0.0 && nonZero)) {
        return {p, std::errc::result_out_of_range};
    }
    v = value;
    return {p, std::errc{}};
}

#endif

} // namespace tax::compat
