#include "tax/sheet.h"
#include "tests/support/recording.h"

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

TEST(SheetKeys, EveryFigureIsTheRunsForTenThousandExercises)
{
    for (const auto& [from, to, step] :
         {std::tuple{0.0, 200000.0, 0.01}, std::tuple{10000.0, 80000.0, 500.0},
          std::tuple{27000.0, 51000.0, 0.5}}) {
        tax::SheetDefinition s = definition();
        s.choices.from = from;
        s.choices.to = to;
        s.choices.step = step;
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
                for (std::size_t i = 0; i < 3; ++i)
                    EXPECT_EQ(a[1 + i].expected, state.Tasse[i]) << a[1 + i].question;
                const double lorda = state.Tasse[0] + state.Tasse[1] + state.Tasse[2];
                EXPECT_EQ(answerTo(a, "Imposta lorda"), lorda);
                EXPECT_EQ(answerTo(a, "Detrazioni"), state.DetrazioniTotali);
                EXPECT_EQ(answerTo(a, "Reddito imponibile"),
                          std::max(state.RedditoTotale - state.DeduzioniTotali, 0.0));
                // The calculator shows the plain difference; the key never goes below 0.
                const double netta = std::max(lorda - state.DetrazioniTotali, 0.0);
                EXPECT_EQ(answerTo(a, "Imposta netta"), netta);
                EXPECT_EQ(screen.label(tax::Label::LabelRisultatoTasse),
                          "Imposte Totali: €" +
                              tax::moneyText(lorda - state.DetrazioniTotali, tax::kItalian));
            }
        }
    }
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

TEST(SheetText, KeyWorksEachExerciseWithTheStepTexts)
{
    tax::SheetDefinition s = definition();
    s.choices.from = 0;
    s.choices.to = 9000;
    s.choices.step = 100;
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
