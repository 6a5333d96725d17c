#include "tax/cents.h"
#include "tax/steps.h"
#include "tests/support/recording.h"
#include "tests/support/slicearithmetic.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

tax::ModuleState threeBrackets(std::array<double, 3> limits, std::array<double, 3> rates)
{
    tax::ModuleState state;
    state.LimitiScaglioni().assign(limits.begin(), limits.end());
    state.Aliquote().assign(rates.begin(), rates.end());
    return state;
}

// Writes whole cents with a decimal comma, so the text suits kItalian: 2800001 becomes "28000,01"
// and 5 becomes "0,05". Working in integers keeps the cents exact. The amount must not be
// negative, because / and % both carry the sign: -150 would give "-1,-50".
std::string incomeText(std::int64_t cents)
{
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 ",%02" PRId64, cents / 100, cents % 100);
    return text;
}

// A null detrazione or deduzione leaves its box unticked with an empty text, so no null pointer is
// turned into a string. Mind the order of the two: the detraction comes before the deduction, the
// reverse of the numeric computeSteps.
tax::Taxpayer taxpayer(std::string reddito, const char* detrazione, const char* deduzione)
{
    tax::Taxpayer t;
    t.reddito = std::move(reddito);
    // Employee detraction and contributions, the calculator's first items.
    t.detrazioni[0] = {detrazione != nullptr, detrazione ? detrazione : ""};
    t.deduzioni[0] = {deduzione != nullptr, deduzione ? deduzione : ""};
    return t;
}

struct Table
{
    const char* name;
    tax::ModuleState table;
};

class StepsAgainstRun : public testing::TestWithParam<Table>
{
};

// The taxable income in cents, cut on integers: each slice the income clamped between its
// limits, its tax the cents times the rate's thousandths, half away from zero.
std::vector<std::int64_t> sliceTaxes(const tax::ModuleState& table, std::int64_t taxable)
{
    std::vector<std::int64_t> taxes;
    std::int64_t low = 0;
    for (std::size_t i = 0; i < 3 && taxable > low; ++i) {
        const auto high = static_cast<std::int64_t>(std::llround(table.LimitiScaglioni()[i] * 100));
        const auto thousandths =
            static_cast<std::int64_t>(std::llround(table.Aliquote()[i] * 1000));
        taxes.push_back(((std::min(taxable, high) - low) * thousandths + 500) / 1000);
        low = high;
    }
    return taxes;
}

