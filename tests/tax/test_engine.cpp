#include "tax/engine.h"
#include "tests/support/recording.h"
#include "tests/support/report30000.h"

#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <stdexcept>
#include <vector>

using tax::Label;

namespace {

const std::string kSep(report30000::kSeparator);

// An item to tick: its index in summing order and its amount text.
struct Tick
{
    std::size_t index = 0;
    std::string_view text;
};

tax::RunInput makeInput(std::string_view reddito, std::initializer_list<Tick> detrazioni = {},
                        std::initializer_list<Tick> deduzioni = {})
{
    tax::RunInput input{std::string(reddito), {}, {}};
    for (const Tick& t : detrazioni) {
        input.detrazioni[t.index] = {true, std::string(t.text)};
    }
    for (const Tick& t : deduzioni) {
        input.deduzioni[t.index] = {true, std::string(t.text)};
    }
    return input;
}

constexpr std::size_t kLavoroDipendente = 0;
constexpr std::size_t kContributiPre = 0;

// One run recorded and applied to a window in its start state (or the state given).
struct Recorded
{
    RecordingSink sink;
    tax::RunOutcome outcome;
    Screen screen;

    Recorded(tax::ModuleState& state, const tax::RunInput& input,
             const tax::Locale& locale = tax::kItalian, Screen before = {})
        : screen(std::move(before))
    {
        outcome = tax::Calcola(state, input, locale, sink);
        screen.apply(sink.effects);
    }
};

} // namespace

TEST(Calcola, Income30000ReportAndLabels)
{
    tax::ModuleState state;
    const Recorded run(state, makeInput("30000"));
    ASSERT_TRUE(run.outcome.complete()) << run.outcome.message;

    const std::vector<std::string> report(report30000::kLines.begin(), report30000::kLines.end());
    EXPECT_EQ(run.screen.report, report);

    const std::map<Label, std::string> labels{
        {Label::LabelRedditoRimanente, "Reddito Rimanente: €30.000,00"},
        {Label::LabelDetrazioniTotali, "Totale Detrazioni: €0,00"},
        {Label::LabelDeduzioniTotali, "Totale Deduzioni: €0,00"},
        {LabDa1, "Da 0 a €28.000,00"},
        {LabDa2, "Da €28.000,00 a €50.000,00"},
        {LabDa3, "___"},
        {CalcoloScaglione1,
         "Scaglione 1 (fino a €28.000,00, aliquota 23%): €6.440,00, Reddito Rimanente: €2.000,00"},
        {CalcoloScaglione2,
         "Scaglione 2 (fino a €50.000,00, aliquota 35%): €700,00, Reddito Rimanente: €0,00"},
        {CalcoloScaglione3, ""},
        {Label::LabelRisultatoTasse, "Imposte Totali: €7.140,00"},
    };
    for (const auto& [label, text] : labels) {
        EXPECT_EQ(run.screen.label(label), text) << tax::labelName(label);
    }
    EXPECT_TRUE(run.screen.resultGreen);
    EXPECT_EQ(run.screen.chart, (std::vector<double>{6440, 700, 0}));
    EXPECT_EQ(state.RedditoTotale, 30000);
    EXPECT_EQ(state.Tasse, (std::vector<double>{6440, 700, 0}));
}

