#include "tax/cents.h"
#include "tax/sheet.h"
#include "tests/support/recording.h"
#include "tests/support/slicearithmetic.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

const tax::BracketTable k2024 = tax::bracketTable(tax::ModuleState{});

tax::SheetDefinition definition(tax::Ticks ticks = tax::Ticks::Both)
{
    tax::SheetDefinition s;
    s.number = 48213;
    s.tableName = "IRPEF 2024";
    s.table = k2024;
    s.date = "21/12/2026";
    s.choices.count = 20;
    s.choices.ticks = ticks;
    const char* detr[] = {"1000", "500", "300", "200", "0", "1000", "0"};
    for (std::size_t i = 0; i < s.choices.detrazioni.size(); ++i)
        s.choices.detrazioni[i].text = detr[i];
    s.choices.deduzioni[0].text = "1000";
    s.choices.deduzioni[1].text = "250,50";
    s.asked.fill(true);
    return s;
}

std::string incomeText(double euros)
{
    const auto cents = static_cast<std::int64_t>(std::llround(euros * 100.0));
    char text[32];
    std::snprintf(text, sizeof text, "%" PRId64 ",%02" PRId64, cents / 100, cents % 100);
    return text;
}

double answerTo(const std::vector<tax::Answer>& answers, std::string_view question)
{
    const auto it = std::find_if(answers.begin(), answers.end(),
                                 [&](const tax::Answer& a) { return a.question == question; });
    EXPECT_NE(it, answers.end()) << question;
    return it == answers.end() ? -1.0 : it->expected;
}

// Every figure of the key true to the cent, each worked apart from the engine on integers, and
// beside the calculator's run of the same exercise: its bracket taxes within half a euro of the
// slices', its "Imposte Totali" the key's plain difference when the table is the calculator's.
TEST(SheetKeys, EveryFigureIsTrueToTheCentForTenThousandExercises)
{
    for (const auto& [from, to, step] :
         {std::tuple{0, 20000000, 1}, std::tuple{1000000, 8000000, 50000},
          std::tuple{2700000, 5100000, 50}}) {
        tax::SheetDefinition s = definition();
        s.calculator = tax::CalculatorTable::Yes;
        s.choices.fromCents = from;
        s.choices.toCents = to;
        s.choices.stepCents = step;
        for (std::uint32_t number = 1; number <= 167; ++number) {
            s.number = number;
            for (const tax::Exercise& e : tax::drawExercises(number, s.choices)) {
                SCOPED_TRACE(incomeText(e.income));
                tax::ModuleState state;
                RecordingSink sink;
                ASSERT_TRUE(tax::Calcola(state, {incomeText(e.income), e.detrazioni, e.deduzioni},
                                         tax::kItalian, sink)
                                .complete());
                Screen screen;
                screen.apply(sink.effects);
                const auto a = tax::answers(s, e, tax::kItalian);
                const std::int64_t imponibile = std::max<std::int64_t>(
                    tax::centsOf(e.income) - tax::centsOf(state.DeduzioniTotali), 0);
                EXPECT_EQ(tax::centsOf(answerTo(a, "Reddito imponibile")), imponibile);
                std::int64_t lorda = 0;
                std::int64_t low = 0;
                for (std::size_t i = 0; i < 3; ++i) {
                    const auto high = static_cast<std::int64_t>(state.LimitiScaglioni()[i] * 100);
                    const std::int64_t amount = std::clamp(imponibile, low, high) - low;
                    const auto percent = static_cast<std::int64_t>(state.Aliquote()[i] * 100 + 0.5);
                    const std::int64_t tax = (amount * percent + 50) / 100;
                    EXPECT_EQ(tax::centsOf(a[1 + i].expected), tax) << a[1 + i].question;
                    EXPECT_LE(std::abs(a[1 + i].expected - state.Tasse[i]), 0.5);
                    lorda += tax;
                    low = high;
                }
                EXPECT_EQ(tax::centsOf(answerTo(a, "Imposta lorda")), lorda);
                EXPECT_EQ(answerTo(a, "Detrazioni"), tax::roundToCent(state.DetrazioniTotali));
                // The calculator shows the plain difference; the key never goes below 0.
                const std::int64_t netta =
                    std::max<std::int64_t>(lorda - tax::centsOf(state.DetrazioniTotali), 0);
                EXPECT_EQ(tax::centsOf(answerTo(a, "Imposta netta")), netta);
                const double runLorda = state.Tasse[0] + state.Tasse[1] + state.Tasse[2];
                EXPECT_EQ(screen.label(tax::Label::LabelRisultatoTasse),
                          "Imposte Totali: €" +
                              tax::moneyText(runLorda - state.DetrazioniTotali, tax::kItalian));
            }
        }
    }
}