// Every figure true to the cent, and beside it the run's for the same taxpayer: each bracket's
// tax within half a euro of the slice's, the gross tax (the report's "Totale IMPOSTE
// CALCOLATE") kept for the calculator's table, "Imposte Totali" (the plain difference), and
// the line that gives the calculator's figure exactly where the two differ.
void expectSameAsRun(const tax::ModuleState& table, const tax::Taxpayer& who)
{
    SCOPED_TRACE(who.reddito);
    tax::ModuleState state = table;
    RecordingSink sink;
    const tax::RunOutcome outcome =
        tax::Calcola(state, {who.reddito, who.detrazioni, who.deduzioni}, tax::kItalian, sink);
    ASSERT_TRUE(outcome.complete()) << outcome.message;
    Screen screen;
    screen.apply(sink.effects);

    const tax::Steps steps =
        tax::computeSteps(tax::bracketTable(table), who, tax::kItalian, tax::CalculatorTable::Yes);
    const std::int64_t taxable = std::max<std::int64_t>(
        tax::centsOf(state.RedditoTotale) - tax::centsOf(state.DeduzioniTotali), 0);
    EXPECT_EQ(tax::centsOf(steps.imponibile), taxable);
    const std::vector<std::int64_t> taxes = sliceTaxes(table, taxable);
    ASSERT_EQ(steps.slices.size(), taxes.size());
    std::int64_t lorda = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        const double slice = i < steps.slices.size() ? steps.slices[i].tax : 0.0;
        if (i < taxes.size()) {
            EXPECT_EQ(slice, static_cast<double>(taxes[i]) / 100.0) << i;
            lorda += taxes[i];
            EXPECT_EQ(
                slicecheck::errorOf(tax::sliceText(steps.slices[i], tax::kItalian), tax::kItalian),
                "");
        }
        EXPECT_LE(std::abs(slice - state.Tasse[i]), 0.5) << i;
    }
    EXPECT_EQ(steps.lorda, static_cast<double>(lorda) / 100.0);
    ASSERT_TRUE(steps.lordaCalcolatore);
    const std::string gross =
        "Totale IMPOSTE CALCOLATE: €" + tax::moneyText(*steps.lordaCalcolatore, tax::kItalian);
    EXPECT_NE(std::find(screen.report.begin(), screen.report.end(), gross), screen.report.end())
        << gross;
    EXPECT_EQ(screen.label(tax::Label::LabelRisultatoTasse),
              "Imposte Totali: €" + tax::moneyText(steps.differenza, tax::kItalian));
    EXPECT_EQ(tax::centsOf(steps.netta),
              std::max<std::int64_t>(lorda - tax::centsOf(state.DetrazioniTotali), 0));
    EXPECT_EQ(steps.deduzioni, tax::roundToCent(state.DeduzioniTotali));
    EXPECT_EQ(steps.detrazioni, tax::roundToCent(state.DetrazioniTotali));

    bool said = false;
    for (const tax::StepLine& line : tax::stepLines(&steps, nullptr, tax::kItalian)) {
        if (line.label == "La pagina del calcolatore arrotonda ogni scaglione all'euro") {
            EXPECT_EQ(line.a, tax::euroText(*steps.lordaCalcolatore, tax::kItalian));
            said = true;
        }
    }
    EXPECT_EQ(said, *steps.lordaCalcolatore != steps.lorda);
}

TEST_P(StepsAgainstRun, AtTheLimitsAndACentEitherSide)
{
    const tax::ModuleState& table = GetParam().table;
    for (double limit : table.LimitiScaglioni()) {
        const auto cents = static_cast<std::int64_t>(limit * 100.0);
        for (std::int64_t delta : {-1, 0, 1, 100, 5000}) {
            expectSameAsRun(table, taxpayer(incomeText(cents + delta), nullptr, nullptr));
            // The same taxable income reached through a deduction, with a detraction.
            expectSameAsRun(table, taxpayer(incomeText(cents + delta + 100000), "1000", "1000"));
        }
    }
    for (const char* reddito : {"0", "0,01", "150", "-500", "20000000", "28050", "28000,05"})
        expectSameAsRun(table, taxpayer(reddito, "1000", nullptr));
    expectSameAsRun(table, taxpayer("30000,37", "1000,5", "1000,25"));
}

TEST_P(StepsAgainstRun, AtRandomIncomes)
{
    const tax::ModuleState& table = GetParam().table;
    // The fixed seed repeats the same incomes on each run with one standard library. Another
    // library may draw different ones, since the standard fixes the engine's output but not the
    // distribution's.
    std::mt19937_64 random(20261221);
    // Both ranges are in cents: up to 200.000 € here and up to 10.000.000 € below. With the Odd
    // table, whose last limit is 200000, most of the second range goes beyond the brackets.
    std::uniform_int_distribution<std::int64_t> upTo200k(0, 20000000);
    std::uniform_int_distribution<std::int64_t> upToLimit3(0, 1000000000);
    for (int i = 0; i < 200; ++i) {
        // With a deduction of 3000, the lowest incomes drawn here also cover a deduction larger
        // than the income.
        expectSameAsRun(table, taxpayer(incomeText(upTo200k(random)), "1955", "3000"));
        expectSameAsRun(table, taxpayer(incomeText(upToLimit3(random)), nullptr, nullptr));
    }
}

