#include "tax/curve.h"
#include "tax/engine.h"
#include "tax/steps.h"
#include "tests/support/recording.h"

#include <cinttypes>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// The 2026 table: the second rate lowered to 33 %, the limits unchanged.
tax::ModuleState table2026()
{
    tax::ModuleState table;
    table.Aliquote()[1] = 0.33;
    return table;
}

// What a pupil types for an income of `cents` cents under Italian separators.
std::string incomeText(std::int64_t cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 ",%02" PRId64, cents / 100, cents % 100);
    return text;
}

// "Imposte Totali" of the calculator after a run of that text with nothing ticked.
std::string imposteTotali(const tax::ModuleState& table, const std::string& reddito)
{
    tax::ModuleState state = table;
    RecordingSink sink;
    const tax::RunOutcome outcome = tax::Calcola(state, {reddito, {}, {}}, tax::kItalian, sink);
    EXPECT_TRUE(outcome.complete()) << reddito << ": " << outcome.message;
    Screen screen;
    screen.apply(sink.effects);
    return screen.label(tax::Label::LabelRisultatoTasse);
}

struct Table
{
    const char* name;
    tax::ModuleState table;
};

class CurveAgainstRun : public testing::TestWithParam<Table>
{
};

// The point's whole-euro figure is the calculator's "Imposte Totali" for the income; its gross
// tax is PASSO PASSO's to the cent, within half a euro a bracket of the calculator's.
void expectSameAsRun(const tax::ModuleState& table, std::int64_t cents)
{
    const std::string text = incomeText(cents);
    const double income = static_cast<double>(cents) / 100.0;
    const tax::CurvePoint point = tax::curvePoint(tax::bracketTable(table), income);
    EXPECT_EQ(imposteTotali(table, text),
              "Imposte Totali: €" + tax::moneyText(point.wholeEuroTax, tax::kItalian))
        << "income " << text;
    EXPECT_EQ(point.grossTax, tax::computeSteps(tax::bracketTable(table), income, 0, 0).lorda)
        << "income " << text;
    EXPECT_LE(std::abs(point.grossTax - point.wholeEuroTax), 1.5) << "income " << text;
}

TEST_P(CurveAgainstRun, AtTheLimitsAndACentEitherSide)
{
    const tax::ModuleState& table = GetParam().table;
    for (double limit : table.LimitiScaglioni()) {
        const auto cents = static_cast<std::int64_t>(limit * 100.0);
        for (std::int64_t delta : {-1, 0, 1}) {
            expectSameAsRun(table, cents + delta);
        }
    }
    // Halves of a euro inside brackets 1 and 2 (the run's to even), of a cent in bracket 2.
    for (std::int64_t cents : {0, 1, 15000, 5000, 2801000, 2803000, 10000000, 2805000, 2800010}) {
        expectSameAsRun(table, cents);
    }
}