// The key's lines, as a pupil checks them: each slice true arithmetic, and the calculator's
// figure beside the gross tax where its table is the key's and the figure differs.
TEST(SheetKeys, KeyLinesAreTrueArithmetic)
{
    tax::SheetDefinition s = definition(tax::Ticks::None);
    s.choices.fromCents = 2800001;
    s.choices.toCents = 2810000;
    s.choices.stepCents = 1;
    const std::string calculator = "La pagina del calcolatore arrotonda ogni scaglione all'euro: ";
    for (tax::CalculatorTable table : {tax::CalculatorTable::No, tax::CalculatorTable::Yes}) {
        s.calculator = table;
        int slices = 0;
        int told = 0;
        for (const auto& block : tax::keyText(s, tax::kItalian).blocks) {
            for (const std::string& line : block) {
                if (line.starts_with("da ")) {
                    EXPECT_EQ(slicecheck::errorOf(line, tax::kItalian), "") << line;
                    ++slices;
                }
                told += line.starts_with(calculator) ? 1 : 0;
            }
        }
        EXPECT_EQ(slices, 2 * s.choices.count);
        // Almost every cent above 28.000 makes the two figures differ.
        if (table == tax::CalculatorTable::Yes)
            EXPECT_GE(told, s.choices.count / 2);
        else
            EXPECT_EQ(told, 0);
    }
}

// A pupil right to the cent is right: at 28.050 € the key expects 17,50 € and 6.457,50 €.
TEST(SheetKeys, AnswersExpectTheCentExactFigures)
{
    tax::SheetDefinition s = definition(tax::Ticks::None);
    s.calculator = tax::CalculatorTable::Yes;
    tax::Exercise e;
    e.income = 28050;
    const auto a = tax::answers(s, e, tax::kItalian);
    const auto given = [&](std::string_view question, const char* text) {
        const auto it = std::find_if(a.begin(), a.end(),
                                     [&](const tax::Answer& x) { return x.question == question; });
        EXPECT_NE(it, a.end()) << question;
        return it != a.end() &&
               tax::answerIsRight(*it, tax::parseAnswer(text, tax::kItalian).value());
    };
    const std::string second = "Imposta dello scaglione 2 (da 28.000 a 50.000, 35 %)";
    EXPECT_TRUE(given(second, "17,50"));
    EXPECT_FALSE(given(second, "18"));
    EXPECT_TRUE(given("Imposta lorda", "6.457,50 €"));
    EXPECT_FALSE(given("Imposta lorda", "6.458"));
    EXPECT_TRUE(given("Imposta netta", "6457,5"));
    EXPECT_TRUE(given("Aliquota media (imposta netta / reddito)", "23,02 %"));
}

