// The walk of the added pages (doubles of euros to the cent) and the pay slip's (whole cents,
// millionth rates) against each other: on every table both can hold they must cut the same
// slices and tax them to the same cent, so that a figure of PASSO PASSO or the curve and the
// same figure on BUSTA PAGA never part. The shipped tables, the regional ones, and tables of 1
// to 10 brackets with odd-cent limits and six-decimal rates, at every limit and a cent either
// side, at the incomes whose top slice's tax falls on half a cent, and at random cents.

#include "tax/payslip_rules.h"
#include "tax/slices.h"
#include "tax/tablefile.h"
#include "tests/tax/payslip_rules_fixture.h"

#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

double euros(tax::Cents c)
{
    return static_cast<double>(c) / 100.0;
}

// "0.030000 € against 4 cents"
std::string against(double e, tax::Cents c)
{
    return std::to_string(e) + " € against " + std::to_string(c) + " cents";
}

// Empty when both walks give the same slices and total for the income, else the first
// difference.
std::string differenceOf(const tax::BracketTable& table, tax::Cents income)
{
    const tax::SliceWalk e = tax::walkSlices(table, euros(income));
    const tax::CentSlices c = tax::walkCents(tax::centTable(table), income);
    if (e.slices.size() != c.count)
        return std::to_string(e.slices.size()) + " slices against " + std::to_string(c.count);
    tax::Cents walked = 0;
    for (std::size_t i = 0; i < c.count; ++i) {
        const tax::Slice& s = e.slices[i];
        const tax::CentSlice& k = c.slice[i];
        const std::string at = "slice " + std::to_string(i + 1) + ": ";
        if (s.from != euros(k.from))
            return at + "from " + against(s.from, k.from);
        if (s.amount != euros(k.part))
            return at + "amount " + against(s.amount, k.part);
        if (std::llround(s.rate * tax::kWholeRate) != k.rate)
            return at + "rate " + std::to_string(s.rate) + " against " + std::to_string(k.rate) +
                   " millionths";
        if (s.tax != euros(k.tax))
            return at + "tax " + against(s.tax, k.tax);
        walked += k.part;
    }
    if (e.tax != euros(c.total))
        return "total " + against(e.tax, c.total);
    if (income > 0 && e.untaxed != euros(income - walked))
        return "untaxed " + against(e.untaxed, income - walked);
    return {};
}

// The incomes at which a walk turns: 0, every limit and a cent either side, and in each bracket
// the first two incomes whose slice there is taxed at exactly half a cent (none for a rate of
// millionths divisible by 64, whose products never end in half a cent).
std::vector<tax::Cents> edgesOf(const tax::CentTable& table)
{
    std::vector<tax::Cents> incomes{-1, 0, 1};
    tax::Cents from = 0;
    for (std::size_t i = 0; i < table.limits.size(); ++i) {
        const tax::Cents to = table.limits[i];
        for (const tax::Cents d : {-1, 0, 1})
            incomes.push_back(to + d);
        const tax::Ppm rate = table.rates[i];
        const tax::Cents period = tax::kWholeRate / std::gcd(rate, tax::kWholeRate);
        for (tax::Cents part = 1; part <= period && part < to - from; ++part) {
            if (part * rate % tax::kWholeRate == tax::kWholeRate / 2) {
                incomes.push_back(from + part);
                if (part + period < to - from)
                    incomes.push_back(from + part + period);
                break;
            }
        }
        from = to;
    }
    return incomes;
}

// Random incomes from 0 to a little above the last limit, mostly odd cents.
std::vector<tax::Cents> randomIncomes(const tax::CentTable& table, std::mt19937_64& random)
{
    std::uniform_int_distribution<tax::Cents> draw(0, table.limits.back() + 100000);
    std::vector<tax::Cents> incomes(2000);
    for (tax::Cents& income : incomes)
        income = draw(random);
    return incomes;
}

