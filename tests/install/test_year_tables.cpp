// The year tables installed in tabelle/: each read whole under either decimal separator, with
// the figures of its law, its source named, listed in year order.

#include "tax/brackets.h"
#include "tax/tablefile.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

const std::filesystem::path kFolder = std::filesystem::path(VELDRANO_DATA_DIR) / "tabelle";

struct YearTable
{
    int year;
    std::vector<double> limits;
    std::vector<double> rates;
    double taxAt40000; // the gross tax of 40.000 €, worked out by hand
    friend void PrintTo(const YearTable& c, std::ostream* os) { *os << c.year; }
};

const YearTable kYears[] = {
    {2021, {15000, 28000, 55000, 75000, 10000000}, {0.23, 0.27, 0.38, 0.41, 0.43}, 11520},
    {2022, {15000, 28000, 50000, 10000000}, {0.23, 0.25, 0.35, 0.43}, 10900},
    {2023, {15000, 28000, 50000, 10000000}, {0.23, 0.25, 0.35, 0.43}, 10900},
    {2024, {28000, 50000, 10000000}, {0.23, 0.35, 0.43}, 10640},
    {2025, {28000, 50000, 10000000}, {0.23, 0.35, 0.43}, 10640},
    {2026, {28000, 50000, 10000000}, {0.23, 0.33, 0.43}, 10400},
};

std::filesystem::path fileOf(int year)
{
    return kFolder / ("IRPEF " + std::to_string(year) + ".ini");
}

class YearTables : public testing::TestWithParam<YearTable>
{
};

TEST_P(YearTables, ReadWithTheFiguresOfTheLaw)
{
    const YearTable& c = GetParam();
    for (const tax::Locale& locale : {tax::kItalian, tax::kPointDecimal}) {
        const tax::TableFileResult result = tax::readTableFile(fileOf(c.year), locale);
        ASSERT_TRUE(result.table.has_value()) << result.notice;
        EXPECT_EQ(result.table->name, "IRPEF " + std::to_string(c.year));
        EXPECT_EQ(result.table->table.limits, c.limits);
        // Exact: each rate the double nearest to its percentage.
        EXPECT_EQ(result.table->table.rates, c.rates);

        std::vector<double> taxes(c.limits.size());
        double remaining = 40000.0;
        EXPECT_EQ(tax::walkBrackets(
                      result.table->table.limits, result.table->table.rates, remaining, taxes,
                      [](std::size_t) {}, [](std::size_t) {}),
                  c.taxAt40000);
    }
}

TEST_P(YearTables, NamesItsYearAndItsLaw)
{
    std::ifstream in(fileOf(GetParam().year));
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(text.rfind("; IRPEF " + std::to_string(GetParam().year), 0), 0u);
    EXPECT_NE(text.find("; Fonte: "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Shipped, YearTables, testing::ValuesIn(kYears),
                         [](const auto& info) { return std::to_string(info.param.year); });

TEST(YearTables, ListedInYearOrder)
{
    std::vector<std::filesystem::path> want;
    for (const YearTable& c : kYears) {
        want.push_back(fileOf(c.year));
    }
    EXPECT_EQ(tax::listTableFiles(kFolder), want);
}

} // namespace
