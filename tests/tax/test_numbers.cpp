/*
 * Checks how doubles turn into text and whole numbers, and how values that cannot be shown turn
 * into errors. Tables of cases drive parameterized tests; the money, pattern and fifteen-digit
 * rows carry one expected text for a comma locale and one for a point locale, so a single value
 * checks both. Failures are compared by message through a small helper, because the wording is
 * part of what is tested. The last test repeats a few conversions while the global C++ locale uses
 * a comma, under a guard that puts the old locale back.
 */
#include "tax/numbers.h"
#include "tax/percent.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <locale>
#include <ostream>
#include <stdexcept>

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const tax::Locale kNarrowSpace{",", "\u202F"}; // a multi-byte thousands separator

// Turns the outcome of a call into a string. Only tax::Error and what derives from it is caught;
// another exception type escapes and fails the test. A call that returns normally gives "no
// error", so a missing throw shows up as a text mismatch.
template <typename F> std::string errorOf(F&& f)
{
    try {
        f();
    } catch (const tax::Error& e) {
        return e.what();
    }
    return "no error";
}

struct MoneyCase
{
    double value;
    std::string italian;
    std::string point;
    // googletest finds this friend by argument-dependent lookup and names the failing row with it,
    // instead of using its generic printing.
    friend void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.italian; }
};

class MoneyText : public testing::TestWithParam<MoneyCase>
{
};

} // namespace

TEST_P(MoneyText, RoundsHalfAwayOnTheExactExpansion)
{
    const MoneyCase& c = GetParam();
    EXPECT_EQ(tax::moneyText(c.value, tax::kItalian), c.italian);
    EXPECT_EQ(tax::moneyText(c.value, tax::kPointDecimal), c.point);
    // appendMoney has to add to what the string already holds, so the euro sign put there first
    // must survive in front of the amount.
    std::string appended = "€";
    tax::appendMoney(appended, c.value, tax::kItalian);
    EXPECT_EQ(appended, "€" + c.italian);
}

// Rounding looks at the binary value actually stored. 2.675 is stored slightly below the tie and
// gives 2,67, while 8.345 is stored slightly above and gives 8,35. Multiplying by 100 first would
// spoil this: 2.675 * 100 comes out as exactly 267.5 and would round up to 2,68. Carries must also
// reach the grouping, as when 999.995 becomes 1.000,00.
INSTANTIATE_TEST_SUITE_P(
    Values, MoneyText,
    testing::Values(MoneyCase{0, "0,00", "0.00"}, MoneyCase{-0.0, "0,00", "0.00"},
                    MoneyCase{0.125, "0,13", "0.13"}, // exact tie: away from zero, not to even
                    MoneyCase{0.625, "0,63", "0.63"}, // exact tie
                    MoneyCase{-0.125, "-0,13", "-0.13"}, MoneyCase{2.675, "2,67", "2.67"},
                    MoneyCase{1.005, "1,00", "1.00"}, MoneyCase{8.345, "8,35", "8.35"},
                    MoneyCase{1.345, "1,34", "1.34"}, MoneyCase{0.005, "0,01", "0.01"},
                    MoneyCase{-0.004, "0,00", "0.00"}, // rounds to zero: no minus sign
                    MoneyCase{-0.005, "-0,01", "-0.01"}, MoneyCase{5e-324, "0,00", "0.00"},
                    MoneyCase{999.995, "1.000,00", "1,000.00"}, MoneyCase{100, "100,00", "100.00"},
                    MoneyCase{1000, "1.000,00", "1,000.00"},
                    MoneyCase{-1234.5, "-1.234,50", "-1,234.50"},
                    MoneyCase{1234567.891, "1.234.567,89", "1,234,567.89"},
                    MoneyCase{12345678901234.564, "12.345.678.901.234,56", "12,345,678,901,234.56"},
                    MoneyCase{1e17, "100.000.000.000.000.000,00", "100,000,000,000,000,000.00"},
                    MoneyCase{-1.2345678901234567e20, "-123.456.789.012.345.667.584,00",
                              "-123,456,789,012,345,667,584.00"}));