// The last argument turns each table's name into the test's suffix. GoogleTest accepts only
// letters, digits and underscores there, so these names have no spaces.
INSTANTIATE_TEST_SUITE_P(
    Tables, StepsAgainstRun,
    testing::Values(Table{"IRPEF2024", tax::ModuleState{}},
                    Table{"IRPEF2026", threeBrackets({28000, 50000, 10000000}, {0.23, 0.33, 0.43})},
                    // Odd rates and a limit with half a euro, so that taxes land on halves of a
                    // euro (the run's round to even) and of a cent (the slices' away from zero).
                    Table{"Odd", threeBrackets({15000.5, 40000, 200000}, {0.235, 0.305, 0.415})}),
    [](const auto& info) { return std::string(info.param.name); });

// Limits and rates are parallel lists: entry i of the second taxes the income between limit i-1,
// or 0 for the first, and limit i. The tables have three to five brackets, unlike the run's fixed
// three.
const tax::BracketTable k2021{{15000, 28000, 55000, 75000, 10000000},
                              {0.23, 0.27, 0.38, 0.41, 0.43}};
const tax::BracketTable k2022{{15000, 28000, 50000, 10000000}, {0.23, 0.25, 0.35, 0.43}};
const tax::BracketTable k2024{{28000, 50000, 10000000}, {0.23, 0.35, 0.43}};
const tax::BracketTable k2026{{28000, 50000, 10000000}, {0.23, 0.33, 0.43}};

TEST(Steps, SlicesOfTheTaxableIncome)
{
    struct Case
    {
        const tax::BracketTable* table;
        double reddito;
        double deduzioni;
        std::vector<std::string> slices;
        double marginale;
    };
    const Case cases[] = {
        {&k2022,
         36000,
         1000,
         {"da 0 a 15.000: 15.000,00 € × 23 % = 3.450,00 €",
          "da 15.000 a 28.000: 13.000,00 € × 25 % = 3.250,00 €",
          "da 28.000 a 35.000: 7.000,00 € × 35 % = 2.450,00 €"},
         0.35},
        {&k2024, 28000, 0, {"da 0 a 28.000: 28.000,00 € × 23 % = 6.440,00 €"}, 0.23},
        {&k2024,
         28000.01,
         0,
         {"da 0 a 28.000: 28.000,00 € × 23 % = 6.440,00 €",
          "da 28.000 a 28.000,01: 0,01 € × 35 % = 0,00 €"},
         0.35},
        {&k2024,
         28050,
         0,
         {"da 0 a 28.000: 28.000,00 € × 23 % = 6.440,00 €",
          "da 28.000 a 28.050: 50,00 € × 35 % = 17,50 €"},
         0.35},
        {&k2024,
         28001,
         0,
         {"da 0 a 28.000: 28.000,00 € × 23 % = 6.440,00 €",
          "da 28.000 a 28.001: 1,00 € × 35 % = 0,35 €"},
         0.35},
        {&k2024, // the same taxable income, less a deduction with cents
         29050.1,
         1000.1,
         {"da 0 a 28.000: 28.000,00 € × 23 % = 6.440,00 €",
          "da 28.000 a 28.050: 50,00 € × 35 % = 17,50 €"},
         0.35},
        {&k2021,
         15000.1,
         0,
         {"da 0 a 15.000: 15.000,00 € × 23 % = 3.450,00 €",
          "da 15.000 a 15.000,10: 0,10 € × 27 % = 0,03 €"},
         0.27},
        {&k2021,
         80000,
         0,
         {"da 0 a 15.000: 15.000,00 € × 23 % = 3.450,00 €",
          "da 15.000 a 28.000: 13.000,00 € × 27 % = 3.510,00 €",
          "da 28.000 a 55.000: 27.000,00 € × 38 % = 10.260,00 €",
          "da 55.000 a 75.000: 20.000,00 € × 41 % = 8.200,00 €",
          "da 75.000 a 80.000: 5.000,00 € × 43 % = 2.150,00 €"},
         0.43},
        {&k2024, 500, 1000, {}, 0.23}, // deductions above the income: nothing taxable
        {&k2024,
         10000000.5,
         0,
         {"da 0 a 28.000: 28.000,00 € × 23 % = 6.440,00 €",
          "da 28.000 a 50.000: 22.000,00 € × 35 % = 7.700,00 €",
          "da 50.000 a 10.000.000: 9.950.000,00 € × 43 % = 4.278.500,00 €"},
         0.0}, // above the last limit nothing is taxed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reddito);
        const tax::Steps s = tax::computeSteps(*c.table, c.reddito, c.deduzioni, 0);
        std::vector<std::string> texts;
        double lorda = 0;
        for (const tax::Slice& slice : s.slices) {
            texts.push_back(tax::sliceText(slice, tax::kItalian));
            EXPECT_EQ(slicecheck::errorOf(texts.back(), tax::kItalian), "") << texts.back();
            lorda += slice.tax;
        }
        EXPECT_EQ(texts, c.slices);
        EXPECT_EQ(s.lorda, tax::roundToCent(lorda));
        EXPECT_EQ(s.marginale, c.marginale);
        EXPECT_EQ(s.imponibile, tax::roundToCent(std::max(c.reddito - c.deduzioni, 0.0)));
    }
    const tax::Steps above = tax::computeSteps(k2024, 10000000.5, 0, 0);
    EXPECT_EQ(above.untaxed, 0.5);
}

