#include "tax/cents.h"

#include <climits>
#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

TEST(Cents, OfAnAmountAsMoneyTextWritesIt)
{
    struct Case
    {
        double euros;
        std::int64_t cents;
    };
    for (const Case& c : {
             Case{0.0, 0},
             Case{-0.0, 0},
             Case{0.005, 1},   // the double lies just above 0.005
             Case{0.015, 1},   // and just below 0.015
             Case{1.005, 100}, // below too
             Case{-0.005, -1},
             Case{0.125, 13}, // exactly half a cent: away from zero
             Case{-0.125, -13},
             Case{28050.0, 2805000},
             Case{99999999999.99, 9999999999999},
             Case{1e16, tax::kMaxCents},
             Case{-1e300, -tax::kMaxCents},
         }) {
        EXPECT_EQ(tax::centsOf(c.euros), c.cents) << c.euros;
        if (std::fabs(c.euros) < 1e15) {
            EXPECT_EQ(tax::moneyText(c.euros, tax::kPointDecimal),
                      tax::moneyText(static_cast<double>(c.cents) / 100.0, tax::kPointDecimal));
        }
    }
    EXPECT_THROW(tax::centsOf(INFINITY), tax::Error);
    EXPECT_THROW(tax::centsOf(NAN), tax::Error);
}

TEST(Cents, RoundToCentBelowTheExactLimitOnly)
{
    struct Case
    {
        double euros;
        double rounded;
    };
    for (const Case& c : {
             Case{28000.004, 28000.0},
             Case{0.125, 0.13},
             Case{2.675, 2.67}, // the double lies below 2.675
             Case{-0.125, -0.13},
             Case{0.3 - 0.1,
                  0.2}, // 0.19999999999999998: the amount to the cent is the nearest double
             Case{9999999999999.99, 9999999999999.99},
             Case{1e13 + 0.5, 1e13 + 0.5}, // from kExactEuros up the amount itself
             Case{1e19, 1e19},
         }) {
        EXPECT_EQ(tax::roundToCent(c.euros), c.rounded) << c.euros;
    }
    EXPECT_FALSE(std::signbit(tax::roundToCent(-0.004)));
}

// The tax of a slice, the halfway cases above all: a binary rate lies a little off its decimal,
// so the binary product of a half cent falls on either side of it.
TEST(Cents, CentTaxOfTheRateAsItIsWritten)
{
    struct Case
    {
        double amount;
        double rate;
        double tax;
    };
    for (const Case& c : {
             Case{50.0, 0.35, 17.5},
             Case{1.0, 0.35, 0.35},
             Case{0.01, 0.35, 0.0},         // 0,35 cents
             Case{0.1, 0.35, 0.04},         // 3,5 cents: 0.1 × 0.35 is 0.034999... in binary
             Case{0.3, 0.35, 0.11},         // 10,5 cents
             Case{0.02, 0.25, 0.01},        // 0,5 cents
             Case{0.06, 0.25, 0.02},        // 1,5 cents
             Case{1.0, 0.235, 0.24},        // 23,5 cents, the binary 0.235 below it
             Case{0.3, 0.235, 0.07},        // 7,05 cents
             Case{15000.5, 0.235, 3525.12}, // 352511,75 cents
             Case{10000.5, 0.415, 4150.21}, // 415020,75 cents
             Case{-0.1, 0.35, -0.04},
             Case{0.1, -0.35, -0.04},
             Case{-0.1, -0.35, 0.04},
             Case{28000.01, 0.23, 6440.0},
             Case{9950000.0, 0.43, 4278500.0},
             Case{0.1, 1.0 / 3.0, 0.03},              // the rate's 15 digits, 0,333333333333333
             Case{5e12, 1.0 / 3.0, 1666666666666.67}, // ...666,5 cents, past 64 bits
             Case{1000000.0, 0.123456789012345, 123456.79},
             Case{1e12, 0.43, 4.3e11},
             Case{5.0, 1.0, 5.0},
             Case{5.0, 2.5, 12.5}, // a rate above 1, as a config.ini may give
             Case{0.01, 1e-300, 0.0},
             Case{123.45, 0.0, 0.0},
             Case{1e14, 0.43, 4.3e13}, // past the exact limit: the floating-point product
         }) {
        const double tax = tax::centTax(c.amount, c.rate);
        EXPECT_EQ(tax, c.tax) << c.amount << " × " << c.rate;
        EXPECT_FALSE(tax == 0.0 && std::signbit(tax)) << c.amount << " × " << c.rate;
    }
    EXPECT_LT(0.1 * 0.35, 0.035); // why the rate's decimal is needed
    // Where the calculator's bracket tax fails, so does a slice's.
    EXPECT_THROW(tax::centTax(28000.0, 1e300), tax::Error);
    EXPECT_THROW(tax::centTax(1e300, 1e10), tax::Error);
    EXPECT_THROW(tax::centTax(NAN, 0.23), tax::Error);
}