TEST(Calcola, EffectsComeInStepOrder)
{
    using K = Effect::Kind;
    tax::ModuleState state;
    const Recorded run(state, makeInput("30000"));
    std::vector<std::pair<K, Label>> got;
    for (const Effect& e : run.sink.effects) {
        got.emplace_back(e.kind, e.kind == K::SetLabel ? e.label : Label{});
    }
    const std::pair<K, Label> append{K::AppendReport, Label{}};
    std::vector<std::pair<K, Label>> want{{K::ClearReport, Label{}}};
    want.insert(want.end(), 10, append); // steps 2 and 4
    for (const Label l :
         {Label::LabelRedditoRimanente, Label::LabelDetrazioniTotali, Label::LabelDeduzioniTotali,
          CalcoloScaglione1, CalcoloScaglione2, CalcoloScaglione3}) {
        want.emplace_back(K::SetLabel, l);
    }
    want.emplace_back(K::SetLabel, LabDa1);
    want.emplace_back(K::SetLabel, CalcoloScaglione1);
    want.push_back(append);
    want.emplace_back(K::SetLabel, LabDa2);
    want.emplace_back(K::SetLabel, CalcoloScaglione2);
    want.push_back(append);
    want.insert(want.end(), 6, append);
    want.emplace_back(K::SetResultGreen, Label{});
    want.emplace_back(K::SetLabel, Label::LabelRisultatoTasse);
    want.emplace_back(K::RebuildChart, Label{});
    EXPECT_EQ(got, want);
}

namespace {

struct RunCase
{
    std::string name;
    tax::RunInput input;
    std::vector<double> tasse;
    std::size_t lines;                       // report lines
    std::map<std::size_t, std::string> line; // 1-based line number -> text
    std::map<Label, std::string> labels;
    const tax::Locale* locale = &tax::kItalian;
    friend void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }
};

class RunCases : public testing::TestWithParam<RunCase>
{
};

} // namespace

