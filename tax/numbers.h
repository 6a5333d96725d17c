#pragma once

// Numbers under the Locale settings. Nothing here reads the process-wide C locale: the window
// hands the separators in at every call, because the toolkit changes the C locale at start-up.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace tax {

// The one general error kind of the system; every error carries its message.
class Error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// A text that is not a number: "'<text>' is not a valid floating point value", the text as
// visibleText (tax/visible.h) shows it.
class ConversionError : public Error
{
public:
    using Error::Error;
};

inline constexpr std::string_view kOverflow = "Floating point overflow";
inline constexpr std::string_view kDivisionByZero = "Floating point division by zero";
inline constexpr std::string_view kInvalidOperation = "Invalid floating point operation";

// Decimal and thousands separators, each a UTF-8 text (usually one character).
struct Locale
{
    std::string decimal = ",";
    std::string thousands = ".";
    friend bool operator==(const Locale&, const Locale&) = default;
};

inline const Locale kItalian{",", "."};
inline const Locale kPointDecimal{".", ","};

// Strict number parsing: spaces, optional sign, digits with at most one decimal separator,
// optional exponent, spaces. Empty for a text that is not a number; only a text too long to
// copy throws (std::bad_alloc).
std::optional<double> tryParseStrict(std::string_view text, const Locale& locale);

// The same, throwing ConversionError naming the whole text when it is not a number.
double parseStrict(std::string_view text, const Locale& locale);

// Lenient number parsing: the same grammar, `fallback` for a text that is not a number.
double parseLenient(std::string_view text, double fallback, const Locale& locale) noexcept;

[[noreturn]] void throwFloatingPointFault(double v);

// Throws Error(kOverflow) for an infinity and Error(kInvalidOperation) for a NaN; else returns v.
inline double checked(double v)
{
    if (!std::isfinite(v)) {
        throwFloatingPointFault(v);
    }
    return v;
}

// Round: half to even into a signed 64-bit integer; Error(kInvalidOperation) outside its range.
std::int64_t roundHalfEven(double v);

// Money text "#,##0.00", rounded half away from zero on the exact decimal expansion; amounts of
// 10^17 and more are written with all their digits, exactly. Error for an infinity or NaN.
std::string moneyText(double v, const Locale& locale);
void appendMoney(std::string& out, double v, const Locale& locale);
// The cents Money text writes for an amount: half away from zero on the exact value. Amounts of
// 10^16 euros and more, past every amount a page reckons to the cent, give ±kMaxCents. Error for
// an infinity or NaN.
inline constexpr std::int64_t kMaxCents = 1'000'000'000'000'000'000;
std::int64_t centsOf(double euros);
// Money text and " €": "1.234,50 €".
std::string euroText(double v, const Locale& locale);
// Money text as a pupil writes a limit: "28.000" for whole euros, the cents only where there are.
std::string limitText(double v, const Locale& locale);

// Formatted text with the placeholders %.2f, %n, %.0f, %d, %s and %%, filled left to right.
using FormatArg = std::variant<double, std::int64_t, std::string_view>;
// %.2f and %.0f: fixed notation without grouping; %n: as Money text; %d: an integer; %s: a text.
// A wrong or missing value is a programming error: std::invalid_argument.
std::string formatText(std::string_view pattern, std::initializer_list<FormatArg> args,
                       const Locale& locale);
void appendFormat(std::string& out, std::string_view pattern, std::initializer_list<FormatArg> args,
                  const Locale& locale);

// General format with 15 significant digits, no thousands separator; a 16th digit of 5 or more
// rounds up. Error for an infinity or NaN.
std::string floatToStr(double v, const Locale& locale);

} // namespace tax