// Every cent up to 1.000 € at rates of one, three and four decimals, against integer arithmetic:
// every halfway case of these rates is among them.
TEST(Cents, CentTaxAgainstIntegersForEveryCent)
{
    struct Rate
    {
        std::int64_t numerator;
        std::int64_t scale;
    };
    for (const Rate r : {Rate{23, 100}, Rate{35, 100}, Rate{43, 100}, Rate{5, 10}, Rate{235, 1000},
                         Rate{415, 1000}, Rate{125, 1000}, Rate{2345, 10000}, Rate{1, 1}}) {
        const double rate = static_cast<double>(r.numerator) / static_cast<double>(r.scale);
        for (std::int64_t cents = 0; cents <= 100000; ++cents) {
            const std::int64_t product = cents * r.numerator;
            const std::int64_t expected = (2 * product + r.scale) / (2 * r.scale);
            ASSERT_EQ(tax::centTax(static_cast<double>(cents) / 100.0, rate),
                      static_cast<double>(expected) / 100.0)
                << cents << " cents × " << r.numerator << "/" << r.scale;
        }
    }
}

// The one rounding of an amount times a rate, on both sides of where the product leaves 63 bits
// and where the result leaves kMaxCents; the pay slip's millionths through timesRate alike.
TEST(Cents, CentsTimesAnyRate)
{
    constexpr std::int64_t k2p31 = std::int64_t{1} << 31;
    struct Case
    {
        const char* what;
        tax::Cents cents;
        tax::DecimalRate rate;
        std::optional<tax::Cents> product;
    };
    for (const Case& c : {
             Case{"half a cent", 1, {5, -1}, 1},
             Case{"half a cent below 0", -1, {5, -1}, -1},
             Case{"a negative rate", 1, {-5, -1}, -1},
             Case{"both negative", -1, {-5, -1}, 1},
             Case{"3,5 cents", 10, {35, -2}, 4},
             Case{"just under half", 149, {1, -2}, 1},
             Case{"in millionths", 234567, {350000, -6}, 82098},      // 82098,45
             Case{"the narrow edge", k2p31 - 1, {5, -1}, 1073741824}, // ...823,5
             Case{"past it", k2p31, {5, -1}, 1073741824},
             Case{"the lowest narrow", -k2p31, {3, -1}, -644245094}, // ...094,4
             Case{"a wide rate", 7, {k2p31 + 1, -10}, 2},            // 1,503...
             Case{"past 64 bits", 999999999999999, {333333333333333, -15}, 333333333333333},
             Case{"past 64 bits, half", 5, {1000000000000000001, -19}, 1}, // 0,5000...0005
             Case{"a whole rate", 123, {1, 0}, 123},
             Case{"a rate of tens", 5, {2, 1}, 100},
             Case{"far below a cent", 1000000000000000, {1, -300}, 0},
             Case{"the lowest cents", INT64_MIN, {1, -1}, -922337203685477581},
             Case{"just under kMaxCents", 99999999999999999, {10, 0}, 999999999999999990},
             Case{"at kMaxCents", 100000000000000000, {10, 0}, std::nullopt},
             Case{"far past it", INT64_MAX, {INT64_MAX, -18}, std::nullopt},
             Case{"nothing", 0, {INT64_MAX, 300}, 0},
         }) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(tax::centsTimes(c.cents, c.rate), c.product);
        if (c.rate.exponent == -6 && tax::detail::bothNarrow(c.cents, c.rate.units)) {
            EXPECT_EQ(tax::timesRate(c.cents, c.rate.units), c.product);
        }
    }
    EXPECT_THROW(tax::timesRate(k2p31, 1), tax::Error);
    EXPECT_THROW(tax::timesRate(1, -k2p31 - 1), tax::Error);
    EXPECT_EQ(tax::timesRate(-k2p31, tax::kWholeRate), -k2p31);
}