// Detractions beyond the gross tax: the net tax is 0 and the rest is shown as unused, beside
// the calculator's plain difference.
TEST(Steps, IncapienzaLeavesTheNetTaxAtZero)
{
    // With a gross tax G and detractions D, differenza is G - D, netta is that but at least 0, and
    // incapienza is D - G but at least 0. So at most one of netta and incapienza is above 0.
    struct Case
    {
        double reddito;
        double detrazioni;
        double netta;
        double incapienza;
        double differenza;
    };
    const Case cases[] = {
        {5000, 1850, 0, 700, -700}, // 1.150 gross
        {5000, 1150, 0, 0, 0},      // exactly used up
        {5000, 1149, 1, 0, 1},        {0, 1000, 0, 1000, -1000},
        {30000, -100, 7240, 0, 7240}, // a negative amount adds to the tax, as in a run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.detrazioni);
        const tax::Steps s = tax::computeSteps(k2024, c.reddito, 0, c.detrazioni);
        EXPECT_EQ(s.netta, c.netta);
        EXPECT_EQ(s.incapienza, c.incapienza);
        EXPECT_EQ(s.differenza, c.differenza);
        // What is left uses the net tax, not the plain difference, so unused detractions are not
        // paid out: 5000 with 1850 of detractions stays 5000, not 5700.
        EXPECT_EQ(s.redditoNetto, c.reddito - c.netta);
    }

    const tax::Steps a = tax::computeSteps(k2024, 5000, 0, 1850);
    const tax::Steps b = tax::computeSteps(k2024, 30000, 0, 1850);
    const std::vector<tax::StepLine> lines = tax::stepLines(&a, &b, tax::kItalian);
    // Finds a line by its exact label. A missing one is recorded as a failure and an empty line
    // returned, because ASSERT cannot be used in a function that returns a value.
    const auto line = [&](std::string_view label) {
        for (const tax::StepLine& l : lines)
            if (l.label == label)
                return l;
        ADD_FAILURE() << "no line " << label;
        return tax::StepLine{};
    };
    const tax::StepLine unused = line("Detrazioni non utilizzate (incapienza)");
    EXPECT_EQ(unused.shown(unused.a), "Detrazioni non utilizzate (incapienza): 700,00 €");
    EXPECT_EQ(unused.b, "0,00 €");
    // The difference is B minus A: 0 - 700 = -700. In the plain line below, A is 1150 - 1850 =
    // -700 and B is 7140 - 1850 = 5290.
    EXPECT_EQ(unused.difference, "-700,00 €");
    const tax::StepLine plain = line("Il calcolatore mostra la differenza semplice");
    EXPECT_EQ(plain.a, "-700,00 €");
    EXPECT_EQ(plain.b, "5.290,00 €");
    EXPECT_EQ(line("= Imposta netta").a, "0,00 €");

    // Without unused detractions in either column the two lines are not there.
    const tax::Steps c = tax::computeSteps(k2024, 30000, 0, 0);
    for (const tax::StepLine& l : tax::stepLines(&b, &c, tax::kItalian))
        EXPECT_EQ(l.label.find("incapienza"), std::string::npos);
}