// The value has 309 digits before the decimal point, and each must be the exact one, not zeros
// after the seventeenth. The commas are erased so that the expected digits can be written as one
// run.
TEST(MoneyText, LargestDoubleHasAllItsDigits)
{
    std::string text = tax::moneyText(std::numeric_limits<double>::max(), tax::kPointDecimal);
    std::erase(text, ',');
    EXPECT_EQ(text,
              "17976931348623157081452742373170435679807056752584499659891747680315726078002853"
              "87605895586327668781715404589535143824642343213268894641827684675467035375169860"
              "49910576551282076245490090389328944075868508455133942304583236903222948165808559"
              "332123348274797826204144723168738177180919299881250404026184124858368.00");
}

// Separators are strings, not single characters: U+202F takes three bytes in UTF-8 and U+066B two.
// Code that reserved or wrote one byte per separator would break these texts.
TEST(MoneyText, SeparatorsOfSeveralBytes)
{
    EXPECT_EQ(tax::moneyText(1234567.5, kNarrowSpace), "1\u202F234\u202F567,50");
    EXPECT_EQ(tax::moneyText(1234.5, tax::Locale{"\u066B", ""}), "1234\u066B50");
}

// The decimals go only when the value itself is whole, so a limit shown without cents is exact:
// 28000 gives 28.000, but 28000.5 keeps its ,50.
TEST(MoneyText, LimitsDropOnlyWholeCents)
{
    EXPECT_EQ(tax::limitText(28000, tax::kItalian), "28.000");
    EXPECT_EQ(tax::limitText(-15000, tax::kPointDecimal), "-15,000");
    EXPECT_EQ(tax::limitText(28000.5, tax::kItalian), "28.000,50");
    // Rounds to whole cents but is not whole: the cents stay.
    EXPECT_EQ(tax::limitText(27999.999, tax::kItalian), "28.000,00");
    EXPECT_EQ(tax::limitText(1234, tax::Locale{"\u066B", ""}), "1234");
    EXPECT_EQ(tax::euroText(1234.5, tax::kItalian), "1.234,50 €");
}

// moneyText throws for values that have no digits. Both infinities share the overflow message,
// whatever their sign, and NaN has a message of its own.
TEST(MoneyText, InfinityAndNaNNeverBecomeText)
{
    EXPECT_EQ(errorOf([] { tax::moneyText(kInf, tax::kItalian); }), "Floating point overflow");
    EXPECT_EQ(errorOf([] { tax::moneyText(-kInf, tax::kItalian); }), "Floating point overflow");
    EXPECT_EQ(errorOf([] { tax::moneyText(kNaN, tax::kItalian); }),
              "Invalid floating point operation");
}

namespace {

struct FormatCase
{
    std::string pattern;
    std::vector<tax::FormatArg> args; // up to five, passed in order
    std::string italian;
    std::string point;
    friend void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.pattern; }
};

// The arguments are passed as a braced list, whose length is fixed when the code is compiled, so a
// vector filled at run time has to be spelled out length by length. The default branch passes
// exactly five; a row with more arguments needs a branch of its own.
std::string format(const FormatCase& c, const tax::Locale& locale)
{
    const auto& a = c.args;
    switch (a.size()) {
    case 0:
        return tax::formatText(c.pattern, {}, locale);
    case 1:
        return tax::formatText(c.pattern, {a[0]}, locale);
    case 2:
        return tax::formatText(c.pattern, {a[0], a[1]}, locale);
    case 3:
        return tax::formatText(c.pattern, {a[0], a[1], a[2]}, locale);
    case 4:
        return tax::formatText(c.pattern, {a[0], a[1], a[2], a[3]}, locale);
    default:
        return tax::formatText(c.pattern, {a[0], a[1], a[2], a[3], a[4]}, locale);
    }
}

class Placeholders : public testing::TestWithParam<FormatCase>
{
};

} // namespace

// Each placeholder takes the next unused argument, while %% takes none and prints a percent sign.
TEST_P(Placeholders, FillLeftToRight)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(format(c, tax::kItalian), c.italian);
    EXPECT_EQ(format(c, tax::kPointDecimal), c.point);
}

