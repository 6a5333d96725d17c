// The year tables installed in tabelle/, whichever they are: each read whole under either decimal
// separator, with the brackets and rates its own opening comment states for its law, its year
// and source named, all listed in year order. A new year's file is checked as it stands: nothing
// here names the shipped years but the taxes worked out by hand.

#include "tax/brackets.h"
#include "tax/engine.h"
#include "tax/tablefile.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kFolder = fs::path(VELDRANO_DATA_DIR) / "tabelle";

// The shipped files: every *.ini of the folder, in the folder's order.
std::vector<fs::path> shippedFiles()
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(kFolder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".ini") {
            files.push_back(it->path());
        }
    }
    return files;
}

// The year of a shipped file's name, "IRPEF 2024.ini"; empty for a name of another form.
std::optional<int> yearOfName(const fs::path& file)
{
    static const std::regex name(R"(IRPEF (\d{4})\.ini)");
    std::smatch m;
    const std::string text = file.filename().string();
    if (!std::regex_match(text, m, name)) {
        return std::nullopt;
    }
    return std::stoi(m[1]);
}

// What a file's opening comment says of its table, in its own words:
//   ; IRPEF 2021 - cinque scaglioni, anno d'imposta 2021
//   ; Fonte: <the law> ...: 23 % fino a 15.000 euro, 27 % fino a 28.000, ..., 43 % oltre.
//   ; ... L'ultimo limite (dieci milioni, come in config.ini) chiude l'ultimo scaglione.
struct Comment
{
    std::string text;                    // the comment's lines joined by spaces, without their ";"
    std::optional<int> year;             // of the heading
    std::optional<int> taxYear;          // "anno d'imposta"
    std::optional<std::size_t> brackets; // the number word before "scaglioni"
    std::vector<std::int64_t> upTo;      // euros: the upper limit of each bracket but the last
    std::vector<int> percents;           // each bracket's rate, the last one "oltre"
};

std::optional<std::size_t> numberWord(const std::string& word)
{
    static const std::map<std::string, std::size_t> kWords{
        {"un", 1},  {"uno", 1},   {"due", 2},  {"tre", 3},  {"quattro", 4}, {"cinque", 5},
        {"sei", 6}, {"sette", 7}, {"otto", 8}, {"nove", 9}, {"dieci", 10}};
    const auto found = kWords.find(word);
    return found == kWords.end() ? std::nullopt : std::optional(found->second);
}

Comment commentOf(const fs::path& file)
{
    std::ifstream in(file);
    Comment c;
    std::string line;
    bool heading = true;
    while (std::getline(in, line) && line.starts_with(';')) {
        const std::string body = line.substr(line.starts_with("; ") ? 2 : 1);
        if (heading) {
            static const std::regex kHeading(
                R"(IRPEF (\d{4}) - (\w+) scaglion[ei], anno d'imposta (\d{4})\b.*)");
            std::smatch m;
            if (std::regex_match(body, m, kHeading)) {
                c.year = std::stoi(m[1]);
                c.brackets = numberWord(m[2]);
                c.taxYear = std::stoi(m[3]);
            }
            heading = false;
        }
        c.text += body + ' ';
    }
    // The law's figures: "<rate> % fino a <limit>" for each bracket, "<rate> % oltre" for the
    // last; a rate named otherwise ("dal 35 % al 33 %") is not one of them.
    static const std::regex kFigure(R"((\d+) % (?:fino a (\d{1,3}(?:\.\d{3})*)|oltre))");
    for (std::sregex_iterator it(c.text.begin(), c.text.end(), kFigure), end; it != end; ++it) {
        c.percents.push_back(std::stoi((*it)[1]));
        if ((*it)[2].matched) {
            std::string digits = (*it)[2];
            std::erase(digits, '.');
            c.upTo.push_back(std::stoll(digits));
        }
    }
    return c;
}

// The tax of a whole-euro income under the comment's figures, in exact integers: each bracket's
// share times its percent, over 100, rounded half to even as a run rounds it.
std::int64_t taxOfTheLaw(const Comment& c, std::int64_t income)
{
    constexpr std::int64_t kTop = 10'000'000; // "dieci milioni"
    std::int64_t tax = 0;
    std::int64_t lower = 0;
    for (std::size_t i = 0; i < c.percents.size() && income > lower; ++i) {
        const std::int64_t upper = i < c.upTo.size() ? c.upTo[i] : kTop;
        const std::int64_t cents = (std::min(income, upper) - lower) * c.percents[i];
        std::int64_t whole = cents / 100;
        const std::int64_t rest = cents % 100;
        if (rest > 50 || (rest == 50 && whole % 2 != 0)) {
            ++whole;
        }
        tax += whole;
        lower = upper;
    }
    return tax;
}

class YearTables : public testing::TestWithParam<fs::path>
{
};

} // namespace

TEST(YearTables, FolderHoldsTables)
{
    EXPECT_FALSE(shippedFiles().empty()) << kFolder;
}

