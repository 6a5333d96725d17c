/*
 * Holds the number parser to two tables: texts that must give an exact double and texts that must
 * be refused. Every row goes through the throwing, the lenient and the optional-returning
 * function, so the three have to agree on what a number is and differ only in how they report a
 * failure. Further tests cover very long digit strings and error messages that make invisible or
 * malformed characters visible.
 */
#include "tax/numbers.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>

namespace {

const tax::Locale kArabic{"\u066B", "\u066C"}; // separators of two bytes each

struct Accepted
{
    std::string text;
    double value;
    // Only the address is taken while the table is built; the locale is read when the test runs,
    // so the order in which files initialize their globals does not matter.
    const tax::Locale* locale = &tax::kItalian;
    friend void PrintTo(const Accepted& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class StrictAccepts : public testing::TestWithParam<Accepted>
{
};

} // namespace

TEST_P(StrictAccepts, NumberTexts)
{
    const Accepted& c = GetParam();
    const double v = tax::parseStrict(c.text, *c.locale);
    EXPECT_EQ(v, c.value) << '"' << c.text << '"';
    // 0.0 and -0.0 compare equal, so the sign of zero needs a check of its own: "-0" and "-1e-400"
    // must both stay negative.
    EXPECT_EQ(std::signbit(v), std::signbit(c.value)) << '"' << c.text << '"';
    // No row has the value 7, so a fallback taken by mistake would show.
    EXPECT_EQ(tax::parseLenient(c.text, 7.0, *c.locale), c.value);
    const std::optional<double> tried = tax::tryParseStrict(c.text, *c.locale);
    // Stops here on an empty result, since reading the value below would then be undefined.
    ASSERT_TRUE(tried.has_value()) << '"' << c.text << '"';
    EXPECT_EQ(std::signbit(*tried), std::signbit(c.value)) << '"' << c.text << '"';
    EXPECT_EQ(*tried, c.value) << '"' << c.text << '"';
}

// Digits may be missing on one side of the decimal mark, and ordinary spaces around the number are
// ignored. Exponents may be too long for an integer type: with a zero mantissa the result is still
// 0, and a hugely negative one gives zero instead of an error.
INSTANTIATE_TEST_SUITE_P(
    Grammar, StrictAccepts,
    testing::Values(
        Accepted{"30000", 30000}, Accepted{"1,", 1}, Accepted{",5", 0.5}, Accepted{"-,5", -0.5},
        Accepted{"  -1,5e3  ", -1500}, Accepted{"+2", 2}, Accepted{"1E-2", 0.01},
        Accepted{"1e+2", 100}, Accepted{"0", 0}, Accepted{"-0", -0.0}, Accepted{"00012", 12},
        Accepted{"28000,01", 28000.01}, Accepted{"0,1", 0.1},
        Accepted{"100000000000000000000000000001e-10", 1e19},
        Accepted{"1,7976931348623157e308", std::numeric_limits<double>::max()},
        // Too small for a double: the nearest double, subnormal or zero, no error.
        Accepted{"4,9e-324", 4.9e-324}, Accepted{"1e-310", 1e-310}, Accepted{"1e-400", 0.0},
        Accepted{"-1e-400", -0.0}, Accepted{"0,0000001e-99999999999999999999", 0.0},
        Accepted{"0e99999999999999999999", 0.0}, Accepted{"1e-3000000000", 0.0},
        Accepted{"1.5", 1.5, &tax::kPointDecimal}, Accepted{".5", 0.5, &tax::kPointDecimal},
        Accepted{"5.", 5, &tax::kPointDecimal}, Accepted{" 2.8E4 ", 28000, &tax::kPointDecimal},
        Accepted{"1\u066B5", 1.5, &kArabic}));

// The mantissa is worth 1e-3001 and the exponent brings it back to 1. Neither part fits a double
// alone, so underflow or overflow may be judged only on the two together.
TEST(StrictAccepts, VeryLongMantissa)
{
    const std::string text = "0," + std::string(3000, '0') + "1e3001";
    EXPECT_EQ(tax::parseStrict(text, tax::kItalian), 1.0);
}

namespace {

struct Rejected
{
    std::string text;
    const tax::Locale* locale = &tax::kItalian;
    // Defaults to the typed text, so a row gives it only when the message must differ. It has to
    // stay declared after text, which is initialized first.
    std::string shown = text; // as the message names it
    friend void PrintTo(const Rejected& c, std::ostream* os) { *os << '"' << c.text << '"'; }
};

class StrictRejects : public testing::TestWithParam<Rejected>
{
};

} // namespace

// The message quotes the text as typed, outer spaces included, and not the trimmed part that
// failed.
TEST_P(StrictRejects, NamesTheWholeText)
{
    const Rejected& c = GetParam();
    try {
        tax::parseStrict(c.text, *c.locale);
        ADD_FAILURE() << '"' << c.text << "\" parsed";
    } catch (const tax::ConversionError& e) {
        EXPECT_EQ(e.what(), "'" + c.shown + "' is not a valid floating point value");
    }
    EXPECT_EQ(tax::parseLenient(c.text, 7.0, *c.locale), 7.0);
    EXPECT_EQ(tax::tryParseStrict(c.text, *c.locale), std::nullopt) << '"' << c.text << '"';
}

// Thousands separators are refused, so 30.000 is never read as 30. The words for infinity and NaN
// and the hexadecimal forms, which strtod would accept, are refused too. Overflow is an error
// although underflow is not. Tabs, line ends and no-break spaces are not trimmed as plain spaces
// are.
INSTANTIATE_TEST_SUITE_P(
    Grammar, StrictRejects,
    testing::Values(
        Rejected{""}, Rejected{" "}, Rejected{"   "}, Rejected{"abc"}, Rejected{"  abc "},
        Rejected{"1.000"}, Rejected{"1.5"}, Rejected{"30.000"}, Rejected{"inf"}, Rejected{"-inf"},
        Rejected{"nan"}, Rejected{"Infinity"}, Rejected{"0x10"}, Rejected{"0x1p3"},
        Rejected{"\t1", &tax::kItalian, "<U+0009>1"}, Rejected{"1\t", &tax::kItalian, "1<U+0009>"},
        Rejected{"1\n", &tax::kItalian, "1<U+000A>"},
        Rejected{"\u00A01", &tax::kItalian, "<U+00A0>1"}, Rejected{"1e"}, Rejected{"1e+"},
        Rejected{"1E-"}, Rejected{"1,2,3"}, Rejected{"1,,"}, Rejected{"+"}, Rejected{"-"},
        Rejected{","}, Rejected{"-,"}, Rejected{"e5"}, Rejected{",e5"}, Rejected{"1 000"},
        Rejected{"--1"}, Rejected{"+-1"}, Rejected{"1e5,5"}, Rejected{"1e1.5"}, Rejected{"1ee5"},
        Rejected{"€5"}, Rejected{"5%"}, Rejected{"1 x"}, Rejected{"\u0661"}, Rejected{"1e400"},
        Rejected{"-1e400"}, Rejected{"1e99999999999999999999"}, Rejected{"1,7976931348623159e308"},
        // Exponents past 2^31: no wrap-around where long has 32 bits.
        Rejected{"1e3000000000"}, Rejected{"-1e2500000000"}, Rejected{"1,5", &tax::kPointDecimal},
        Rejected{"1,000.5", &tax::kPointDecimal}, Rejected{"1.5", &kArabic}));

// 400 nines are too large for a double, but with e-100 the same digits come to 1e300, so the digit
// count alone must not cause a refusal.
TEST(StrictRejects, TooLargeWithManyDigits)
{
    const std::string text = std::string(400, '9');
    EXPECT_THROW(tax::parseStrict(text, tax::kItalian), tax::ConversionError);
    EXPECT_EQ(tax::parseStrict(text + "e-100", tax::kItalian), 1e300);
}

// What would end the message or hide in it is named by its code, the whole text shown.
TEST(StrictRejects, NamesWhatDoesNotShow)
{
    // The explicit lengths keep the NUL bytes inside the strings. Some literals are split because
    // an octal or hexadecimal escape would otherwise take in the digits after it. Code points are
    // shown as <U+...>, and bytes that are not valid UTF-8 one by one as \x...
    const struct
    {
        std::string text;
        std::string shown;
    } cases[] = {
        {std::string("100\0"
                     "00",
                     6),
         "100<U+0000>00"},
        {std::string("\0", 1), "<U+0000>"},
        {"30000\u200F", "30000<U+200F>"}, // right-to-left mark
        {"\u200E30000", "<U+200E>30000"}, // left-to-right mark
        {"3\u03010000", "3<U+0301>0000"}, // combining acute accent
        {"30\u200B000", "30<U+200B>000"}, // zero-width space
        {"\uFEFF30000", "<U+FEFF>30000"}, // byte-order mark
        {"30000\u00A0", "30000<U+00A0>"}, // no-break space
        {"30\u202F000", "30<U+202F>000"}, // narrow no-break space
        {"30000\u2028", "30000<U+2028>"}, // line separator
        {"1\x7F", "1<U+007F>"},           // delete
        {"1\xC2\x85", "1<U+0085>"},       // next line
        {"1\U000E0041", "1<U+E0041>"},    // tag letter
        {"\xE0"
         "30000",
         "\\xE0"
         "30000"},                             // not UTF-8
        {"1\xC0\xAF", "1\\xC0\\xAF"},          // overlong
        {"1\xED\xA0\x80", "1\\xED\\xA0\\x80"}, // surrogate
        {"€30.000 è", "€30.000 è"},            // visible: kept as typed
        {"e\u0301", "e<U+0301>"},
    };
    for (const auto& c : cases) {
        try {
            tax::parseStrict(c.text, tax::kItalian);
            ADD_FAILURE() << c.shown << " parsed";
        } catch (const tax::ConversionError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "'" + c.shown + "' is not a valid floating point value");
        }
    }
}

// The lenient parser is no looser about the grammar: 1.000 is read neither as 1 nor as 1000 but
// gives the default unchanged.
TEST(ParseLenient, FallbackIsTheCallersDefault)
{
    EXPECT_EQ(tax::parseLenient("x", 0.0, tax::kItalian), 0.0);
    EXPECT_EQ(tax::parseLenient("1.000", -3.0, tax::kItalian), -3.0);
    EXPECT_EQ(tax::parseLenient(" 1E3 ", 0.0, tax::kItalian), 1000.0);
}
