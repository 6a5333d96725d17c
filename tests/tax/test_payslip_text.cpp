// The pay slip's texts and curve: the lines in their order with their working, what 100 € more
// leave, the copied text, the cliffs against the RAL (where the law's edges put them, worked out
// outside this program) and the table every 1.000 €.

#include "tax/payslip_curve.h"
#include "tax/payslip_text.h"
#include "tests/tax/payslip_rules_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

tax::PayslipInput ralOf(double euros, int mensilita = 13, int giorni = 365)
{
    tax::PayslipInput input;
    input.ral = cents(euros);
    input.mensilita = mensilita;
    input.giorni = giorni;
    return input;
}

std::vector<tax::PayslipLine> linesOf(int anno, const tax::PayslipInput& input)
{
    const tax::PayslipRules& rules = shippedRules(anno);
    return tax::payslipLines(tax::computePayslip(rules, input), rules, tax::kItalian);
}

const tax::PayslipLine& line(const std::vector<tax::PayslipLine>& lines, const std::string& label)
{
    const auto it = std::find_if(lines.begin(), lines.end(),
                                 [&](const tax::PayslipLine& l) { return l.label == label; });
    if (it == lines.end())
        throw std::runtime_error("no line " + label);
    return *it;
}

std::vector<std::string> labels(const std::vector<tax::PayslipLine>& lines)
{
    std::vector<std::string> out;
    for (const tax::PayslipLine& l : lines)
        out.push_back(l.label);
    return out;
}

TEST(PayslipText, LinesInOrderForEachYear)
{
    const std::vector<std::string> y2024{"RAL",
                                         "Contributi INPS",
                                         "Reddito imponibile",
                                         "Imposta lorda",
                                         "Detrazione per lavoro dipendente",
                                         "Imposta netta",
                                         "Trattamento integrativo",
                                         "Netto annuo",
                                         "Netto mensile",
                                         "Aliquota media sul RAL",
                                         "(RAL − netto) / RAL"};
    EXPECT_EQ(labels(linesOf(2024, ralOf(30000))), y2024);
    std::vector<std::string> y2025 = y2024;
    y2025.insert(y2025.begin() + 5, "Ulteriore detrazione");
    y2025.insert(y2025.begin() + 8, "Somma esente");
    EXPECT_EQ(labels(linesOf(2025, ralOf(30000))), y2025);
    EXPECT_EQ(labels(linesOf(2026, ralOf(30000))), y2025);
}

// 2025, RAL 30.000: every figure of the case worked out in test_payslip.cpp, with its working.
TEST(PayslipText, WorkingOfOneSlip)
{
    const auto lines = linesOf(2025, ralOf(30000));
    EXPECT_EQ(line(lines, "RAL").details, std::vector<std::string>({"13 mensilità da 2.307,69 €"}));
    const tax::PayslipLine& contributi = line(lines, "Contributi INPS");
    EXPECT_EQ(contributi.value, "2.757,00 €");
    EXPECT_EQ(contributi.details, std::vector<std::string>({"9,19 % di 30.000,00 € = 2.757,00 €"}));
    EXPECT_EQ(line(lines, "Reddito imponibile").value, "27.243,00 €");
    EXPECT_EQ(line(lines, "Imposta lorda").details,
              std::vector<std::string>({"da 0 a 27.243: 27.243,00 € × 23 % = 6.265,89 €"}));
    EXPECT_EQ(line(lines, "Imposta lorda").source,
              "art. 11 TUIR (L. 207/2024, art. 1, c. 2), IRPEF 2025");
    const tax::PayslipLine& detrazione = line(lines, "Detrazione per lavoro dipendente");
    EXPECT_EQ(detrazione.value, "2.044,26 €");
    EXPECT_EQ(detrazione.source, "art. 13, c. 1 e 1.1 TUIR");
    EXPECT_EQ(
        detrazione.details,
        std::vector<std::string>(
            {"1.910 € + 1.190 € × (28.000 − 27.243,00 €) / 13.000 = 1.910 € + 1.190 € × "
             "0,0582 = 1.979,26 €",
             "il rapporto si prende alle prime quattro cifre decimali",
             "+ 65,00 € per un reddito oltre 25.000 € e fino a 35.000 € (c. 1.1), per intero"}));
    EXPECT_EQ(line(lines, "Ulteriore detrazione").details,
              std::vector<std::string>({"reddito oltre 20.000 € e fino a 32.000 €: 1.000,00 €"}));
    EXPECT_EQ(line(lines, "Imposta netta").details,
              std::vector<std::string>({"6.265,89 € − 2.044,26 € − 1.000,00 € = 3.221,63 €"}));
    EXPECT_EQ(line(lines, "Trattamento integrativo").details,
              std::vector<std::string>(
                  {"da 15.000 a 28.000 € spetta solo se le detrazioni superano l'imposta lorda: "
                   "qui la detrazione per lavoro dipendente (1.979,26 €) resta sotto l'imposta "
                   "lorda (6.265,89 €), e questo lavoratore non ne ha altre"}));
    EXPECT_EQ(line(lines, "Somma esente").details,
              std::vector<std::string>({"reddito oltre 20.000 €: non spetta"}));
    EXPECT_EQ(line(lines, "Netto annuo").details,
              std::vector<std::string>(
                  {"30.000,00 € − 2.757,00 € − 3.221,63 € + 0,00 € + 0,00 € = 24.021,37 €"}));
    EXPECT_EQ(line(lines, "Netto mensile").value, "1.847,80 €");
    EXPECT_EQ(line(lines, "Aliquota media sul RAL").value, "10,74 %");
    EXPECT_EQ(line(lines, "(RAL − netto) / RAL").value, "19,93 %");
    EXPECT_TRUE(line(lines, "(RAL − netto) / RAL").rate);
}

