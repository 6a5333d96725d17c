#include "tax/percent.h"

namespace tax {

std::string percentuale(std::string_view amount, std::string_view percentage, const Locale& locale)
{
    const double value = parseStrict(amount, locale);
    const double rate = parseStrict(percentage, locale);
    // Product first, then / 100: the order fixes the last bit of the result.
    const double product = checked(value * rate);
    return floatToStr(product / 100.0, locale);
}

} // namespace tax