// %n groups thousands and %.2f does not: 20000000 stays 20000000,00 under %.2f. %n takes an
// integer as well as a double. %.0f rounds ties away from zero, so 2.5 gives 3, where the C
// library's printf would normally give 2. Text passed to %s is copied untouched, which is why
// 28.000,00 keeps its Italian form under the point locale too.
INSTANTIATE_TEST_SUITE_P(
    Patterns, Placeholders,
    testing::Values(
        FormatCase{"€%.2f", {20000000.0}, "€20000000,00", "€20000000.00"},
        FormatCase{"%.2f", {0.125}, "0,13", "0.13"},
        FormatCase{"%.2f", {-500.0}, "-500,00", "-500.00"},
        FormatCase{"%.2f", {-0.001}, "0,00", "0.00"},
        FormatCase{"%.0f", {0.225 * 100}, "23", "23"}, // 22.5 exactly: away from zero
        FormatCase{"%.0f", {-22.5}, "-23", "-23"}, FormatCase{"%.0f", {-0.4}, "0", "0"},
        FormatCase{"%.0f", {2.5}, "3", "3"}, FormatCase{"%.0f", {1234567.0}, "1234567", "1234567"},
        FormatCase{"%n", {1234.5}, "1.234,50", "1,234.50"},
        FormatCase{"%n", {std::int64_t{7700}}, "7.700,00", "7,700.00"},
        FormatCase{"%d", {std::int64_t{-12}}, "-12", "-12"},
        FormatCase{"100%%", {}, "100%", "100%"},
        FormatCase{"%d. Scaglione (fino a €%n) - Aliquota %.0f%% = €%n - Rimangono €%n",
                   {std::int64_t{2}, 50000.0, 35.0, 700.0, -0.0},
                   "2. Scaglione (fino a €50.000,00) - Aliquota 35% = €700,00 - Rimangono €0,00",
                   "2. Scaglione (fino a €50,000.00) - Aliquota 35% = €700.00 - Rimangono €0.00"},
        FormatCase{"(%s, %.0f%%)",
                   {std::string_view("28.000,00"), 23.000000000000004},
                   "(28.000,00, 23%)",
                   "(28.000,00, 23%)"}));

// A pattern that does not fit its arguments throws std::invalid_argument: an unknown placeholder,
// another precision, a lone percent sign at the end, too few arguments or a wrong type. An
// infinite value in a sound pattern is a fault of the data and gives the tax::Error message
// instead.
TEST(Placeholders, ProgrammingErrorsAreNotUserErrors)
{
    const auto& it = tax::kItalian;
    EXPECT_THROW(tax::formatText("%x", {1.0}, it), std::invalid_argument);
    EXPECT_THROW(tax::formatText("%.1f", {1.0}, it), std::invalid_argument);
    EXPECT_THROW(tax::formatText("50%", {}, it), std::invalid_argument);
    EXPECT_THROW(tax::formatText("%n %n", {1.0}, it), std::invalid_argument);
    EXPECT_THROW(tax::formatText("%d", {1.0}, it), std::invalid_argument);
    EXPECT_THROW(tax::formatText("%s", {1.0}, it), std::invalid_argument);
    EXPECT_THROW(tax::formatText("%n", {std::string_view("x")}, it), std::invalid_argument);
    EXPECT_EQ(errorOf([&] { tax::formatText("%.0f", {kInf}, it); }), "Floating point overflow");
}

namespace {

struct RoundCase
{
    double value;
    std::int64_t rounded;
    friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.value; }
};

class RoundHalfEven : public testing::TestWithParam<RoundCase>
{
};

} // namespace

// Ties go to the even neighbour here, unlike in the money texts: 34.5 gives 34 and 11.5 gives 12.
TEST_P(RoundHalfEven, GoesToTheEvenNeighbourOnTies)
{
    EXPECT_EQ(tax::roundHalfEven(GetParam().value), GetParam().rounded);
}

// 0.49999999999999994 is the largest double below one half; adding 0.5 and taking the floor would
// wrongly give 1, because the sum itself rounds to 1.0. The last two rows are the limits of the
// range: -2^63 fits exactly, and 9223372036854774784 is the largest double below 2^63.
INSTANTIATE_TEST_SUITE_P(
    Values, RoundHalfEven,
    testing::Values(RoundCase{34.5, 34}, RoundCase{11.5, 12}, RoundCase{3.5, 4},
                    RoundCase{10.5, 10}, RoundCase{-2.5, -2}, RoundCase{-3.5, -4},
                    RoundCase{-0.5, 0}, RoundCase{0.49999999999999994, 0},
                    RoundCase{2.5000000000000004, 3}, RoundCase{7699.999999999999, 7700},
                    RoundCase{-7700.4, -7700},
                    RoundCase{-9223372036854775808.0, std::numeric_limits<std::int64_t>::min()},
                    RoundCase{9223372036854774784.0, 9223372036854774784}));