// 2024, RAL 20.000: the cut on the twelve ordinary months only.
TEST(PayslipText, CutOnTheOrdinaryMonths)
{
    const auto lines = linesOf(2024, ralOf(20000));
    EXPECT_EQ(line(lines, "Contributi INPS").details,
              std::vector<std::string>(
                  {"esonero di 7 punti (L. 213/2023, art. 1, c. 15): retribuzione mensile "
                   "1.538,46 €, non oltre 1.923 €",
                   "12 mensilità ordinarie: 18.461,54 € × 2,19 % = 404,31 €",
                   "tredicesima: 1.538,46 € × 9,19 % (senza esonero) = 141,38 €"}));
    const auto above = linesOf(2024, ralOf(34996.01));
    EXPECT_EQ(line(above, "Contributi INPS").details.front(),
              "nessun esonero (L. 213/2023, art. 1, c. 15): retribuzione mensile 2.692,00 €, "
              "oltre 2.692 €");
    const auto fourteen = linesOf(2024, ralOf(26922, 14));
    EXPECT_EQ(line(fourteen, "Contributi INPS").details.back(),
              "tredicesima e quattordicesima: 3.846,00 € × 9,19 % (senza esonero) = 353,45 €");
}

// Part of a year: the working names the days, the sum its year's income.
TEST(PayslipText, DaysOfWork)
{
    const auto lines = linesOf(2025, ralOf(12000, 13, 100));
    EXPECT_EQ(line(lines, "Detrazione per lavoro dipendente").details,
              std::vector<std::string>({"reddito fino a 15.000 €: 1.955,00 €",
                                        "per 100 giorni su 365: 1.955,00 € × 100 / 365 = 535,62 €",
                                        "mai meno di 690,00 €: 690,00 €"}));
    const auto& somma = line(lines, "Somma esente").details;
    ASSERT_EQ(somma.size(), 2U);
    EXPECT_EQ(somma[0], "reddito di lavoro riportato all'anno: 10.897,20 € × 365 / 100 = "
                        "39.774,78 €");
}