TEST(Cents, DecimalRateAsFloatToStrWritesIt)
{
    struct Case
    {
        double rate;
        tax::DecimalRate decimal;
    };
    for (const Case& c : {
             Case{0.35, {35, -2}},
             Case{0.0123, {123, -4}},
             Case{-0.0123, {-123, -4}},
             Case{1.0, {1, 0}},
             Case{2.5, {25, -1}},
             Case{0.0, {0, 0}},
             Case{1.0 / 3.0, {333333333333333, -15}},
             Case{0.1 + 0.2, {3, -1}}, // 0.30000000000000004: its 15 digits
             Case{1e300, {1, 300}},
             Case{1e-300, {1, -300}},
             Case{123456789012345e10, {123456789012345, 10}},
         }) {
        const tax::DecimalRate d = tax::decimalRate(c.rate);
        EXPECT_EQ(d.units, c.decimal.units) << c.rate;
        EXPECT_EQ(d.exponent, c.decimal.exponent) << c.rate;
    }
    EXPECT_THROW(tax::decimalRate(NAN), tax::Error);
}

TEST(Cents, ParsedFromTheTextToTheCent)
{
    struct Case
    {
        const char* text;
        tax::Locale locale;
        std::optional<std::int64_t> cents;
    };
    for (const Case& c : {
             Case{"0,005", tax::kItalian, 1},
             Case{"0,015", tax::kItalian, 2}, // the double nearest 0.015 lies below: 1
             Case{"0,0149", tax::kItalian, 1},
             Case{"-0,005", tax::kItalian, -1},
             Case{"-0,004", tax::kItalian, 0},
             Case{"  12,345  ", tax::kItalian, 1235},
             Case{"+28050", tax::kItalian, 2805000},
             Case{"00012,50", tax::kItalian, 1250},
             Case{",5", tax::kItalian, 50},
             Case{"1E3", tax::kItalian, 100000},
             Case{"1,5e-2", tax::kItalian, 2},
             Case{"2,5E-3", tax::kItalian, 0},
             Case{"5E-3", tax::kItalian, 1},
             Case{"1E-400", tax::kItalian, 0},
             Case{"0.125", tax::kPointDecimal, 13},
             Case{"99999999999999999999", tax::kItalian, tax::kMaxCents},
             Case{"-1E300", tax::kItalian, -tax::kMaxCents},
             Case{"28.000", tax::kItalian, std::nullopt}, // no thousands separators
             Case{"1,5", tax::kPointDecimal, std::nullopt},
             Case{"1E400", tax::kItalian, std::nullopt},
             Case{"abc", tax::kItalian, std::nullopt},
             Case{"", tax::kItalian, std::nullopt},
             Case{"1E", tax::kItalian, std::nullopt},
         }) {
        EXPECT_EQ(tax::parseCents(c.text, c.locale), c.cents) << c.text;
    }
}

} // namespace