// The first two values are the nearest doubles outside the range on either side. Converting such a
// value to an integer is undefined behaviour in C++, so the range has to be tested before the
// cast. Infinities give the invalid-operation message here, not the overflow one.
TEST(RoundHalfEven, OutsideInt64IsAnInvalidOperation)
{
    for (const double v :
         {9223372036854775808.0, -9223372036854777856.0, 1e300, kInf, -kInf, kNaN}) {
        EXPECT_EQ(errorOf([v] { tax::roundHalfEven(v); }), "Invalid floating point operation") << v;
    }
}

// A finite value passes through unchanged, so the call can wrap an expression in place.
TEST(Checked, FaultsBecomeErrors)
{
    EXPECT_EQ(tax::checked(-1.5), -1.5);
    EXPECT_EQ(errorOf([] { tax::checked(kInf); }), "Floating point overflow");
    EXPECT_EQ(errorOf([] { tax::checked(-kInf); }), "Floating point overflow");
    EXPECT_EQ(errorOf([] { tax::checked(kNaN); }), "Invalid floating point operation");
}

namespace {

struct GeneralCase
{
    double value;
    std::string italian;
    std::string point;
    friend void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.italian; }
};

class FloatToStr : public testing::TestWithParam<GeneralCase>
{
};

} // namespace

TEST_P(FloatToStr, FifteenSignificantDigits)
{
    EXPECT_EQ(tax::floatToStr(GetParam().value, tax::kItalian), GetParam().italian);
    EXPECT_EQ(tax::floatToStr(GetParam().value, tax::kPointDecimal), GetParam().point);
}

// The form depends on size: 0.0001 and 0.00012345 are written out, while 1.5e-5 gets an exponent,
// and so does 1e15, where 999999999999999 does not. The choice comes after rounding to fifteen
// digits, so 999999999999999.9 becomes 1E15. Exponents carry no plus sign and no padding zeros.
INSTANTIATE_TEST_SUITE_P(
    Values, FloatToStr,
    testing::Values(
        GeneralCase{0, "0", "0"}, GeneralCase{-0.0, "0", "0"}, GeneralCase{30, "30", "30"},
        GeneralCase{123.45, "123,45", "123.45"}, GeneralCase{-12.5, "-12,5", "-12.5"},
        GeneralCase{0.0005, "0,0005", "0.0005"}, GeneralCase{0.0001, "0,0001", "0.0001"},
        GeneralCase{1.5e-5, "1,5E-5", "1.5E-5"},
        GeneralCase{0.00012345, "0,00012345", "0.00012345"},
        GeneralCase{0.000012345, "1,2345E-5", "1.2345E-5"}, GeneralCase{1e16, "1E16", "1E16"},
        GeneralCase{1e15, "1E15", "1E15"},
        GeneralCase{999999999999999, "999999999999999", "999999999999999"},
        GeneralCase{999999999999999.9, "1E15", "1E15"}, // rounding carries into a 16th digit
        GeneralCase{(0.1 * 3) / 100, "0,003", "0.003"}, // hides the binary error
        GeneralCase{1.0 / 3, "0,333333333333333", "0.333333333333333"},
        GeneralCase{2.0 / 3, "0,666666666666667", "0.666666666666667"},
        GeneralCase{100000000000000.5, "100000000000001", "100000000000001"}, // exact tie: up
        GeneralCase{-1.23456789012345678, "-1,23456789012346", "-1.23456789012346"},
        GeneralCase{1234567.0, "1234567", "1234567"}, // never grouped
        GeneralCase{5e-324, "4,94065645841247E-324", "4.94065645841247E-324"},
        GeneralCase{std::numeric_limits<double>::max(), "1,79769313486232E308",
                    "1.79769313486232E308"}));