// Hand-worked cases where a fault in the shared rounding would make both walks wrong alike.
TEST(CentWalks, AgreeOnWorkedCases)
{
    const tax::BracketTable k2024{{28000, 50000, 10000000}, {0.23, 0.35, 0.43}};
    const tax::BracketTable kLombardia{{15000, 28000, 50000, 10000000},
                                       {0.0123, 0.0158, 0.0172, 0.0173}};
    const tax::BracketTable kOdd{{15000.5, 40000, 200000}, {0.235, 0.305, 0.415}};
    const tax::BracketTable kOne{{1000}, {0.5}};
    const tax::BracketTable kTen{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
                                 {0.1, 0.15, 0.2, 0.25, 0.3, 0.35, 0.4, 0.45, 0.5, 1}};
    const tax::BracketTable kSixDecimals{{1234.56, 9876.54}, {0.123457, 0.654321}};
    const tax::BracketTable kFalling{{50000, 28000, 10000000}, {0.2, 0.3, 0.4}};
    struct Case
    {
        const char* what;
        const tax::BracketTable* table;
        tax::Cents income;
        tax::Cents total;
    };
    const Case cases[] = {
        {"half a cent at 23 %", &k2024, 50, 12},             // 11,5 cents
        {"a cent below the limit", &k2024, 2799999, 644000}, // 6.439,9977
        {"at the limit", &k2024, 2800000, 644000},
        {"a cent past it", &k2024, 2800001, 644000},                // + 0,35 cents
        {"half a cent past it", &k2024, 2800010, 644004},           // + 3,5 cents
        {"odd cents in the top bracket", &k2024, 5000037, 1414016}, // + 15,91 cents
        {"a cent above the last limit", &k2024, 1000000001, 429264000},
        {"half a cent at 1,23 %", &kLombardia, 5000, 62},                   // 61,5 cents
        {"half a cent at 1,58 %", &kLombardia, 1500000 + 2500, 18450 + 40}, // 39,5
        {"odd limit, a cent past it", &kOdd, 1500051, 352512}, // 3.525,1175 + 0,305 cents
        {"one bracket, half a cent", &kOne, 80001, 40001},     // 400,005
        {"ten brackets, above the last", &kTen, 1200, 370},
        {"six decimals", &kSixDecimals, 123456 + 100000, 15242 + 65432}, // 152,415...; 654,321
        {"falling limits", &kFalling, 6000000, 1620000}, // 10.000 − 6.600 + 12.800
        {"nothing", &k2024, 0, 0},
        {"below nothing", &k2024, -50000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(differenceOf(*c.table, c.income), "");
        EXPECT_EQ(tax::walkCents(tax::centTable(*c.table), c.income).total, c.total);
    }
}

TEST(CentWalks, AgreeOnTheShippedTables)
{
    std::vector<tax::NamedTable> tables;
    for (const auto& folder : {kTablesFolder, kRegionsFolder}) {
        for (const std::filesystem::path& file : tax::listTableFiles(folder)) {
            const tax::TableFileResult read = tax::readTableFile(file, tax::kItalian);
            ASSERT_TRUE(read.table) << read.notice;
            tables.push_back(*read.table);
        }
    }
    ASSERT_FALSE(tables.empty());
    std::mt19937_64 random(20250101);
    for (const tax::NamedTable& t : tables) {
        SCOPED_TRACE(t.name);
        const tax::CentTable cents = tax::centTable(t.table);
        std::vector<tax::Cents> incomes = edgesOf(cents);
        const std::vector<tax::Cents> drawn = randomIncomes(cents, random);
        incomes.insert(incomes.end(), drawn.begin(), drawn.end());
        for (tax::Cents income = 0; income <= 10000; ++income) // every cent up to 100 €
            incomes.push_back(income);
        for (const tax::Cents income : incomes)
            ASSERT_EQ(differenceOf(t.table, income), "") << income << " cents";
    }
}

TEST(CentWalks, AgreeOnTablesOfAnyLength)
{
    std::mt19937_64 random(20270201);
    for (std::size_t brackets = 1; brackets <= tax::kMaxBrackets; ++brackets) {
        SCOPED_TRACE(std::to_string(brackets) + " brackets");
        tax::BracketTable table;
        tax::Cents limit = 0;
        for (std::size_t i = 0; i < brackets; ++i) {
            // Odd cents mostly; the rates to the millionth, the pay slip's finest.
            limit += std::uniform_int_distribution<tax::Cents>(1, 50000000)(random);
            table.limits.push_back(euros(limit));
            table.rates.push_back(
                static_cast<double>(std::uniform_int_distribution<tax::Ppm>(0, 1000000)(random)) /
                1e6);
        }
        const tax::CentTable cents = tax::centTable(table);
        ASSERT_EQ(cents.limits.back(), limit);
        std::vector<tax::Cents> incomes = edgesOf(cents);
        const std::vector<tax::Cents> drawn = randomIncomes(cents, random);
        incomes.insert(incomes.end(), drawn.begin(), drawn.end());
        for (const tax::Cents income : incomes)
            ASSERT_EQ(differenceOf(table, income), "") << income << " cents";
    }
}

} // namespace
