#pragma once

// Whether a slice's line, "da 28.000 a 28.050: 50,00 € × 35 % = 17,50 €", is true arithmetic
// worked out apart from the engine, on integers: the amount is the distance of its limits, and
// the tax the amount times the rate to the cent, half away from zero.

#include "tax/numbers.h"

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace slicecheck {

// A figure as the pages write it ("9.950.000,00", "28.000", "35", "41,5") as digits and the
// count of its decimals; empty for anything else.
struct Figure
{
    std::int64_t digits = 0;
    int decimals = 0;
};

inline std::optional<Figure> figure(std::string_view text, const tax::Locale& locale)
{
    Figure f;
    bool fraction = false;
    bool any = false;
    for (std::size_t i = 0; i < text.size();) {
        if (text.substr(i).starts_with(locale.thousands) && !fraction) {
            i += locale.thousands.size();
        } else if (text.substr(i).starts_with(locale.decimal) && !fraction) {
            fraction = true;
            i += locale.decimal.size();
        } else if (text[i] >= '0' && text[i] <= '9') {
            if (f.digits > 100'000'000'000'000'000) // 10^17: past every figure checked here
                return std::nullopt;
            f.digits = f.digits * 10 + (text[i] - '0');
            f.decimals += fraction ? 1 : 0;
            any = true;
            ++i;
        } else {
            return std::nullopt;
        }
    }
    return any ? std::optional(f) : std::nullopt;
}

inline std::optional<std::int64_t> cents(std::string_view text, const tax::Locale& locale)
{
    const std::optional<Figure> f = figure(text, locale);
    if (!f || f->decimals > 2)
        return std::nullopt;
    return f->digits * (f->decimals == 0 ? 100 : f->decimals == 1 ? 10 : 1);
}

// Empty when the line is true, else what is wrong with it.
inline std::string errorOf(std::string_view line, const tax::Locale& locale)
{
    const std::string_view euro = " € × ";
    const std::size_t da = line.find("da ");
    const std::size_t a = line.find(" a ");
    const std::size_t colon = line.find(": ");
    const std::size_t times = line.find(euro);
    const std::size_t percent = line.find(" % = ");
    if (da != 0 || a == line.npos || colon == line.npos || times == line.npos ||
        percent == line.npos || !line.ends_with(" €"))
        return "not a slice's line";
    const auto from = cents(line.substr(3, a - 3), locale);
    const auto to = cents(line.substr(a + 3, colon - a - 3), locale);
    const auto amount = cents(line.substr(colon + 2, times - colon - 2), locale);
    const auto rate =
        figure(line.substr(times + euro.size(), percent - times - euro.size()), locale);
    const auto tax = cents(line.substr(percent + 5, line.size() - percent - 5 - 4), locale);
    if (!from || !to || !amount || !rate || !tax)
        return "a figure that is not written as the pages write it";
    if (*to - *from != *amount)
        return "the amount is not the distance of its limits";
    // amount × rate / 100 in cents, the rate being digits / 10^decimals.
    std::int64_t scale = 100;
    for (int i = 0; i < rate->decimals; ++i)
        scale *= 10;
    if (rate->decimals > 15 || (rate->digits > 0 && *amount > INT64_MAX / 10 / rate->digits))
        return "too long to check on 64 bits";
    const std::int64_t product = *amount * rate->digits;
    const std::int64_t expected = product / scale + (product % scale * 2 >= scale ? 1 : 0);
    if (expected != *tax)
        return "the tax is not the amount times the rate: " + std::to_string(expected) + " cents";
    return {};
}

} // namespace slicecheck
