#include "tax/brackets.h"
#include "tax/engine.h"
#include "tests/support/recording.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <vector>

namespace {

tax::ModuleState withRates(double r1, double r2, double r3)
{
    tax::ModuleState state;
    state.Aliquote() = {r1, r2, r3};
    return state;
}

struct ThreeBrackets
{
    const char* name;
    tax::ModuleState state;
};

void PrintTo(const ThreeBrackets& t, std::ostream* os)
{
    *os << t.name;
}

// The built-in table, the 2026 rates, and one whose rates make many half-cent bracket taxes.
const ThreeBrackets kThreeBracketTables[] = {
    {"IRPEF2024", tax::ModuleState{}},
    {"IRPEF2026", withRates(0.23, 0.33, 0.43)},
    {"HalfCents", withRates(0.125, 0.375, 0.4375)},
};

// The N-bracket walk over the table of `table` must leave what a run leaves in Tasse.
void expectWalkEqualsRun(const tax::ModuleState& table, double income)
{
    tax::ModuleState state = table;
    RecordingSink sink;
    char text[40];
    std::snprintf(text, sizeof text, "%.2f", income);
    const tax::RunOutcome outcome = tax::Calcola(state, {text, {}, {}}, tax::kPointDecimal, sink);
    ASSERT_TRUE(outcome.complete()) << text << ": " << outcome.message;

    const tax::BracketTable converted = tax::bracketTable(table);
    std::vector<double> taxes(converted.limits.size(), -1.0);
    double remaining = state.RedditoTotale > 0.0 ? state.RedditoTotale : 0.0;
    const double gross = tax::walkBrackets(
        converted.limits, converted.rates, remaining, taxes, [](std::size_t) {},
        [](std::size_t) {});
    EXPECT_EQ(taxes, std::vector<double>(state.Tasse.begin(), state.Tasse.end())) << text;
    EXPECT_EQ(gross, state.Tasse[0] + state.Tasse[1] + state.Tasse[2]) << text;
}

class WalkAgainstRun : public testing::TestWithParam<ThreeBrackets>
{
};

TEST_P(WalkAgainstRun, AtEveryLimitAndACentEitherSide)
{
    for (const double limit : GetParam().state.LimitiScaglioni()) {
        for (const double income : {limit - 0.01, limit, limit + 0.01}) {
            expectWalkEqualsRun(GetParam().state, income);
        }
    }
}

TEST_P(WalkAgainstRun, AtRandomIncomes)
{
    std::mt19937_64 random(20240101);
    std::uniform_int_distribution<std::int64_t> cents(0, 12'000'000'00);
    for (int k = 0; k < 2000; ++k) {
        expectWalkEqualsRun(GetParam().state, static_cast<double>(cents(random)) / 100.0);
    }
}

INSTANTIATE_TEST_SUITE_P(ThreeBracketTables, WalkAgainstRun, testing::ValuesIn(kThreeBracketTables),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BracketTable, FromTheModuleStateKeepsItsThreeBrackets)
{
    const tax::ModuleState state = withRates(0.1, 0.2, 0.3);
    EXPECT_EQ(tax::bracketTable(state),
              (tax::BracketTable{{28000.0, 50000.0, 10000000.0}, {0.1, 0.2, 0.3}}));
}

// The five brackets of 2021: each slice, the untouched brackets set to 0, the remainder above
// the top bound left untaxed.
TEST(WalkBrackets, FiveBrackets)
{
    const std::vector<double> limits{15000, 28000, 55000, 75000, 10000000};
    const std::vector<double> rates{0.23, 0.27, 0.38, 0.41, 0.43};
    struct Case
    {
        double income;
        std::vector<double> taxes;
        double remaining;
        std::vector<std::size_t> entered;
    };
    const Case cases[] = {
        {0.0, {0, 0, 0, 0, 0}, 0.0, {}},
        {20000.0, {3450, 1350, 0, 0, 0}, 0.0, {0, 1}},
        {28000.0, {3450, 3510, 0, 0, 0}, 0.0, {0, 1}},
        {80000.0, {3450, 3510, 10260, 8200, 2150}, 0.0, {0, 1, 2, 3, 4}},
        {10000100.0, {3450, 3510, 10260, 8200, 4267750}, 100.0, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        std::vector<double> taxes(5, -1.0);
        std::vector<std::size_t> entered;
        std::vector<std::size_t> left;
        double remaining = c.income;
        const double gross = tax::walkBrackets(
            limits, rates, remaining, taxes, [&](std::size_t i) { entered.push_back(i); },
            [&](std::size_t i) { left.push_back(i); });
        EXPECT_EQ(taxes, c.taxes) << c.income;
        EXPECT_EQ(gross, c.taxes[0] + c.taxes[1] + c.taxes[2] + c.taxes[3] + c.taxes[4]);
        EXPECT_EQ(remaining, c.remaining) << c.income;
        EXPECT_EQ(entered, c.entered) << c.income;
        EXPECT_EQ(left, c.entered) << c.income;
    }
}

TEST(WalkBrackets, OneBracket)
{
    const std::vector<double> limits{100.0};
    const std::vector<double> rates{0.5};
    std::array<double, 1> taxes{};
    double remaining = 150.0;
    EXPECT_EQ(tax::walkBrackets(
                  limits, rates, remaining, taxes, [](std::size_t) {}, [](std::size_t) {}),
              50.0);
    EXPECT_EQ(remaining, 50.0);
}

TEST(WalkBrackets, AnOverflowKeepsTheBracketsWalkedBefore)
{
    const std::vector<double> limits{10.0, 1e308, 1.7e308};
    const std::vector<double> rates{0.5, 0.5, 0.5};
    std::vector<double> taxes(3, -1.0);
    double remaining = 1e300;
    EXPECT_THROW(tax::walkBrackets(
                     limits, rates, remaining, taxes, [](std::size_t) {}, [](std::size_t) {}),
                 tax::Error);
    EXPECT_EQ(taxes[0], 5.0);
}

} // namespace