TEST(SheetText, SameNumberSameTextAndEnoughToMakeItAgain)
{
    const tax::SheetText sheet = tax::sheetText(definition(), tax::kItalian);
    EXPECT_EQ(sheet.header.at(0), "Scheda n. 48213 · IRPEF 2024 · 10.000–80.000 €");
    EXPECT_EQ(sheet.header.at(1),
              "20 esercizi, redditi a passi di 500 €, con deduzioni e detrazioni");
    EXPECT_EQ(sheet.header.at(2), "Data: 21/12/2026");
    ASSERT_EQ(sheet.blocks.size(), 20u);
    EXPECT_EQ(sheet.blocks[0][0], "Esercizio 1");
    EXPECT_EQ(sheet.blocks[0][1], "Reddito: 13.500,00 €");
    // Every question asked, blank; three slices for the three-bracket table.
    const auto& first = sheet.blocks[0];
    EXPECT_EQ(std::count_if(first.begin(), first.end(),
                            [](const std::string& l) { return l.find("______") != l.npos; }),
              3 + 6);
    EXPECT_EQ(tax::sheetText(definition(), tax::kItalian).blocks, sheet.blocks);
    tax::SheetDefinition other = definition();
    other.number = 48214;
    EXPECT_NE(tax::sheetText(other, tax::kItalian).blocks, sheet.blocks);
}

// The range and step read to the cent once: the header prints what is drawn, and the printed
// figures typed again (without the thousands separators the boxes refuse) give the same sheet.
TEST(SheetText, HeaderPrintsTheCentsItDraws)
{
    struct Choices
    {
        const char* from;
        const char* to;
        const char* step;
    };
    struct Case
    {
        Choices typed;
        const char* range;
        const char* step;
        Choices retyped;
    };
    for (const Case& c : {
             Case{{"0,005", "0,015", "0,01"},
                  "0,01–0,02 €",
                  "a passi di 0,01 €",
                  {"0,01", "0,02", "0,01"}},
             Case{{"10000", "80000", "500"},
                  "10.000–80.000 €",
                  "a passi di 500 €",
                  {"10000", "80000", "500"}},
             Case{{"27999,995", "28000,5", "0,125"},
                  "28.000–28.000,50 €",
                  "a passi di 0,13 €",
                  {"28000", "28000,50", "0,13"}},
             Case{{"2,5E-3", "1E-2", "5E-3"},
                  "0–0,01 €",
                  "a passi di 0,01 €",
                  {"0", "0,01", "0,01"}},
         }) {
        SCOPED_TRACE(c.typed.from);
        const auto sheetOf = [](const Choices& typed) {
            tax::SheetDefinition s = definition(tax::Ticks::None);
            s.choices.count = 10;
            s.choices.fromCents = tax::parseCents(typed.from, tax::kItalian).value();
            s.choices.toCents = tax::parseCents(typed.to, tax::kItalian).value();
            s.choices.stepCents = tax::parseCents(typed.step, tax::kItalian).value();
            return s;
        };
        const tax::SheetDefinition s = sheetOf(c.typed);
        const tax::SheetText sheet = tax::sheetText(s, tax::kItalian);
        EXPECT_EQ(sheet.header.at(0), std::string("Scheda n. 48213 · IRPEF 2024 · ") + c.range);
        EXPECT_NE(sheet.header.at(1).find(c.step), std::string::npos) << sheet.header.at(1);
        for (const tax::Exercise& e : tax::drawExercises(s.number, s.choices)) {
            EXPECT_GE(tax::centsOf(e.income), s.choices.fromCents);
            EXPECT_LE(tax::centsOf(e.income), s.choices.toCents);
        }
        const tax::SheetDefinition again = sheetOf(c.retyped);
        EXPECT_EQ(tax::sheetText(again, tax::kItalian).header, sheet.header);
        EXPECT_EQ(tax::sheetText(again, tax::kItalian).blocks, sheet.blocks);
    }
}