TEST(Steps, TaxpayerFromTheBoxesAsARunReadsThem)
{
    tax::Taxpayer who;
    who.reddito = "30000";
    who.detrazioni[0] = {true, "1000"};
    who.detrazioni[1] = {false, "500"};     // not ticked
    who.detrazioni[2] = {true, "trecento"}; // unreadable: 0
    who.deduzioni[1] = {true, "1000,5"};
    const tax::Steps s = tax::computeSteps(k2024, who, tax::kItalian);
    EXPECT_EQ(s.detrazioni, 1000);
    EXPECT_EQ(s.deduzioni, 1000.5);
    EXPECT_EQ(s.imponibile, 28999.5);
    // An unreadable detraction counts as 0, but an unreadable income throws. "30.000" is
    // unreadable under kItalian, which takes no point when reading a number, although it prints
    // points between thousands.
    EXPECT_THROW(tax::computeSteps(k2024, tax::Taxpayer{"30.000", {}, {}}, tax::kItalian),
                 tax::ConversionError);
}

// The five cases of the lesson with the shipped years' tables, line by line where it matters.
TEST(Steps, ClassicExamples)
{
    // Each example names a shipped table by its file.
    const auto table = [](std::string_view file) -> const tax::BracketTable& {
        if (file == "IRPEF 2021.ini")
            return k2021;
        if (file == "IRPEF 2026.ini")
            return k2026;
        EXPECT_EQ(file, "IRPEF 2024.ini");
        return k2024;
    };
    const auto steps = [&](const tax::ExampleColumn& c) {
        double detrazioni = 0, deduzioni = 0;
        for (const auto& amount : c.detrazioni)
            detrazioni += amount.value_or(0);
        for (const auto& amount : c.deduzioni)
            deduzioni += amount.value_or(0);
        return tax::computeSteps(table(c.file), c.reddito, deduzioni, detrazioni);
    };
    struct Expected
    {
        double nettaA, nettaB;
        double marginaleA, marginaleB;
        std::string_view differenceLabel;
        std::string_view difference;
    };
    const Expected expected[] = {
        // One euro more pays 35 % of 1 €: the net income grows by 65 cents.
        {6440, 6440.35, 0.23, 0.35, "Reddito dopo l'imposta", "+0,65 €"},
        {10640, 10400, 0.35, 0.33, "= Imposta netta", "-240,00 €"},
        {4800, 4600, 0.27, 0.23, "= Imposta netta", "-200,00 €"},
        {7140 - 1801.36, 7140 - 454.55, 0.35, 0.35, "− Detrazioni", "-1.346,81 €"},
        // The same 1.000 € saves 230 € at the first income and 430 € at the second.
        {4370, 26610, 0.23, 0.43, "Aliquota marginale", "+20,00 punti"},
    };
    ASSERT_EQ(tax::examples().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const tax::Example& example = tax::examples()[i];
        SCOPED_TRACE(example.name);
        const tax::Steps a = steps(example.a);
        const tax::Steps b = steps(example.b);
        EXPECT_DOUBLE_EQ(a.netta, expected[i].nettaA);
        EXPECT_DOUBLE_EQ(b.netta, expected[i].nettaB);
        EXPECT_EQ(a.marginale, expected[i].marginaleA);
        EXPECT_EQ(b.marginale, expected[i].marginaleB);
        bool found = false;
        for (const tax::StepLine& line : tax::stepLines(&a, &b, tax::kItalian)) {
            if (line.label == expected[i].differenceLabel) {
                EXPECT_EQ(line.difference, expected[i].difference);
                found = true;
            }
        }
        EXPECT_TRUE(found) << expected[i].differenceLabel;
    }
}