TEST(PayslipText, UnusedDetractionsAndTheBonusRefused)
{
    const auto lines = linesOf(2025, ralOf(8000));
    EXPECT_EQ(
        line(lines, "Imposta netta").details,
        std::vector<std::string>({"1.670,90 € − 1.955,00 € − 0,00 €, sotto 0: 0,00 €",
                                  "detrazioni non usate: 284,10 € (l'imposta lorda non basta)"}));
    EXPECT_EQ(line(lines, "Trattamento integrativo").details,
              std::vector<std::string>({"l'imposta lorda (1.670,90 €) non supera la detrazione "
                                        "meno 75 € (1.880,00 €): non spetta"}));
    EXPECT_EQ(line(lines, "Somma esente").details,
              std::vector<std::string>({"reddito di lavoro fino a 8.500 € (7.264,80 €): 7,1 % "
                                        "dell'intero reddito, 7.264,80 € × 7,1 % = 515,80 €"}));
}

TEST(PayslipText, Percentages)
{
    const struct
    {
        tax::Ppm rate;
        const char* text;
    } cases[] = {{91900, "9,19 %"}, {71000, "7,1 %"}, {230000, "23 %"},  {10000, "1 %"},
                 {0, "0 %"},        {1, "0,0001 %"},  {1000000, "100 %"}};
    for (const auto& c : cases)
        EXPECT_EQ(tax::percentText(c.rate, tax::kItalian), c.text);
    EXPECT_EQ(tax::percentText(21900, tax::kPointDecimal), "2.19 %");
    EXPECT_EQ(tax::pointsText(70000, tax::kItalian), "7 punti");
    EXPECT_EQ(tax::pointsText(10000, tax::kItalian), "1 punto");
}

// What 100 € more of RAL leave: past the 2024 cut's second edge, a loss.
TEST(PayslipText, HundredEurosMore)
{
    const tax::Marginal m = tax::marginalOf(shippedRules(2025), ralOf(30000));
    EXPECT_EQ(m.kept, cents(61.59));
    EXPECT_EQ(tax::marginalText(m, tax::kItalian),
              "Di 100 € lordi in più restano 61,59 € (aliquota marginale effettiva 38,41 %)");
    const tax::Marginal cliff = tax::marginalOf(shippedRules(2024), ralOf(34950));
    EXPECT_EQ(cliff.kept, cents(-1039.12));
    EXPECT_EQ(tax::marginalText(cliff, tax::kItalian),
              "Di 100 € lordi in più restano -1.039,12 € (aliquota marginale effettiva "
              "1139,12 %)");
}

TEST(PayslipText, CopiedLines)
{
    const std::string text = tax::payslipLinesText(linesOf(2025, ralOf(30000)), tax::kItalian);
    EXPECT_EQ(text.substr(0, text.find("Reddito imponibile")),
              "Voce\tValore\tUnità\tFonte\tCalcolo\n"
              "RAL\t30000,00\t€\tretribuzione annua lorda\t\n"
              "\t\t\t\t13 mensilità da 2.307,69 €\n"
              "Contributi INPS\t2757,00\t€\tINPS, Fondo pensioni lavoratori dipendenti; D.L. "
              "384/1992, art. 3-ter\t\n"
              "\t\t\t\t9,19 % di 30.000,00 € = 2.757,00 €\n");
    EXPECT_NE(text.find("\nAliquota media sul RAL\t10,74\t%\t"), std::string::npos);
    EXPECT_EQ(text.back(), '\n');
}

struct ExpectedCliff
{
    double ral;
    double salto;
};

// Up to 60.000 € of RAL, 13 instalments, the whole year: the first RAL past each step, and the
// step, worked out from the law's edges: the bonus's lower edge (gross tax above 1.880 €), the
// sum's 8.500 €, the income of 15.000 € (bonus lost, detraction from lett. a) to b), sum from 5,3
// to 4,8 %), 20.000 € (sum lost, further detraction gained), the 65 € from 25.000 to 35.000 € and
// in 2024 the cut's monthly 1.923 and 2.692 €.
TEST(PayslipCurve, CliffsWhereTheLawPutsThem)
{
    const std::vector<ExpectedCliff> y2024{{8403.21, 1200.01},   {15420.76, -55.11},
                                           {24999.01, -156.62},  {25947.49, 65.01},
                                           {34996.01, -1091.58}, {38542.02, -64.99}};
    const std::vector<ExpectedCliff> y2025{{9001.14, 1200.01},  {9360.21, -152.99},
                                           {16518.02, -130.11}, {22024.02, 40.01},
                                           {27530.02, 65.01},   {38542.02, -64.99}};
    for (const auto& [anno, expected] :
         {std::pair{2024, y2024}, std::pair{2025, y2025}, std::pair{2026, y2025}}) {
        SCOPED_TRACE(anno);
        const std::vector<tax::Cliff> found =
            tax::payslipCliffs(shippedRules(anno), ralOf(0), cents(60000), tax::kItalian);
        ASSERT_EQ(found.size(), expected.size());
        for (std::size_t i = 0; i < found.size(); ++i) {
            EXPECT_EQ(found[i].ral, cents(expected[i].ral));
            EXPECT_EQ(found[i].salto, cents(expected[i].salto));
        }
    }
}

