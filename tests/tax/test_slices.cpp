#include "tax/slices.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

namespace {

const tax::BracketTable k2024{{28000, 50000, 10000000}, {0.23, 0.35, 0.43}};
const tax::BracketTable k2021{{15000, 28000, 55000, 75000, 10000000},
                              {0.23, 0.27, 0.38, 0.41, 0.43}};
const tax::BracketTable kOne{{1000}, {0.5}};
const tax::BracketTable kTen{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                             {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 1}};
const tax::BracketTable kOdd{{15000.5, 40000, 200000}, {0.235, 0.305, 0.415}};

struct Expected
{
    double from;
    double amount;
    double tax;
};

TEST(WalkSlices, AmountsAndTaxesToTheCent)
{
    struct Case
    {
        const char* what;
        const tax::BracketTable* table;
        double taxable;
        std::vector<Expected> slices;
        double tax;
        double untaxed;
    };
    const Case cases[] = {
        {"28.050", &k2024, 28050, {{0, 28000, 6440}, {28000, 50, 17.5}}, 6457.5, 0},
        {"a cent past the limit", &k2024, 28000.01, {{0, 28000, 6440}, {28000, 0.01, 0}}, 6440, 0},
        {"a euro past it", &k2024, 28001, {{0, 28000, 6440}, {28000, 1, 0.35}}, 6440.35, 0},
        {"a cent below it", &k2024, 27999.99, {{0, 27999.99, 6440}}, 6440, 0},
        {"odd cents",
         &k2024,
         50000.37,
         {{0, 28000, 6440}, {28000, 22000, 7700}, {50000, 0.37, 0.16}},
         14140.16,
         0},
        {"at the last limit",
         &k2024,
         10000000,
         {{0, 28000, 6440}, {28000, 22000, 7700}, {50000, 9950000, 4278500}},
         4292640,
         0},
        {"a cent above it",
         &k2024,
         10000000.01,
         {{0, 28000, 6440}, {28000, 22000, 7700}, {50000, 9950000, 4278500}},
         4292640,
         0.01},
        {"five brackets",
         &k2021,
         75000.5,
         {{0, 15000, 3450},
          {15000, 13000, 3510},
          {28000, 27000, 10260},
          {55000, 20000, 8200},
          {75000, 0.5, 0.22}},
         25420.22,
         0},
        {"one bracket, half a cent", &kOne, 800.01, {{0, 800.01, 400.01}}, 400.01, 0},
        {"ten brackets",
         &kTen,
         12,
         {{0, 1, 0.1},
          {1, 1, 0.15},
          {2, 1, 0.2},
          {3, 1, 0.25},
          {4, 1, 0.3},
          {5, 1, 0.35},
          {6, 1, 0.4},
          {7, 1, 0.45},
          {8, 1, 0.5},
          {9, 1, 1}},
         3.7,
         2},
        {"a limit with half a euro",
         &kOdd,
         15000.51,
         {{0, 15000.5, 3525.12}, {15000.5, 0.01, 0}},
         3525.12,
         0},
        {"a sub-cent income", &k2024, 0.005, {{0, 0.01, 0}}, 0, 0},
        {"nothing", &k2024, 0, {}, 0, 0},
        {"below nothing", &k2024, -500, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const tax::SliceWalk walk = tax::walkSlices(*c.table, c.taxable);
        ASSERT_EQ(walk.slices.size(), c.slices.size());
        for (std::size_t i = 0; i < c.slices.size(); ++i) {
            EXPECT_EQ(walk.slices[i].from, c.slices[i].from) << i;
            EXPECT_EQ(walk.slices[i].amount, c.slices[i].amount) << i;
            EXPECT_EQ(walk.slices[i].rate, c.table->rates[i]) << i;
            EXPECT_EQ(walk.slices[i].tax, c.slices[i].tax) << i;
        }
        EXPECT_EQ(walk.tax, c.tax);
        EXPECT_EQ(walk.untaxed, c.untaxed);
        EXPECT_EQ(walk.untaxedFrom, c.table->limits.back());
    }
}

// Far above the last limit the untaxed part is as large as the double allows, and the limit it
// starts from is still the table's own.
TEST(WalkSlices, HugeIncomesKeepTheTablesLastLimit)
{
    for (double taxable : {1e13, 1e19, 1e20, 1e300}) {
        SCOPED_TRACE(taxable);
        const tax::SliceWalk walk = tax::walkSlices(k2024, taxable);
        ASSERT_EQ(walk.slices.size(), 3u);
        EXPECT_EQ(walk.tax, 4292640);
        EXPECT_EQ(walk.untaxedFrom, 10000000);
        EXPECT_EQ(walk.untaxed, taxable - 28000 - 22000 - 9950000);
    }
}

// A config.ini may give falling limits: the walk takes the run's widths, the negative one too.
TEST(WalkSlices, FallingLimitsAsTheRunWalksThem)
{
    const tax::BracketTable falling{{50000, 28000, 10000000}, {0.2, 0.3, 0.4}};
    const tax::SliceWalk walk = tax::walkSlices(falling, 60000);
    ASSERT_EQ(walk.slices.size(), 3u);
    EXPECT_EQ(walk.slices[1].amount, -22000);
    EXPECT_EQ(walk.slices[1].tax, -6600);
    EXPECT_EQ(walk.slices[2].amount, 32000);
    EXPECT_EQ(walk.tax, 10000 - 6600 + 12800);
    // Mismatched lengths: the shorter one counts.
    EXPECT_EQ(tax::walkSlices({{1000, 2000}, {0.5}}, 1500).slices.size(), 1u);
    EXPECT_TRUE(tax::walkSlices({}, 1500).slices.empty());
}

TEST(WalkSlices, FailsWhereTheRunFails)
{
    EXPECT_THROW(tax::walkSlices({{28000}, {1e300}}, 28000), tax::Error);
    EXPECT_THROW(tax::walkSlices({{1e308, -1e308}, {0, 0}}, 1.5e308), tax::Error);
    EXPECT_NO_THROW(tax::walkSlices({{28000}, {1e300}}, 0));
}

// Random incomes to the cent on tables of 1 to 10 brackets with rates of up to three decimals,
// against a walk on integers: each slice the income clamped between its limits, its tax the
// cents times the rate's thousandths, half away from zero.
TEST(WalkSlices, AgainstIntegersOnTablesOfAnyLength)
{
    std::mt19937_64 random(20270115);
    for (std::size_t brackets = 1; brackets <= tax::kMaxBrackets; ++brackets) {
        std::vector<std::int64_t> limits; // cents
        std::vector<std::int64_t> thousandths;
        tax::BracketTable table;
        std::int64_t limit = 0;
        for (std::size_t i = 0; i < brackets; ++i) {
            limit += std::uniform_int_distribution<std::int64_t>(1, 5000000)(random);
            limits.push_back(limit);
            thousandths.push_back(std::uniform_int_distribution<std::int64_t>(0, 1000)(random));
            table.limits.push_back(static_cast<double>(limit) / 100.0);
            table.rates.push_back(static_cast<double>(thousandths.back()) / 1000.0);
        }
        for (int n = 0; n < 2000; ++n) {
            const std::int64_t income =
                std::uniform_int_distribution<std::int64_t>(0, limit + 100)(random);
            const tax::SliceWalk walk = tax::walkSlices(table, static_cast<double>(income) / 100.0);
            std::int64_t total = 0;
            std::size_t reached = 0;
            for (std::size_t i = 0; i < brackets; ++i) {
                const std::int64_t low = i == 0 ? 0 : limits[i - 1];
                if (income <= low)
                    break;
                const std::int64_t amount = std::min(income, limits[i]) - low;
                const std::int64_t tax = (amount * thousandths[i] + 500) / 1000;
                ASSERT_LT(i, walk.slices.size());
                ASSERT_EQ(walk.slices[i].amount, static_cast<double>(amount) / 100.0);
                ASSERT_EQ(walk.slices[i].tax, static_cast<double>(tax) / 100.0)
                    << income << " cents, bracket " << i + 1;
                total += tax;
                ++reached;
            }
            ASSERT_EQ(walk.slices.size(), reached);
            ASSERT_EQ(walk.tax, static_cast<double>(total) / 100.0);
            ASSERT_EQ(walk.untaxed,
                      static_cast<double>(std::max<std::int64_t>(income - limit, 0)) / 100.0);
        }
    }
}

} // namespace