TEST(Steps, BothColumnsAsTabSeparatedText)
{
    const tax::Steps a = tax::computeSteps(k2024, 20000, 0, 0);
    const tax::Steps b = tax::computeSteps(k2021, 20000, 0, 0);
    // The same income reaches one bracket in A and two in B. The rows follow the longer column:
    // A's cell for Scaglione 2 is empty and counts as 0 in the difference, +1.350,00 €. Rates
    // differ in points, not percent, and a zero difference has no sign.
    EXPECT_EQ(tax::stepsText(tax::stepLines(&a, &b, tax::kItalian), "IRPEF 2024", "IRPEF 2021"),
              "Passo\tA: IRPEF 2024\tB: IRPEF 2021\tB − A\n"
              "Reddito\t20.000,00 €\t20.000,00 €\t0,00 €\n"
              "− Deduzioni\t0,00 €\t0,00 €\t0,00 €\n"
              "= Reddito imponibile\t20.000,00 €\t20.000,00 €\t0,00 €\n"
              "Scaglione 1\tda 0 a 20.000: 20.000,00 € × 23 % = 4.600,00 €\t"
              "da 0 a 15.000: 15.000,00 € × 23 % = 3.450,00 €\t-1.150,00 €\n"
              "Scaglione 2\t\tda 15.000 a 20.000: 5.000,00 € × 27 % = 1.350,00 €\t+1.350,00 €\n"
              "Imposta lorda\t4.600,00 €\t4.800,00 €\t+200,00 €\n"
              "− Detrazioni\t0,00 €\t0,00 €\t0,00 €\n"
              "= Imposta netta\t4.600,00 €\t4.800,00 €\t+200,00 €\n"
              "Aliquota media netta (imposta netta / reddito)\t23,00 %\t24,00 %\t+1,00 punti\n"
              "Aliquota media lorda (imposta lorda / reddito)\t23,00 %\t24,00 %\t+1,00 punti\n"
              "Aliquota marginale\t23,00 %\t27,00 %\t+4,00 punti\n"
              "Reddito dopo l'imposta\t15.400,00 €\t15.200,00 €\t"
              "-200,00 €\n");

    // A column without figures (its income is no number): its cells and the differences empty.
    const std::vector<tax::StepLine> lines = tax::stepLines(&a, nullptr, tax::kPointDecimal);
    EXPECT_EQ(lines[0].a, "20,000.00 €");
    for (const tax::StepLine& line : lines) {
        EXPECT_EQ(line.b, "");
        EXPECT_EQ(line.difference, "");
    }
    // Row 3 is the first slice, after income, deductions and taxable income. For a slice, shown
    // gives the cell's text without the label in front, unlike the amount lines.
    EXPECT_EQ(lines[3].shown(lines[3].a), "da 0 a 20,000: 20,000.00 € × 23 % = 4,600.00 €");
}

// The line above the last limit names the table's own limit, however far above it the income
// lies.
TEST(Steps, IncomeAboveTheLastLimitIsShownUntaxed)
{
    // Far above, the amount is as near as a double holds it; the limit is exact all the same.
    struct Case
    {
        const tax::BracketTable* table;
        double reddito;
        std::string start;
    };
    const std::string end = " € senza imposta (oltre l'ultimo limite della tabella)";
    const Case cases[] = {
        {&k2024, 10005000, "oltre 10.000.000: 5.000,00"},
        {&k2024, 10000000.01, "oltre 10.000.000: 0,01"},
        {&k2024, 1e19, "oltre 10.000.000: 9.999.999.999.98"},
        {&k2024, 1e20, "oltre 10.000.000: 99.999.999.999.99"},
        {&k2021, 1e19, "oltre 10.000.000: 9.999.999.999.99"},
        {&k2021, 1e300, "oltre 10.000.000: 1.000.000.000."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reddito);
        const tax::Steps a = tax::computeSteps(*c.table, c.reddito, 0, 0);
        const std::vector<tax::StepLine> lines = tax::stepLines(&a, nullptr, tax::kItalian);
        const auto above = std::find_if(lines.begin(), lines.end(), [](const tax::StepLine& l) {
            return l.label == "Oltre l'ultimo limite della tabella";
        });
        ASSERT_NE(above, lines.end());
        EXPECT_TRUE(above->a.starts_with(c.start) && above->a.ends_with(end)) << above->a;
        EXPECT_EQ((above + 1)->label, "Imposta lorda");
    }
    // Beside a column above the limit, one below it has nothing there.
    const tax::Steps above = tax::computeSteps(k2024, 1e19, 0, 0);
    const tax::Steps below = tax::computeSteps(k2024, 30000, 0, 0);
    for (const tax::StepLine& l : tax::stepLines(&below, &above, tax::kItalian)) {
        if (l.label == "Oltre l'ultimo limite della tabella") {
            EXPECT_EQ(l.a, "oltre 10.000.000: 0,00 € senza imposta (oltre l'ultimo limite della "
                           "tabella)");
        }
    }
}