namespace {

struct PercentCase
{
    std::string amount;
    std::string percentage;
    std::string result; // or the error's message
    friend void PrintTo(const PercentCase& c, std::ostream* os)
    {
        *os << c.amount << " x " << c.percentage;
    }
};

class Percentuale : public testing::TestWithParam<PercentCase>
{
};

} // namespace

// Either the result or the error's message lands in the same string, so one table covers both
// outcomes.
TEST_P(Percentuale, ProductThenHundredth)
{
    const PercentCase& c = GetParam();
    std::string got;
    try {
        got = tax::percentuale(c.amount, c.percentage, tax::kItalian);
    } catch (const tax::Error& e) {
        got = e.what();
    }
    EXPECT_EQ(got, c.result);
}

// The product is formed before the division: 1E300 x 1E10 overflows even though a hundredth of it
// would still fit in a double. Underflow is no error and gives 0. When both texts are bad, the
// amount is named, as with abc and x.
INSTANTIATE_TEST_SUITE_P(
    Italian, Percentuale,
    testing::Values(PercentCase{"200", "15", "30"}, PercentCase{"1234,5", "10", "123,45"},
                    PercentCase{"0,01", "5", "0,0005"}, PercentCase{"0,0015", "1", "1,5E-5"},
                    PercentCase{"1E16", "100", "1E16"}, PercentCase{"0,1", "3", "0,003"},
                    PercentCase{"0", "0", "0"}, PercentCase{" 1e3 ", "+10", "100"},
                    PercentCase{"200", "-15", "-30"},
                    PercentCase{"", "5", "'' is not a valid floating point value"},
                    PercentCase{"5", "", "'' is not a valid floating point value"},
                    PercentCase{"abc", "x", "'abc' is not a valid floating point value"},
                    PercentCase{"1.5", "2", "'1.5' is not a valid floating point value"},
                    PercentCase{"5", " 5% ", "' 5% ' is not a valid floating point value"},
                    PercentCase{"1E300", "1E10", "Floating point overflow"},
                    PercentCase{"1E-300", "1E-300", "0"}));

TEST(Percentuale, PointDecimalSettings)
{
    EXPECT_EQ(tax::percentuale("1234.5", "10", tax::kPointDecimal), "123.45");
    EXPECT_THROW(tax::percentuale("1234,5", "10", tax::kPointDecimal), tax::ConversionError);
}

namespace {

// A global C++ locale whose numbers use a comma: the engine must not follow it.
class CommaNumpunct : public std::numpunct<char>
{
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    // Each char is a group size given as a number, so the escape \3 means groups of three; the
    // digit '3' would mean its character code.
    std::string do_grouping() const override { return "\3"; }
};

// Installs a global locale and restores the previous one when the scope ends, also when a test
// leaves early, so later tests in the process are not affected. Copying is deleted because a copy
// would restore the locale a second time.
class GlobalLocaleGuard
{
public:
    explicit GlobalLocaleGuard(const std::locale& l) : previous_(std::locale::global(l)) {}
    ~GlobalLocaleGuard() { std::locale::global(previous_); }
    GlobalLocaleGuard(const GlobalLocaleGuard&) = delete;
    GlobalLocaleGuard& operator=(const GlobalLocaleGuard&) = delete;

private:
    std::locale previous_;
};

} // namespace

TEST(GlobalLocale, IsIgnored)
{
    // The new locale owns the facet made with new and deletes it when no locale uses it any more.
    // The guard needs a name: a temporary would put the old locale back before the first check.
    const GlobalLocaleGuard guard(std::locale(std::locale::classic(), new CommaNumpunct));
    const auto& pt = tax::kPointDecimal;
    EXPECT_EQ(tax::parseStrict("1.5", pt), 1.5);
    EXPECT_THROW(tax::parseStrict("1,5", pt), tax::ConversionError);
    EXPECT_EQ(tax::moneyText(1234.5, pt), "1,234.50");
    EXPECT_EQ(tax::formatText("%.2f %.0f", {1234.5, 2.5}, pt), "1234.50 3");
    EXPECT_EQ(tax::floatToStr(0.5, pt), "0.5");
    EXPECT_EQ(tax::percentuale("1234.5", "10", pt), "123.45");
}