TEST_P(RunCases, TaxesLinesAndLabels)
{
    const RunCase& c = GetParam();
    tax::ModuleState state;
    const Recorded run(state, c.input, *c.locale);
    ASSERT_TRUE(run.outcome.complete()) << run.outcome.message;
    EXPECT_EQ(state.Tasse, c.tasse);
    EXPECT_EQ(run.screen.chart, c.tasse);
    ASSERT_EQ(run.screen.report.size(), c.lines);
    for (const auto& [n, text] : c.line) {
        EXPECT_EQ(run.screen.report[n - 1], text) << "line " << n;
    }
    for (const auto& [label, text] : c.labels) {
        EXPECT_EQ(run.screen.label(label), text) << tax::labelName(label);
    }
    for (const std::string& l : run.screen.report) {
        EXPECT_FALSE(l.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Incomes, RunCases,
    testing::Values(
        RunCase{"Income100000",
                makeInput("100000"),
                {6440, 7700, 21500},
                19,
                {{13, "3. Scaglione (fino a €10.000.000,00) - Aliquota 43% = €21.500,00 - "
                      "Rimangono €0,00"},
                 {15, "Totale IMPOSTE CALCOLATE: €35.640,00"},
                 {18, "TOTALE IMPOSTE DA PAGARE : €35.640,00"}},
                {{LabDa3, "Da €50.000,00 in poi"},
                 {CalcoloScaglione3, "Scaglione 3 (oltre €50.000,00, aliquota 43%): "
                                     "€21.500,00, Reddito Rimanente: €0,00"},
                 {Label::LabelRisultatoTasse, "Imposte Totali: €35.640,00"}}},
        RunCase{"Income20000000",
                makeInput("20000000"),
                {6440, 7700, 4278500},
                19,
                {{1, "Calcolo delle Imposte per un Reddito LORDO di €20000000,00"},
                 {13, "3. Scaglione (fino a €10.000.000,00) - Aliquota 43% = €4.278.500,00 - "
                      "Rimangono €10.000.000,00"}},
                {{CalcoloScaglione3, "Scaglione 3 (oltre €50.000,00, aliquota 43%): "
                                     "€4.278.500,00, Reddito Rimanente: €10.000.000,00"}}},
        RunCase{"Income500DeductionExceedsIt",
                makeInput("500", {}, {{kContributiPre, "1000"}}),
                {0, 0, 0},
                16,
                {{3, "Totale Deduzioni SOTTRATTE AL REDDITO: €1.000,00"},
                 {4, "Reddito LORDO - DEDUZIONI di €-500,00"},
                 {11, kSep},
                 {15, "TOTALE IMPOSTE DA PAGARE : €0,00"}},
                {{Label::LabelRedditoRimanente, "Reddito Rimanente: €0,00"},
                 {Label::LabelDeduzioniTotali, "Totale Deduzioni: €1.000,00"},
                 {CalcoloScaglione1, ""},
                 {CalcoloScaglione2, ""},
                 {CalcoloScaglione3, ""},
                 {LabDa1, "___"},
                 {Label::LabelRisultatoTasse, "Imposte Totali: €0,00"}}},
        RunCase{"Income1000DetractionGivesNegativeNet",
                makeInput("1000", {{kLavoroDipendente, "1000"}}),
                {230, 0, 0},
                17,
                {{13, "Totale IMPOSTE CALCOLATE: €230,00"},
                 {14, "Totale Detrazioni SOTTRATTE ALLE IMPOSTE CALCOLATE: €1.000,00"},
                 {16, "TOTALE IMPOSTE DA PAGARE : €-770,00"}},
                {{Label::LabelRisultatoTasse, "Imposte Totali: €-770,00"},
                 {Label::LabelDetrazioniTotali, "Totale Detrazioni: €1.000,00"}}},
        RunCase{"Income30000WithDetraction",
                makeInput("30000", {{kLavoroDipendente, "1000"}}),
                {6440, 700, 0},
                18,
                {{14, "Totale IMPOSTE CALCOLATE: €7.140,00"},
                 {17, "TOTALE IMPOSTE DA PAGARE : €6.140,00"}},
                {}},
        RunCase{"Income30000WithDeduction",
                makeInput("30000", {}, {{kContributiPre, "1000"}}),
                {6440, 350, 0},
                18,
                {{4, "Reddito LORDO - DEDUZIONI di €29000,00"},
                 {14, "Totale IMPOSTE CALCOLATE: €6.790,00"}},
                {{Label::LabelRedditoRimanente, "Reddito Rimanente: €29.000,00"}}},
        // Halves go to the even neighbour: 34.5, 11.5, 3.5 and 10.5.
        RunCase{"Half150", makeInput("150"), {34, 0, 0}, 17, {}, {}},
        RunCase{"Half50", makeInput("50"), {12, 0, 0}, 17, {}, {}},
        RunCase{"Half28010", makeInput("28010"), {6440, 4, 0}, 18, {}, {}},
        RunCase{"Half28030", makeInput("28030"), {6440, 10, 0}, 18, {}, {}},
        RunCase{"Income10000OneBracket",
                makeInput("10000"),
                {2300, 0, 0},
                17,
                {},
                {{LabDa2, "___"}, {CalcoloScaglione2, ""}}},
        RunCase{"Income28000EndsOnLimit", makeInput("28000"), {6440, 0, 0}, 17, {}, {}},
        RunCase{"CentAboveLimitWalksNextBracket",
                makeInput("28000,01"),
                {6440, 0, 0},
                18,
                {{12, "2. Scaglione (fino a €50.000,00) - Aliquota 35% = €0,00 - Rimangono €0,00"}},
                {}},
        RunCase{"Income50000", makeInput("50000"), {6440, 7700, 0}, 18, {}, {}},
        RunCase{"TwiceThirdLimitLeavesItUntaxed",
                makeInput("20000000"),
                {6440, 7700, 4278500},
                19,
                {},
                {{CalcoloScaglione3, "Scaglione 3 (oltre €50.000,00, aliquota 43%): "
                                     "€4.278.500,00, Reddito Rimanente: €10.000.000,00"}}},
        RunCase{"Income0NetIsMinusDetractions",
                makeInput("0", {{kLavoroDipendente, "1000"}}),
                {0, 0, 0},
                16,
                {{15, "TOTALE IMPOSTE DA PAGARE : €-1.000,00"}},
                {}},
        RunCase{"NegativeIncome",
                makeInput("-5000"),
                {0, 0, 0},
                16,
                {{1, "Calcolo delle Imposte per un Reddito LORDO di €-5000,00"},
                 {4, "Reddito LORDO - DEDUZIONI di €-5000,00"}},
                {{Label::LabelRedditoRimanente, "Reddito Rimanente: €0,00"}}},
        RunCase{"SpacesAndExponent", makeInput("  3e4 "), {6440, 700, 0}, 18, {}, {}},
        RunCase{"PointDecimalSettings",
                makeInput("30000.5", {{kLavoroDipendente, "0.5"}}),
                {6440, 700, 0},
                18,
                {{1, "Calcolo delle Imposte per un Reddito LORDO di €30000.50"},
                 {7, "1. Primo Scaglione: fino a €28.000 con aliquota 23%"},
                 {11, "1. Scaglione (fino a €28,000.00) - Aliquota 23% = €6,440.00 - "
                      "Rimangono €2,000.50"},
                 {17, "TOTALE IMPOSTE DA PAGARE : €7,139.50"}},
                {{LabDa2, "Da €28,000.00 a €50,000.00"},
                 {Label::LabelRedditoRimanente, "Reddito Rimanente: €30,000.50"}},
                &tax::kPointDecimal}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

namespace {

// A run whose income parsed but that stops at a later step (3, 4 or 7 here): the report lines
// and labels it wrote before the error stay, nothing after it comes, and the chart keeps the
// former run's bars.
struct FailCase
{
    std::string name;
    std::vector<double> limiti;
    std::vector<double> aliquote;
    tax::RunInput input;
    int step;
    std::string message;
    std::size_t lines; // report lines written before the error
    std::vector<Label> written;
    friend void PrintTo(const FailCase& c, std::ostream* os) { *os << c.name; }
};

class FailedRuns : public testing::TestWithParam<FailCase>
{
};

} // namespace

TEST_P(FailedRuns, KeepWhatCameBefore)
{
    const FailCase& c = GetParam();
    tax::ModuleState state;
    ASSERT_TRUE(Recorded(state, makeInput("100000")).outcome.complete());
    const Screen before = Recorded(state, makeInput("100000")).screen;
    state.LimitiScaglioni() = c.limiti;
    state.Aliquote() = c.aliquote;

    const Recorded run(state, c.input, tax::kItalian, before);
    EXPECT_EQ(run.outcome.stoppedAtStep, c.step);
    EXPECT_EQ(run.outcome.message, c.message);
    EXPECT_EQ(run.outcome.boxText(), "Errore: " + c.message);
    EXPECT_EQ(run.screen.report.size(), c.lines);
    EXPECT_FALSE(run.screen.report.empty() ? false : run.screen.report.back().empty());
    std::vector<Label> written;
    for (const Effect& e : run.sink.effects) {
        EXPECT_NE(e.kind, Effect::Kind::RebuildChart);
        EXPECT_NE(e.kind, Effect::Kind::SetResultGreen);
        if (e.kind == Effect::Kind::SetLabel) {
            written.push_back(e.label);
        }
    }
    EXPECT_EQ(written, c.written);
    EXPECT_EQ(run.screen.chart, before.chart); // the former bars stay
}

INSTANTIATE_TEST_SUITE_P(
    LaterSteps, FailedRuns,
    testing::Values(FailCase{"SumOfDetractionsOverflows",
                             {28000, 50000, 10000000},
                             {0.23, 0.35, 0.43},
                             makeInput("30000", {{0, "1e308"}, {1, "1e308"}}),
                             3,
                             "Floating point overflow",
                             2,
                             {}},
                    FailCase{"IncomeMinusDeductionsOverflows",
                             {28000, 50000, 10000000},
                             {0.23, 0.35, 0.43},
                             makeInput("1,7e308", {}, {{0, "-1,7e308"}}),
                             4,
                             "Floating point overflow",
                             3,
                             {}},
                    // Width 2e19 times 0.5 is 1e19, beyond the largest int64.
                    FailCase{"BracketTaxBeyondInt64",
                             {2e19, 5e19, 1e20},
                             {0.5, 0.35, 0.43},
                             makeInput("3e19"),
                             7,
                             "Invalid floating point operation",
                             10,
                             {Label::LabelRedditoRimanente, Label::LabelDetrazioniTotali,
                              Label::LabelDeduzioniTotali, CalcoloScaglione1, CalcoloScaglione2,
                              CalcoloScaglione3, LabDa1}},
                    FailCase{"SecondBracketProductOverflows",
                             {28000, 1e308, 1e308},
                             {0.23, 10, 0.43},
                             makeInput("1e308"),
                             7,
                             "Floating point overflow",
                             11,
                             {Label::LabelRedditoRimanente, Label::LabelDetrazioniTotali,
                              Label::LabelDeduzioniTotali, CalcoloScaglione1, CalcoloScaglione2,
                              CalcoloScaglione3, LabDa1, CalcoloScaglione1, LabDa2}},
                    FailCase{"WidthOfNonAscendingLimitsOverflows",
                             {1e308, -1.7e308, 1e7},
                             {0, 0, 0},
                             makeInput("1,5e308"),
                             7,
                             "Floating point overflow",
                             11,
                             {Label::LabelRedditoRimanente, Label::LabelDetrazioniTotali,
                              Label::LabelDeduzioniTotali, CalcoloScaglione1, CalcoloScaglione2,
                              CalcoloScaglione3, LabDa1, CalcoloScaglione1, LabDa2}}),
    [](const testing::TestParamInfo<FailCase>& info) { return info.param.name; });

TEST(Calcola, FailedBracketKeepsTaxesOfBracketsComputedBefore)
{
    tax::ModuleState state;
    ASSERT_TRUE(Recorded(state, makeInput("100000")).outcome.complete());
    state.LimitiScaglioni() = {28000, 1e308, 1e308};
    state.Aliquote() = {0.5, 10, 0.43};
    EXPECT_EQ(Recorded(state, makeInput("1e308")).outcome.stoppedAtStep, 7);
    EXPECT_EQ(state.Tasse, (std::vector<double>{14000, 7700, 21500}));
    EXPECT_EQ(state.RedditoTotale, 1e308);
}

namespace {

struct BadIncome
{
    std::string name;
    std::string text;
    const tax::Locale* locale = &tax::kItalian;
    std::string shown = text; // as the box names it
    friend void PrintTo(const BadIncome& c, std::ostream* os) { *os << c.name; }
};

class IncomeNotANumber : public testing::TestWithParam<BadIncome>
{
};

} // namespace

TEST_P(IncomeNotANumber, StopsAtStep1AndWritesNothing)
{
    const BadIncome& c = GetParam();
    tax::ModuleState state;
    const Recorded first(state, makeInput("100000"), *c.locale);
    const tax::ModuleState after = state;

    const Recorded run(state, makeInput(c.text, {{0, "1000"}}, {{0, "1000"}}), *c.locale,
                       first.screen);
    EXPECT_EQ(run.outcome.stoppedAtStep, 1);
    EXPECT_EQ(run.outcome.boxText(),
              "Errore: '" + c.shown + "' is not a valid floating point value");
    EXPECT_TRUE(run.sink.effects.empty());
    EXPECT_EQ(state.RedditoTotale, after.RedditoTotale);
    EXPECT_EQ(state.Tasse, after.Tasse);
    EXPECT_EQ(state.DetrazioniTotali, after.DetrazioniTotali);
    EXPECT_EQ(state.DeduzioniTotali, after.DeduzioniTotali);
    EXPECT_EQ(run.screen.report, first.screen.report);
}

INSTANTIATE_TEST_SUITE_P(
    Step1, IncomeNotANumber,
    testing::Values(BadIncome{"Letters", "abc"}, BadIncome{"Empty", ""},
                    BadIncome{"ThousandsSeparator", "30.000"},
                    BadIncome{"OtherDecimalSeparator", "30000.5"}, BadIncome{"TooLarge", "1e400"},
                    BadIncome{"Tab", "\t30000", &tax::kItalian, "<U+0009>30000"},
                    BadIncome{"Nul",
                              std::string("100\0"
                                          "00",
                                          6),
                              &tax::kItalian, "100<U+0000>00"},
                    BadIncome{"RightToLeftMark", "30000\u200F", &tax::kItalian, "30000<U+200F>"},
                    BadIncome{"CommaUnderPointSettings", "30000,5", &tax::kPointDecimal}),
    [](const testing::TestParamInfo<BadIncome>& info) { return info.param.name; });

TEST(Calcola, BracketsNotWalkedKeepRangeLabelsAndLoseResults)
{
    tax::ModuleState state;
    const Recorded high(state, makeInput("100000"));
    const Recorded low(state, makeInput("10000"), tax::kItalian, high.screen);
    ASSERT_TRUE(low.outcome.complete());
    EXPECT_EQ(state.Tasse, (std::vector<double>{2300, 0, 0}));
    EXPECT_EQ(low.screen.label(LabDa2), "Da €28.000,00 a €50.000,00");
    EXPECT_EQ(low.screen.label(LabDa3), "Da €50.000,00 in poi");
    EXPECT_EQ(low.screen.label(CalcoloScaglione2), "");
    EXPECT_EQ(low.screen.label(CalcoloScaglione3), "");
    EXPECT_EQ(low.screen.report.size(), 17u);
}

TEST(Calcola, RangeLabelsAndBracketLinesFollowTheTable)
{
    tax::ModuleState state;
    state.LimitiScaglioni()[0] = 30000;
    const Recorded run(state, makeInput("40000"));
    EXPECT_EQ(run.screen.label(LabDa1), "Da 0 a €30.000,00");
    EXPECT_EQ(run.screen.report[6], "1. Primo Scaglione: fino a €28.000 con aliquota 23%");
    EXPECT_EQ(run.screen.report[10],
              "1. Scaglione (fino a €30.000,00) - Aliquota 23% = €6.900,00 - Rimangono €10.000,00");
}

namespace {

// The run on tables of other lengths than config.ini's three, as the added pages' tables have:
// every bracket gets its labels by index, the last one is "oltre" its lower end, the chart gets
// one bar per bracket.
struct LengthCase
{
    std::string name;
    tax::BracketTable table;
    std::string reddito;
    std::vector<double> tasse;
    std::size_t lines;
    std::map<Label, std::string> labels;
    std::map<std::size_t, std::string> line; // 1-based line number -> text
    friend void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }
};

class TablesOfAnyLength : public testing::TestWithParam<LengthCase>
{
};

} // namespace

TEST_P(TablesOfAnyLength, LabelEveryBracketByIndex)
{
    const LengthCase& c = GetParam();
    tax::ModuleState state;
    state.TabellaScaglioni = c.table;
    const Recorded run(state, makeInput(c.reddito));
    ASSERT_TRUE(run.outcome.complete()) << run.outcome.message;
    EXPECT_EQ(state.Tasse, c.tasse);
    EXPECT_EQ(run.screen.chart, c.tasse);
    ASSERT_EQ(run.screen.report.size(), c.lines);
    for (const auto& [n, text] : c.line) {
        EXPECT_EQ(run.screen.report[n - 1], text) << "line " << n;
    }
    for (const auto& [label, text] : c.labels) {
        EXPECT_EQ(run.screen.label(label), text) << tax::labelName(label);
    }
    // Step 6 empties the result label of every bracket of the table, walked or not.
    std::size_t emptied = 0;
    for (const Effect& e : run.sink.effects) {
        if (e.kind == Effect::Kind::SetLabel && e.label.kind == Label::Kind::CalcoloScaglione &&
            e.text.empty()) {
            EXPECT_EQ(e.label.bracket, emptied++);
        }
    }
    EXPECT_EQ(emptied, c.table.rates.size());
}

INSTANTIATE_TEST_SUITE_P(
    Brackets, TablesOfAnyLength,
    testing::Values(
        LengthCase{"FourBrackets",
                   {{15000, 28000, 50000, 10000000}, {0.23, 0.25, 0.35, 0.43}},
                   "60000",
                   {3450, 3250, 7700, 4300},
                   20,
                   {{Label::LabDa(0), "Da 0 a €15.000,00"},
                    {Label::LabDa(1), "Da €15.000,00 a €28.000,00"},
                    {Label::LabDa(2), "Da €28.000,00 a €50.000,00"},
                    {Label::LabDa(3), "Da €50.000,00 in poi"},
                    {Label::CalcoloScaglione(2), "Scaglione 3 (fino a €50.000,00, aliquota 35%): "
                                                 "€7.700,00, Reddito Rimanente: €10.000,00"},
                    {Label::CalcoloScaglione(3), "Scaglione 4 (oltre €50.000,00, aliquota 43%): "
                                                 "€4.300,00, Reddito Rimanente: €0,00"},
                    {Label::LabelRisultatoTasse, "Imposte Totali: €18.700,00"}},
                   {{14, "4. Scaglione (fino a €10.000.000,00) - Aliquota 43% = €4.300,00 - "
                         "Rimangono €0,00"},
                    {16, "Totale IMPOSTE CALCOLATE: €18.700,00"}}},
        LengthCase{"FourBracketsTwoWalked",
                   {{15000, 28000, 50000, 10000000}, {0.23, 0.25, 0.35, 0.43}},
                   "20000",
                   {3450, 1250, 0, 0},
                   18,
                   {{Label::LabDa(1), "Da €15.000,00 a €28.000,00"},
                    {Label::LabDa(2), "___"},
                    {Label::CalcoloScaglione(1), "Scaglione 2 (fino a €28.000,00, aliquota 25%): "
                                                 "€1.250,00, Reddito Rimanente: €0,00"},
                    {Label::CalcoloScaglione(3), ""}},
                   {}},
        // One bracket is the first and the last: it keeps the first's texts.
        LengthCase{"OneBracket",
                   {{10000000}, {0.2}},
                   "30000",
                   {6000},
                   17,
                   {{Label::LabDa(0), "Da 0 a €10.000.000,00"},
                    {Label::CalcoloScaglione(0), "Scaglione 1 (fino a €10.000.000,00, aliquota "
                                                 "20%): €6.000,00, Reddito Rimanente: €0,00"}},
                   {{11, "1. Scaglione (fino a €10.000.000,00) - Aliquota 20% = €6.000,00 - "
                         "Rimangono €0,00"}}}),
    [](const testing::TestParamInfo<LengthCase>& info) { return info.param.name; });

TEST(Calcola, NonAscendingLimitsAreUsedAsTheyStand)
{
    tax::ModuleState state;
    state.LimitiScaglioni() = {50000, 28000, 10000000};
    // Bracket 2's width is -22000: its tax is negative and the remainder grows to 32000.
    const Recorded run(state, makeInput("60000"));
    ASSERT_TRUE(run.outcome.complete());
    EXPECT_EQ(state.Tasse, (std::vector<double>{11500, -7700, 13760}));
    EXPECT_EQ(run.screen.label(CalcoloScaglione2),
              "Scaglione 2 (fino a €28.000,00, aliquota 35%): €-7.700,00, Reddito Rimanente: "
              "€32.000,00");
}

TEST(Calcola, GrossTaxLineSurvivesHugeDetractions)
{
    // gross - 1e20 + 1e20 would no longer be 7140 in doubles.
    tax::ModuleState state;
    const Recorded run(state, makeInput("30000", {{0, "1e20"}}));
    EXPECT_EQ(run.screen.report[13], "Totale IMPOSTE CALCOLATE: €7.140,00");
}

TEST(Calcola, OnlyErrorsOfTheGeneralKindAreCaught)
{
    class ThrowingSink final : public tax::RunSink
    {
    public:
        void clearReport() override { throw std::logic_error("window gone"); }
        void appendReport(std::string_view) override {}
        void setLabel(Label, std::string_view) override {}
        void setResultGreen() override {}
        void rebuildChart(std::span<const double>) override {}
    };
    tax::ModuleState state;
    ThrowingSink sink;
    EXPECT_THROW(tax::Calcola(state, makeInput("100"), tax::kItalian, sink), std::logic_error);
}

namespace {

struct TotalsCase
{
    std::string name;
    tax::Detrazioni detrazioni;
    tax::Deduzioni deduzioni;
    std::string detrazioniText;
    std::string deduzioniText;
    friend void PrintTo(const TotalsCase& c, std::ostream* os) { *os << c.name; }
};

class Totali : public testing::TestWithParam<TotalsCase>
{
};

// Start-up amounts, in summing order.
tax::Detrazioni detrazioniTicked(std::initializer_list<std::size_t> ticked)
{
    tax::Detrazioni d{{{false, "1000"},
                       {false, "500"},
                       {false, "300"},
                       {false, "200"},
                       {false, "0"},
                       {false, "1000"},
                       {false, "0"}}};
    for (const std::size_t i : ticked) {
        d[i].ticked = true;
    }
    return d;
}

} // namespace

TEST_P(Totali, SumTheTickedItems)
{
    const TotalsCase& c = GetParam();
    tax::ModuleState state;
    const tax::TotalTexts texts =
        tax::CalcolaTotali(state, c.detrazioni, c.deduzioni, tax::kItalian);
    EXPECT_EQ(texts.detrazioni, "Totale Detrazioni: €" + c.detrazioniText);
    EXPECT_EQ(texts.deduzioni, "Totale Deduzioni: €" + c.deduzioniText);
}

INSTANTIATE_TEST_SUITE_P(
    Items, Totali,
    testing::Values(
        TotalsCase{"NothingTicked", detrazioniTicked({}), {}, "0,00", "0,00"},
        TotalsCase{"StartAmountsTicked", detrazioniTicked({0, 1, 2, 3, 5}),
                   tax::Deduzioni{{{true, "1000"}, {true, "0"}}}, "3.000,00", "1.000,00"},
        TotalsCase{"UnreadableAmountsCountZero",
                   tax::Detrazioni{{{true, ""}, {true, "abc"}, {true, "1.000"}, {true, "5"}}},
                   tax::Deduzioni{{{true, "1,5"}, {true, "\t1"}}}, "5,00", "1,50"},
        TotalsCase{"NegativeAmountLowersTotal", tax::Detrazioni{{{true, "-200"}}},
                   tax::Deduzioni{{{true, " 1E3 "}, {true, "-0,001"}}}, "-200,00", "1.000,00"},
        TotalsCase{"UntickedIgnoredWhateverItsText",
                   tax::Detrazioni{{{false, "1e999"}, {true, "7"}}},
                   tax::Deduzioni{{{false, "12"}}}, "7,00", "0,00"}),
    [](const testing::TestParamInfo<TotalsCase>& info) { return info.param.name; });

TEST(Totali, OverflowingSumIsAnError)
{
    tax::ModuleState state;
    const tax::Deduzioni ded{{{true, "1.7e308"}, {true, "1.7e308"}}};
    EXPECT_THROW(
        {
            try {
                tax::CalcolaTotali(state, {}, ded, tax::kPointDecimal);
            } catch (const tax::Error& e) {
                EXPECT_STREQ(e.what(), "Floating point overflow");
                throw;
            }
        },
        tax::Error);
}