TEST(PayslipCurve, CliffsSayWhatChanged)
{
    const auto cliffs =
        tax::payslipCliffs(shippedRules(2024), ralOf(0), cents(40000), tax::kItalian);
    ASSERT_GE(cliffs.size(), 5U);
    EXPECT_EQ(tax::cliffText(cliffs[0], tax::kItalian),
              "8.403,21 €: +1.200,01 € (trattamento integrativo +1.200,00 €)");
    EXPECT_EQ(tax::cliffText(cliffs[1], tax::kItalian),
              "15.420,76 €: -55,11 € (detrazione per lavoro dipendente +1.144,88 €, trattamento "
              "integrativo -1.200,00 €)");
    EXPECT_EQ(cliffs[2].causa, "esonero contributivo da 7 punti a 6 punti");
    EXPECT_EQ(cliffs[4].causa, "esonero contributivo da 6 punti a nessuno");
    const auto y2025 =
        tax::payslipCliffs(shippedRules(2025), ralOf(0), cents(30000), tax::kItalian);
    ASSERT_GE(y2025.size(), 4U);
    EXPECT_EQ(y2025[3].causa, "ulteriore detrazione +1.000,00 €, somma esente 4,8 % → 0 "
                              "(-960,00 €)");
}

// The municipal surcharge's threshold taxes the whole income once passed: a cliff of its own.
TEST(PayslipCurve, MunicipalThresholdIsACliff)
{
    tax::PayslipInput input = ralOf(0);
    input.comunale = 8000;
    input.sogliaComunale = cents(27243);
    const auto cliffs = tax::payslipCliffs(shippedRules(2025), input, cents(40000), tax::kItalian);
    const auto at = std::find_if(cliffs.begin(), cliffs.end(),
                                 [](const tax::Cliff& c) { return c.ral == cents(30000.01); });
    ASSERT_NE(at, cliffs.end());
    EXPECT_EQ(at->salto, cents(23803.44 - 24021.37));
    EXPECT_EQ(at->causa, "soglia dell'addizionale comunale +217,94 €");
}

TEST(PayslipCurve, PointsEverySteps)
{
    const auto points = tax::payslipCurve(shippedRules(2025), ralOf(0), cents(3000), 3);
    ASSERT_EQ(points.size(), 4U);
    EXPECT_EQ(points[1].ral, cents(1000));
    EXPECT_EQ(points[1].netto, cents(972.58));
    EXPECT_DOUBLE_EQ(points[1].marginale, 1.0 - 97.25 / 100.0);
    EXPECT_EQ(points[3].netto, cents(2917.73));
}

TEST(PayslipCurve, TableEveryThousandForTwoYears)
{
    const tax::CurveYear years[] = {{&shippedRules(2025), ralOf(0)},
                                    {&shippedRules(2024), ralOf(0)}};
    EXPECT_EQ(tax::payslipCurveText(years, cents(3500), tax::kItalian),
              "RAL\tNetto 2025\tAliquota marginale effettiva 2025 (%)\tNetto 2024\tAliquota "
              "marginale effettiva 2024 (%)\n"
              "0,00\t0,00\t2,74\t0,00\t2,73\n"
              "1000,00\t972,58\t2,75\t972,71\t2,73\n"
              "2000,00\t1945,15\t2,74\t1945,43\t2,73\n"
              "3000,00\t2917,73\t2,75\t2918,14\t2,72\n");
}

} // namespace