TEST(SheetText, KeyWorksEachExerciseWithTheStepTexts)
{
    tax::SheetDefinition s = definition();
    s.choices.fromCents = 0;
    s.choices.toCents = 900000;
    s.choices.stepCents = 10000;
    const tax::SheetText key = tax::keyText(s, tax::kItalian);
    const auto exercises = tax::drawExercises(s.number, s.choices);
    ASSERT_EQ(key.blocks.size(), exercises.size());
    bool incapienza = false;
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const auto& block = key.blocks[i];
        const double netta =
            answerTo(tax::answers(s, exercises[i], tax::kItalian), "Imposta netta");
        EXPECT_NE(std::find(block.begin(), block.end(),
                            "= Imposta netta: " + tax::moneyText(netta, tax::kItalian) + " €"),
                  block.end());
        EXPECT_EQ(std::count_if(block.begin(), block.end(),
                                [](const std::string& l) { return l.starts_with("Reddito: "); }),
                  1); // the data's, not the steps' again
        incapienza |= std::any_of(block.begin(), block.end(), [](const std::string& l) {
            return l.starts_with("Detrazioni non utilizzate (incapienza): ");
        });
    }
    EXPECT_TRUE(incapienza) << "low incomes with detractions leave some unused";
}

TEST(SheetText, OnlyTheQuestionsAsked)
{
    tax::SheetDefinition s = definition(tax::Ticks::None);
    s.asked.fill(false);
    s.asked[static_cast<std::size_t>(tax::Question::Netta)] = true;
    s.asked[static_cast<std::size_t>(tax::Question::Marginale)] = true;
    const auto a = tax::answers(s, tax::drawExercises(1, s.choices)[0], tax::kItalian);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].question, "Imposta netta");
    EXPECT_FALSE(a[0].rate);
    EXPECT_EQ(a[1].question, "Aliquota marginale");
    EXPECT_TRUE(a[1].rate);
    EXPECT_EQ(tax::sheetText(s, tax::kItalian).blocks[0].back(),
              "Aliquota marginale: ______________ %");
}

TEST(Answers, WrittenAsThePupilWritesThem)
{
    struct Case
    {
        const char* text;
        tax::Locale locale;
        std::optional<double> value;
    };
    for (const Case& k : {
             Case{"7140", tax::kItalian, 7140.0},
             Case{"7.140", tax::kItalian, 7140.0},
             Case{"7.140,00 €", tax::kItalian, 7140.0},
             Case{"€ 7.140,5", tax::kItalian, 7140.5},
             Case{"  1.234.567,89  ", tax::kItalian, 1234567.89},
             Case{"23,80 %", tax::kItalian, 23.8},
             Case{"-1.000", tax::kItalian, -1000.0},
             Case{"7,140.00", tax::kPointDecimal, 7140.0},
             Case{"7.14", tax::kItalian, std::nullopt}, // not a group of three
             Case{"71.40", tax::kItalian, std::nullopt},
             Case{"1.2345", tax::kItalian, std::nullopt},
             Case{"1234.567", tax::kItalian, std::nullopt}, // first group too long
             Case{".140", tax::kItalian, std::nullopt},
             Case{"7140,00 euro", tax::kItalian, std::nullopt},
             Case{"", tax::kItalian, std::nullopt},
             Case{"€", tax::kItalian, std::nullopt},
             Case{"abc", tax::kItalian, std::nullopt},
         }) {
        EXPECT_EQ(tax::parseAnswer(k.text, k.locale), k.value) << k.text;
    }
}

TEST(Answers, RightToTheCent)
{
    const tax::Answer tax{"Imposta netta", 7140.0, false};
    EXPECT_TRUE(tax::answerIsRight(tax, 7140.0));
    EXPECT_TRUE(tax::answerIsRight(tax, 7140.004));
    EXPECT_FALSE(tax::answerIsRight(tax, 7140.01));
    EXPECT_FALSE(tax::answerIsRight(tax, 714.0));
    const tax::Answer rate{"Aliquota media", 23.8, true};
    EXPECT_TRUE(tax::answerIsRight(rate, 23.80));
    EXPECT_FALSE(tax::answerIsRight(rate, 23.81));
}

} // namespace