TEST_P(CurveAgainstRun, AtRandomIncomes)
{
    const tax::ModuleState& table = GetParam().table;
    std::mt19937_64 random(20261230);
    std::uniform_int_distribution<std::int64_t> upTo200k(0, 20000000);
    std::uniform_int_distribution<std::int64_t> upToLimit3(0, 1000000000);
    for (int i = 0; i < 400; ++i) {
        expectSameAsRun(table, upTo200k(random));
        expectSameAsRun(table, upToLimit3(random));
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, CurveAgainstRun,
                         testing::Values(Table{"IRPEF2024", tax::ModuleState{}},
                                         Table{"IRPEF2026", table2026()}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurvePoint, KnownValuesOfTheBuiltInTable)
{
    struct Case
    {
        double income;
        double grossTax;
        double averageRate;
        double marginalRate;
        double wholeEuroTax;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.0, 0.23, 0.0},
        {-500.0, 0.0, 0.0, 0.23, 0.0},
        {10000.0, 2300.0, 0.23, 0.23, 2300.0},
        {30000.0, 7140.0, 7140.0 / 30000.0, 0.35, 7140.0},
        {50000.0, 14140.0, 14140.0 / 50000.0, 0.35, 14140.0},
        {100000.0, 35640.0, 0.3564, 0.43, 35640.0},
        {10000000.0, 4292640.0, 0.429264, 0.43, 4292640.0},
        {20000000.0, 4292640.0, 0.214632, 0.0, 4292640.0}, // above the last limit nothing is taxed
        {28050.0, 6457.5, 6457.5 / 28050.0, 0.35, 6458.0}, // 17,50 € in bracket 2, to the cent
        {28001.0, 6440.35, 6440.35 / 28001.0, 0.35, 6440.0},
        {2.5, 0.58, 0.58 / 2.5, 0.23, 1.0}, // 57,5 cents: 0,58 € to the cent, 1 € to the euro
        {1e19, 4292640.0, 4292640.0 / 1e19, 0.0, 4292640.0},
    };
    for (const Case& c : cases) {
        const tax::CurvePoint p = tax::curvePoint(tax::bracketTable(tax::ModuleState{}), c.income);
        EXPECT_EQ(p.income, c.income);
        EXPECT_EQ(p.grossTax, c.grossTax) << c.income;
        EXPECT_DOUBLE_EQ(p.averageRate, c.averageRate) << c.income;
        EXPECT_EQ(p.marginalRate, c.marginalRate) << c.income;
        EXPECT_EQ(p.wholeEuroTax, c.wholeEuroTax) << c.income;
    }
}

TEST(CurvePoint, MarginalRateStepsExactlyAtTheLimits)
{
    for (const tax::ModuleState& table : {tax::ModuleState{}, table2026()}) {
        for (std::size_t i = 0; i < 3; ++i) {
            const double limit = table.LimitiScaglioni()[i];
            EXPECT_EQ(tax::curvePoint(tax::bracketTable(table), limit).marginalRate,
                      table.Aliquote()[i]);
            EXPECT_EQ(tax::curvePoint(tax::bracketTable(table), limit - 0.01).marginalRate,
                      table.Aliquote()[i]);
            const double above = i < 2 ? table.Aliquote()[i + 1] : 0.0;
            EXPECT_EQ(tax::curvePoint(tax::bracketTable(table), limit + 0.01).marginalRate, above)
                << limit;
        }
    }
}

// Crossing a limit never makes the average rate jump: a cent more changes it by no more than a
// cent spread over the income, while the marginal rate jumps by the rate step.
TEST(CurvePoint, AverageRateNeverJumps)
{
    const tax::ModuleState table;
    for (double limit : {28000.0, 50000.0}) {
        const tax::CurvePoint at = tax::curvePoint(tax::bracketTable(table), limit);
        const tax::CurvePoint next = tax::curvePoint(tax::bracketTable(table), limit + 0.01);
        EXPECT_LE(std::abs(next.averageRate - at.averageRate), 0.01 / limit);
        EXPECT_GE(next.marginalRate - at.marginalRate, 0.08);
    }
    // Euro by euro from 1.000 to 60.000: each step moves it by less than (1 cent + rate) / income.
    tax::CurvePoint previous = tax::curvePoint(tax::bracketTable(table), 1000.0);
    for (double income = 1001.0; income <= 60000.0; income += 1.0) {
        const tax::CurvePoint p = tax::curvePoint(tax::bracketTable(table), income);
        ASSERT_LE(std::abs(p.averageRate - previous.averageRate), 0.5 / previous.income) << income;
        // Never above the marginal rate, but for half a cent a bracket of rounding.
        ASSERT_LE(p.averageRate, p.marginalRate + 0.015 / income) << income;
        previous = p;
    }
}

TEST(CurvePoint, FailsWhereARunFails)
{
    tax::ModuleState table;
    table.Aliquote()[0] = 1e300; // bracket 1's tax beyond a 64-bit integer
    EXPECT_THROW(tax::curvePoint(tax::bracketTable(table), 28000.0), tax::Error);
    EXPECT_NO_THROW(tax::curvePoint(tax::bracketTable(table), 0.0));
    table.Aliquote()[0] = 1e10; // 2,8E14 €: past the exact cents, still a figure
    EXPECT_EQ(tax::curvePoint(tax::bracketTable(table), 28000.0).grossTax, 2.8e14);
}

// Five brackets (2021): the gross tax, and the marginal rate stepping at every limit.
TEST(CurvePoint, AnyNumberOfBrackets)
{
    const tax::BracketTable table{{15000, 28000, 55000, 75000, 10000000},
                                  {0.23, 0.27, 0.38, 0.41, 0.43}};
    struct Case
    {
        double income;
        double grossTax;
        double marginalRate;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.23},          {15000.0, 3450.0, 0.23},      {15000.01, 3450.0, 0.27},
        {28000.0, 6960.0, 0.27},   {28000.01, 6960.0, 0.38},     {55000.0, 17220.0, 0.38},
        {55000.01, 17220.0, 0.41}, {75000.0, 25420.0, 0.41},     {75000.01, 25420.0, 0.43},
        {80000.0, 27570.0, 0.43},  {20000000.0, 4293170.0, 0.0},
    };
    for (const Case& c : cases) {
        const tax::CurvePoint p = tax::curvePoint(table, c.income);
        EXPECT_EQ(p.grossTax, c.grossTax) << c.income;
        EXPECT_EQ(p.marginalRate, c.marginalRate) << c.income;
    }
    // One bracket, and ten.
    EXPECT_EQ(tax::curvePoint({{1000.0}, {0.5}}, 800.0).grossTax, 400.0);
    const tax::BracketTable ten{{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};
    EXPECT_EQ(tax::curvePoint(ten, 9.5).marginalRate, 1.0);
    EXPECT_EQ(tax::curvePoint(ten, 12.0).grossTax, 1.0);
}

TEST(CurveIncomes, TheLimitsOfBothTablesOfAnyLength)
{
    const tax::BracketTable five{{15000, 28000, 55000, 75000, 10000000},
                                 {0.23, 0.27, 0.38, 0.41, 0.43}};
    const tax::BracketTable three = tax::bracketTable(tax::ModuleState{});
    const tax::BracketTable* tables[] = {&five, &three};
    EXPECT_EQ(tax::curveIncomes(100000.0, 2, tables),
              (std::vector<double>{0, 15000, 28000, 50000, 55000, 75000, 100000}));
}

TEST(CurveIncomes, EqualStepsInCentsWithTheLimitsAdded)
{
    const tax::ModuleState table;
    const tax::BracketTable converted = tax::bracketTable(table);
    const tax::BracketTable* tables[] = {&converted};
    const std::vector<double> incomes = tax::curveIncomes(100000.0, 7, tables);
    // 100000 / 7 = 14285.714..., each step a whole number of cents.
    const std::vector<double> expected{0.0,     14285.71, 28000.0,  28571.43, 42857.14,
                                       50000.0, 57142.86, 71428.57, 85714.29, 100000.0};
    EXPECT_EQ(incomes, expected);

    // A limit on a step comes once; limits at or beyond the top are not added.
    EXPECT_EQ(tax::curveIncomes(56000.0, 2, tables), (std::vector<double>{0, 28000, 50000, 56000}));
    EXPECT_EQ(tax::curveIncomes(28000.0, 1, tables), (std::vector<double>{0, 28000}));
    // Nonsense bounds give a usable range.
    EXPECT_EQ(tax::curveIncomes(-5.0, 0, {}), (std::vector<double>{0.0, 0.01}));
}

TEST(TableIncomes, Every5000EurosUpToTheTop)
{
    EXPECT_EQ(tax::tableIncomes(12000.0), (std::vector<double>{0, 5000, 10000}));
    EXPECT_EQ(tax::tableIncomes(15000.0), (std::vector<double>{0, 5000, 10000, 15000}));
    EXPECT_EQ(tax::tableIncomes(10000000.0).size(), 2001u);
    // Beyond 10 million a larger round step keeps the table readable.
    EXPECT_EQ(tax::tableStep(10000000.0), 5000.0);
    EXPECT_EQ(tax::tableStep(10000001.0), 50000.0);
    EXPECT_LE(tax::tableIncomes(tax::kMaxCurveIncome).size(), 2001u);
}

TEST(CurveTexts, ReadoutGivesTheCalculatorsFigureWhereItDiffers)
{
    const tax::CurvePoint p = tax::curvePoint(tax::bracketTable(tax::ModuleState{}), 28050.0);
    const tax::CurvePoint q = tax::curvePoint(tax::bracketTable(table2026()), 28050.0);
    EXPECT_EQ(tax::readoutText({p}, {}, tax::kItalian),
              "Reddito €28.050,00: imposta lorda €6.457,50 (sul calcolatore, con ogni scaglione "
              "arrotondato all'euro: €6.458,00), aliquota media 23,02 %, aliquota marginale "
              "35,00 %");
    EXPECT_EQ(tax::readoutText({p, &q}, "IRPEF 2026", tax::kItalian),
              "Reddito €28.050,00: imposta lorda €6.457,50 (sul calcolatore, con ogni scaglione "
              "arrotondato all'euro: €6.458,00), aliquota media 23,02 %, aliquota marginale "
              "35,00 %\nIRPEF 2026: imposta lorda €6.456,50, aliquota media 23,02 %, aliquota "
              "marginale 33,00 %; differenza €-1,00");
}

TEST(CurveTexts, ReadoutOfOneAndTwoTables)
{
    const tax::CurvePoint p = tax::curvePoint(tax::bracketTable(tax::ModuleState{}), 30000.0);
    const tax::CurvePoint q = tax::curvePoint(tax::bracketTable(table2026()), 30000.0);
    EXPECT_EQ(tax::readoutText({p}, {}, tax::kItalian),
              "Reddito €30.000,00: imposta lorda €7.140,00, aliquota media 23,80 %, aliquota "
              "marginale 35,00 %");
    EXPECT_EQ(tax::readoutText({p, &q}, "IRPEF 2026", tax::kPointDecimal),
              "Reddito €30,000.00: imposta lorda €7,140.00, aliquota media 23.80 %, aliquota "
              "marginale 35.00 %\nIRPEF 2026: imposta lorda €7,100.00, aliquota media 23.67 %, "
              "aliquota marginale 33.00 %; differenza €-40.00");
}

TEST(CurveTexts, TableAsTabSeparatedText)
{
    const tax::ModuleState table;
    const tax::ModuleState other = table2026();
    std::vector<tax::CurvePoint> first;
    std::vector<tax::CurvePoint> second;
    for (double income : {0.0, 5000.0, 30000.0}) {
        first.push_back(tax::curvePoint(tax::bracketTable(table), income));
        second.push_back(tax::curvePoint(tax::bracketTable(other), income));
    }
    std::vector<tax::CurveRow> rows;
    for (const tax::CurvePoint& p : first) {
        rows.push_back({p});
    }
    EXPECT_EQ(tax::tableText(rows, {}, tax::kItalian),
              "Reddito (€)\tImposta lorda (€)\tAliquota media (%)\tAliquota marginale (%)\n"
              "0,00\t0,00\t0,00\t23,00\n"
              "5000,00\t1150,00\t23,00\t23,00\n"
              "30000,00\t7140,00\t23,80\t35,00\n");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i].second = &second[i];
    }
    EXPECT_EQ(tax::tableText(rows, "IRPEF 2026", tax::kPointDecimal),
              "Reddito (€)\tImposta lorda (€)\tAliquota media (%)\tAliquota marginale (%)"
              "\tImposta lorda IRPEF 2026 (€)\tDifferenza (€)\n"
              "0.00\t0.00\t0.00\t23.00\t0.00\t0.00\n"
              "5000.00\t1150.00\t23.00\t23.00\t1150.00\t0.00\n"
              "30000.00\t7140.00\t23.80\t35.00\t7100.00\t-40.00\n");
}

