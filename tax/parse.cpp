#include "tax/compat.h"
#include "tax/numbers.h"
#include "tax/visible.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace tax {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Validates the grammar, writes the number in C notation into buf (room for text.size() + 2)
// and converts it. nullopt for a text that is not a number or too large for a double.
std::optional<double> convert(std::string_view text, const Locale& locale, char* buf)
{
    std::size_t i = 0;
    std::size_t end = text.size();
    while (i < end && text[i] == ' ') {
        ++i;
    }
    while (end > i && text[end - 1] == ' ') {
        --end;
    }
    char* p = buf;
    bool negative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        if (negative) {
            *p++ = '-';
        }
        ++i;
    }

    // For telling overflow from underflow: the decimal position of the first non-zero digit.
    // 64 bits wide everywhere: long has 32 on Windows, where 10 x 10^9 would wrap.
    std::int64_t intSignificant = 0; // integer digits from the first non-zero one
    std::int64_t fracZeros = 0;      // zeros after the separator before the first non-zero digit
    bool nonZero = false;
    bool separator = false;
    int digits = 0;
    const std::string_view dec = locale.decimal;
    while (i < end) {
        const char c = text[i];
        if (isDigit(c)) {
            *p++ = c;
            ++digits;
            if (!separator) {
                if (c != '0' || nonZero) {
                    nonZero = true;
                    ++intSignificant;
                }
            } else if (!nonZero) {
                if (c == '0') {
                    ++fracZeros;
                } else {
                    nonZero = true;
                }
            }
            ++i;
        } else if (!separator && !dec.empty() && text.substr(i).starts_with(dec)) {
            separator = true;
            if (digits == 0) {
                *p++ = '0';
            }
            *p++ = '.';
            i += dec.size();
        } else {
            break;
        }
    }
    if (digits == 0) {
        return std::nullopt;
    }

    std::int64_t exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        *p++ = 'e';
        ++i;
        bool expNegative = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) {
            expNegative = text[i] == '-';
            if (expNegative) {
                *p++ = '-';
            }
            ++i;
        }
        int expDigits = 0;
        while (i < end && isDigit(text[i])) {
            *p++ = text[i];
            exponent = std::min<std::int64_t>(exponent * 10 + (text[i] - '0'), 1'000'000'000);
            ++expDigits;
            ++i;
        }
        if (expDigits == 0) {
            return std::nullopt;
        }
        if (expNegative) {
            exponent = -exponent;
        }
    }
    if (i != end) {
        return std::nullopt;
    }

    double value = 0.0;
    const auto res = compat::fromChars(buf, p, value);
    if (res.ptr != p) {
        return std::nullopt;
    }
    if (res.ec == std::errc::result_out_of_range) {
        // Out of range both ways; only a value too large is not a number.
        const std::int64_t position = intSignificant > 0 ? intSignificant - 1 : -(fracZeros + 1);
        if (position + exponent > 0) {
            return std::nullopt;
        }
        return negative ? -0.0 : 0.0;
    }
    if (res.ec != std::errc{}) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> tryParseStrict(std::string_view text, const Locale& locale)
{
    char small[128];
    if (text.size() + 2 <= sizeof small) {
        return convert(text, locale, small);
    }
    std::string large(text.size() + 2, '\0');
    return convert(text, locale, large.data());
}

double parseStrict(std::string_view text, const Locale& locale)
{
    if (const auto v = tryParseStrict(text, locale)) {
        return *v;
    }
    // The whole text, with what would not show made visible: a NUL would end the message, a
    // bidirectional mark or a combining accent would make it read like a number.
    throw ConversionError("'" + visibleText(text) + "' is not a valid floating point value");
}

double parseLenient(std::string_view text, double fallback, const Locale& locale) noexcept
{
    try {
        return tryParseStrict(text, locale).value_or(fallback);
    } catch (const std::bad_alloc&) {
        return fallback;
    }
}

} // namespace tax