TEST_P(YearTables, NamesItsYearAndItsLaw)
{
    const fs::path& file = GetParam();
    const std::optional<int> year = yearOfName(file);
    ASSERT_TRUE(year) << file << ": a shipped table is named \"IRPEF <year>.ini\"";
    const Comment c = commentOf(file);
    ASSERT_TRUE(c.year && c.brackets && c.taxYear)
        << file << ": the first line reads \"; IRPEF <year> - <n> scaglioni, anno d'imposta "
        << "<year>\", the number in words";
    EXPECT_EQ(*c.year, *year);
    EXPECT_EQ(*c.taxYear, *year);
    EXPECT_NE(c.text.find("Fonte: "), std::string::npos) << file;
    EXPECT_NE(c.text.find("dieci milioni"), std::string::npos) << file;
    // Each bracket's rate, and the upper limit of all but the last.
    ASSERT_EQ(c.percents.size(), *c.brackets) << c.text;
    EXPECT_EQ(c.upTo.size() + 1, *c.brackets) << c.text;
}

TEST_P(YearTables, ReadWithTheFiguresOfItsLaw)
{
    const fs::path& file = GetParam();
    const Comment c = commentOf(file);
    ASSERT_FALSE(c.percents.empty()) << file << ": no figures in its comment";
    for (const tax::Locale& locale : {tax::kItalian, tax::kPointDecimal}) {
        const tax::TableFileResult result = tax::readTableFile(file, locale);
        ASSERT_TRUE(result.table.has_value()) << result.notice;
        EXPECT_EQ(result.table->name, file.stem().string());
        const tax::BracketTable& table = result.table->table;
        std::vector<double> limits(c.upTo.begin(), c.upTo.end());
        limits.push_back(10'000'000);
        EXPECT_EQ(table.limits, limits);
        // Exact: each rate the double nearest to its percentage.
        std::vector<double> rates;
        for (const int percent : c.percents) {
            rates.push_back(percent / 100.0);
        }
        EXPECT_EQ(table.rates, rates);

        // The walk gives the law's tax at each limit, between limits and above the last.
        std::vector<std::int64_t> incomes{1000, 40000, 12'000'000};
        for (const std::int64_t limit : c.upTo) {
            incomes.insert(incomes.end(), {limit, limit + 1000});
        }
        for (const std::int64_t income : incomes) {
            std::vector<double> taxes(table.rates.size());
            double remaining = static_cast<double>(income);
            const double gross = tax::walkBrackets(
                table.limits, table.rates, remaining, taxes, [](std::size_t) {},
                [](std::size_t) {});
            EXPECT_EQ(gross, static_cast<double>(taxOfTheLaw(c, income))) << income;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, YearTables, testing::ValuesIn(shippedFiles()),
                         [](const testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.stem().string();
                             std::replace_if(
                                 name.begin(), name.end(),
                                 [](unsigned char ch) { return !std::isalnum(ch); }, '_');
                             return name;
                         });

// One year's table is the calculator's, as its heading says, and holds the built-in table.
TEST(YearTables, OneIsTheCalculatorsTable)
{
    std::vector<fs::path> own;
    for (const fs::path& file : shippedFiles()) {
        if (commentOf(file).text.find("(la tabella di config.ini)") != std::string::npos) {
            own.push_back(file);
        }
    }
    ASSERT_EQ(own.size(), 1u);
    const tax::TableFileResult result = tax::readTableFile(own.front(), tax::kItalian);
    ASSERT_TRUE(result.table.has_value()) << result.notice;
    EXPECT_EQ(result.table->table, tax::tabellaPredefinita());
}

TEST(YearTables, ListedInYearOrder)
{
    std::vector<std::pair<int, fs::path>> byYear;
    for (const fs::path& file : shippedFiles()) {
        const std::optional<int> year = yearOfName(file);
        ASSERT_TRUE(year) << file;
        byYear.emplace_back(*year, file);
    }
    std::sort(byYear.begin(), byYear.end());
    std::vector<fs::path> want;
    for (std::size_t i = 0; i < byYear.size(); ++i) {
        EXPECT_TRUE(i == 0 || byYear[i - 1].first < byYear[i].first) << "two tables of one year";
        want.push_back(byYear[i].second);
    }
    EXPECT_EQ(tax::listTableFiles(kFolder), want);
}

// Worked out by hand from each law, for the years shipped when they were: the gross tax of
// 40.000 €.
TEST(YearTables, TaxOf40000AsWorkedOutByHand)
{
    const std::map<int, double> kWorked{{2021, 11520}, {2022, 10900}, {2023, 10900},
                                        {2024, 10640}, {2025, 10640}, {2026, 10400}};
    for (const auto& [year, tax] : kWorked) {
        const fs::path file = kFolder / ("IRPEF " + std::to_string(year) + ".ini");
        const tax::TableFileResult result = tax::readTableFile(file, tax::kItalian);
        ASSERT_TRUE(result.table.has_value()) << result.notice;
        const tax::BracketTable& table = result.table->table;
        std::vector<double> taxes(table.rates.size());
        double remaining = 40000.0;
        EXPECT_EQ(tax::walkBrackets(
                      table.limits, table.rates, remaining, taxes, [](std::size_t) {},
                      [](std::size_t) {}),
                  tax)
            << year;
    }
}