// A row whose calculator figure differs brings a last column with it for every row.
TEST(CurveTexts, TableWithTheCalculatorsFigureWhereSomeRowDiffers)
{
    const tax::BracketTable odd{{15000.5, 40000, 200000}, {0.235, 0.305, 0.415}};
    std::vector<tax::CurvePoint> points;
    for (double income : {5000.0, 20000.0})
        points.push_back(tax::curvePoint(odd, income));
    const std::vector<tax::CurveRow> rows{{points[0]}, {points[1]}};
    EXPECT_FALSE(tax::wholeEuroDiffers(std::span(rows).first(1)));
    EXPECT_TRUE(tax::wholeEuroDiffers(rows));
    // 15.000,50 × 23,5 % = 3.525,12 and 4.999,50 × 30,5 % = 1.524,85: 5.049,97 to the cent,
    // 3.525 + 1.525 = 5.050 to the euro.
    EXPECT_EQ(tax::tableText(rows, {}, tax::kItalian),
              "Reddito (€)\tImposta lorda (€)\tAliquota media (%)\tAliquota marginale (%)"
              "\tImposta lorda del calcolatore, ogni scaglione all'euro (€)\n"
              "5000,00\t1175,00\t23,50\t23,50\t1175,00\n"
              "20000,00\t5049,97\t25,25\t30,50\t5050,00\n");
}

} // namespace
