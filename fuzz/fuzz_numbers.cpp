// Strict and Lenient number parsing, and the Money text of every value they yield.
// Input: the first byte selects the Locale (odd, as "I": Italian; even, as "P": point decimal),
// the rest is the text.
// Each text is checked against a regular expression of the grammar, each value against
// std::from_chars on the normalised text, each Money text against an exact decimal reference.

#include "fuzz/reference.h"
#include "tax/numbers.h"
#include "tax/visible.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void parsesAsTheGrammarSays(std::string_view text, const tax::Locale& locale)
{
    const bool isNumber = fuzzref::matchesNumberGrammar(text, locale);
    const fuzzref::Expected expected = fuzzref::expectedValue(text, locale);
    const bool shouldParse = isNumber && !expected.overflow;

    double strict = 0.0;
    bool strictParsed = true;
    try {
        strict = tax::parseStrict(text, locale);
    } catch (const tax::ConversionError& e) {
        strictParsed = false;
        const std::string shown = tax::visibleText(text);
        FUZZ_CHECK(e.what() == "'" + shown + "' is not a valid floating point value",
                   "conversion error names the whole text");
        FUZZ_CHECK(std::ranges::none_of(shown,
                                        [](char c) {
                                            const auto u = static_cast<unsigned char>(c);
                                            return u < 0x20 || u == 0x7F;
                                        }),
                   "no control character hides in the message");
        const bool plain = std::ranges::all_of(text, [](char c) { return c >= 0x20 && c < 0x7F; });
        FUZZ_CHECK(!plain || shown == text, "a printable ASCII text is shown as typed");
    }
    FUZZ_CHECK(strictParsed == shouldParse, "Strict parsing accepts exactly the grammar");

    constexpr double kFallback = -777.25;
    const double lenient = tax::parseLenient(text, kFallback, locale);
    if (!shouldParse) {
        FUZZ_CHECK(std::memcmp(&lenient, &kFallback, sizeof lenient) == 0,
                   "Lenient parsing yields its fallback for a non-number");
        return;
    }
    FUZZ_CHECK(std::isfinite(strict), "a parsed value is finite");
    FUZZ_CHECK(strict == expected.value, "Strict value equals from_chars of the normalised text");
    FUZZ_CHECK(lenient == strict, "Lenient and Strict agree on a number");

    const std::string money = tax::moneyText(strict, locale);
    FUZZ_CHECK(money == fuzzref::referenceMoney(strict, locale),
               "Money text equals the exact decimal reference");
    const std::string general = tax::floatToStr(strict, locale);
    FUZZ_CHECK(!fuzzref::holdsInfOrNan(general), "general format holds no inf or nan");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const tax::Locale& locale = (data[0] & 1) != 0 ? tax::kItalian : tax::kPointDecimal;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    parsesAsTheGrammarSays(text, locale);
    return 0;
}