// For the calculator's table the steps keep its page's gross tax, each bracket rounded to the
// euro, and a line gives it wherever it differs from the slices' to the cent; for other tables,
// or where the two agree, there is no such line.
TEST(Steps, CalculatorsFigureWhereItDiffers)
{
    const std::string label = "La pagina del calcolatore arrotonda ogni scaglione all'euro";
    const auto lineOf = [&](const tax::Steps* a,
                            const tax::Steps* b) -> std::optional<tax::StepLine> {
        for (const tax::StepLine& l : tax::stepLines(a, b, tax::kItalian))
            if (l.label == label)
                return l;
        return std::nullopt;
    };
    struct Case
    {
        double reddito;
        double deduzioni;
        double detrazioni;
        tax::CalculatorTable calculator;
        std::optional<std::string> line;
        double differenza; // what the calculator shows, "Imposte Totali"
    };
    const Case cases[] = {
        {28050, 0, 0, tax::CalculatorTable::Yes, "6.458,00 €", 6458},
        {28001, 0, 0, tax::CalculatorTable::Yes, "6.440,00 €", 6440},
        {28050, 0, 0, tax::CalculatorTable::No, std::nullopt, 6457.5},
        {28000, 0, 0, tax::CalculatorTable::Yes, std::nullopt, 6440},
        {29050, 1000, 7000, tax::CalculatorTable::Yes, "6.458,00 €", -542},
        {5000.5, 0, 0, tax::CalculatorTable::Yes, "1.150,00 €", 1150}, // 1.150,12 to the cent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reddito);
        const tax::Steps s =
            tax::computeSteps(k2024, c.reddito, c.deduzioni, c.detrazioni, c.calculator);
        const std::optional<tax::StepLine> line = lineOf(&s, nullptr);
        EXPECT_EQ(line ? std::optional(line->shown(line->a)) : std::nullopt,
                  c.line ? std::optional(label + ": " + *c.line) : std::nullopt);
        EXPECT_EQ(s.differenza, c.differenza);
    }
    // The line sits under the gross tax; a column of another table leaves its cell empty.
    const tax::Steps calculator = tax::computeSteps(k2024, 28050, 0, 0, tax::CalculatorTable::Yes);
    const tax::Steps other = tax::computeSteps(k2021, 28050, 0, 0);
    const std::vector<tax::StepLine> lines = tax::stepLines(&other, &calculator, tax::kItalian);
    const auto at = std::find_if(lines.begin(), lines.end(),
                                 [&](const tax::StepLine& l) { return l.label == label; });
    ASSERT_NE(at, lines.end());
    EXPECT_EQ((at - 1)->label, "Imposta lorda");
    EXPECT_EQ(at->a, "");
    EXPECT_EQ(at->b, "6.458,00 €");
    EXPECT_EQ(at->difference, "");
    const tax::Steps both = tax::computeSteps(k2024, 28001, 0, 0, tax::CalculatorTable::Yes);
    EXPECT_EQ(lineOf(&both, &calculator)->difference, "+18,00 €");
}

} // namespace
