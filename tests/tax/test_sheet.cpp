#include "tax/cents.h"
#include "tax/notices.h"
#include "tax/sheet.h"
#include "tests/support/recording.h"
#include "tests/support/slicearithmetic.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>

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
    s.asked.assign(s.asked.size(), true);
    return s;
}

// Only the questions of these ids asked, found in the table as the page finds its check boxes.
void askOnly(tax::SheetDefinition& s, const std::vector<std::string_view>& ids)
{
    const auto questions = tax::irpefQuestions();
    s.asked.assign(questions.size(), false);
    for (std::string_view id : ids) {
        const auto it = std::find_if(questions.begin(), questions.end(),
                                     [id](const tax::QuestionType& q) { return q.id == id; });
        ASSERT_NE(it, questions.end()) << id;
        s.asked[std::size_t(it - questions.begin())] = true;
    }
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
    askOnly(s, {"Netta", "Marginale"});
    const auto a = tax::answers(s, tax::drawExercises(1, s.choices)[0], tax::kItalian);
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].question, "Imposta netta");
    EXPECT_FALSE(a[0].rate);
    EXPECT_EQ(a[1].question, "Aliquota marginale");
    EXPECT_TRUE(a[1].rate);
    const std::vector<std::string> block = tax::sheetText(s, tax::kItalian).blocks[0];
    ASSERT_GE(block.size(), 2u);
    EXPECT_EQ(block[block.size() - 2], "Aliquota marginale:");
    EXPECT_EQ(block.back(), "Risposta: ______________________________ %");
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

// Every row of the question table asked alone: the sheet, the key's answers and "Prova" ask it
// under its own label, in its unit, once or once a bracket; the ids name distinct check boxes.
TEST(QuestionTable, EachRowAskedAloneIsAskedAsItSays)
{
    std::set<std::string_view> ids;
    const auto questions = tax::irpefQuestions();
    const std::vector<bool> defaults = tax::askedByDefault(questions);
    ASSERT_EQ(defaults.size(), questions.size());
    for (std::size_t q = 0; q < questions.size(); ++q) {
        const tax::QuestionType& type = questions[q];
        SCOPED_TRACE(std::string(type.id));
        EXPECT_TRUE(ids.insert(type.id).second) << "an id twice";
        EXPECT_TRUE(std::all_of(type.id.begin(), type.id.end(), [](char c) {
            return std::isalpha(static_cast<unsigned char>(c));
        }));
        EXPECT_FALSE(type.caption.empty());
        EXPECT_EQ(defaults[q], type.byDefault);
        tax::SheetDefinition s = definition();
        askOnly(s, {type.id});
        const tax::Exercise e = tax::drawExercises(s.number, s.choices)[0];
        const auto a = tax::answers(s, e, tax::kItalian);
        ASSERT_EQ(a.size(), type.eachBracket ? s.table.limits.size() : 1u);
        for (const tax::Answer& answer : a) {
            EXPECT_TRUE(answer.question.starts_with(type.label)) << answer.question;
            EXPECT_EQ(answer.rate, type.rate);
        }
        const std::vector<std::string> block = tax::sheetText(s, tax::kItalian).blocks[0];
        const std::size_t first = tax::exerciseLines(1, e, tax::kItalian).size();
        EXPECT_EQ(block[first], a[0].question + ":");
        EXPECT_TRUE(block[first + 1].ends_with(type.rate ? " %" : " €")) << block[first + 1];
    }
    // A new page asks the money questions and leaves the rates to the teacher.
    EXPECT_EQ(defaults, (std::vector<bool>{true, true, true, true, true, false, false}));
}

TEST(SheetText, HandedOutWithInstructionsScoreBoxAndRoomToWrite)
{
    const tax::SheetDefinition s = definition();
    const tax::SheetText sheet = tax::sheetText(s, tax::kItalian);
    const auto exercises = tax::drawExercises(s.number, s.choices);
    std::size_t points = 0;
    for (const tax::Exercise& e : exercises)
        points += tax::answers(s, e, tax::kItalian).size();
    EXPECT_EQ(points, 20u * (3 + 6)); // the three slices and six more questions
    const std::vector<std::string> expected{
        "Scheda n. 48213 · IRPEF 2024 · 10.000–80.000 €",
        "20 esercizi, redditi a passi di 500 €, con deduzioni e detrazioni",
        "Data: 21/12/2026",
        "Nome e cognome: ________________________________    Classe: ________",
        "Punteggio: ____ / 180",
        "Istruzioni: scrivere ogni risposta sotto la sua domanda, in euro con i centesimi "
        "(1.234,56) o in % con due decimali (23,50); un punto per ogni risposta giusta."};
    EXPECT_EQ(sheet.header, expected);
    // Under each question the line to write on.
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const auto& block = sheet.blocks[i];
        const auto a = tax::answers(s, exercises[i], tax::kItalian);
        const std::size_t data = tax::exerciseLines(int(i) + 1, exercises[i], tax::kItalian).size();
        ASSERT_EQ(block.size(), data + 2 * a.size());
        for (std::size_t k = 0; k < a.size(); ++k) {
            EXPECT_EQ(block[data + 2 * k], a[k].question + ":");
            EXPECT_EQ(block[data + 2 * k + 1], "Risposta: ______________________________" +
                                                   std::string(a[k].rate ? " %" : " €"));
        }
    }
    // The key is the teacher's: no score box, no instructions.
    const tax::SheetText key = tax::keyText(s, tax::kItalian);
    EXPECT_EQ(key.header, std::vector<std::string>(expected.begin(), expected.begin() + 3));
}

// Items of 0 € are not listed, on the sheet nor in the key: an exercise whose ticked items are
// all of 0 € has none.
TEST(SheetText, ItemsOfNoAmountAreNotListed)
{
    struct Amount
    {
        const char* text;
        const char* shown; // nullptr: 0 €, not listed
    };
    struct Case
    {
        std::array<Amount, 7> detrazioni;
        std::array<Amount, 2> deduzioni;
    };
    const std::array<const char*, 7> detrazioni{
        "Lavoro Dipendente", "Carichi familiari", "Spese Mediche",   "Varie",
        "Lavoro Autonomo",   "Crediti Imposta",   "Altre Detrazioni"};
    const std::array<const char*, 2> deduzioni{"Contributi previdenziali", "Altre Deduzioni"};
    for (const Case& k : {
             Case{{{{"1000", "1.000,00 €"},
                    {"500", "500,00 €"},
                    {"300", "300,00 €"},
                    {"0", nullptr},
                    {"0", nullptr},
                    {"1000", "1.000,00 €"},
                    {"0", nullptr}}},
                  {{{"1000", "1.000,00 €"}, {"0,00", nullptr}}}},
             Case{{{{"0", nullptr},
                    {"0", nullptr},
                    {"0", nullptr},
                    {"0", nullptr},
                    {"0", nullptr},
                    {"0", nullptr},
                    {"0,004", nullptr}}},
                  {{{"", nullptr}, {"abc", nullptr}}}},
         }) {
        tax::SheetDefinition s = definition();
        for (std::size_t i = 0; i < 7; ++i)
            s.choices.detrazioni[i].text = k.detrazioni[i].text;
        for (std::size_t i = 0; i < 2; ++i)
            s.choices.deduzioni[i].text = k.deduzioni[i].text;
        const auto exercises = tax::drawExercises(s.number, s.choices);
        const tax::SheetText sheet = tax::sheetText(s, tax::kItalian);
        const tax::SheetText key = tax::keyText(s, tax::kItalian);
        bool zeroTicked = false;
        for (std::size_t i = 0; i < exercises.size(); ++i) {
            const auto listed = [&zeroTicked](std::string line, const auto& items,
                                              const auto& amounts, const auto& names) {
                const std::size_t start = line.size();
                for (std::size_t n = 0; n < items.size(); ++n) {
                    if (!items[n].ticked)
                        continue;
                    zeroTicked |= amounts[n].shown == nullptr;
                    if (amounts[n].shown)
                        line += (line.size() > start ? ", " : "") + std::string(names[n]) + " " +
                                amounts[n].shown;
                }
                return line.size() > start ? line : line + "nessuna";
            };
            const std::vector<std::string> data =
                tax::exerciseLines(int(i) + 1, exercises[i], tax::kItalian);
            ASSERT_EQ(data.size(), 4u);
            EXPECT_EQ(data[2],
                      listed("Deduzioni: ", exercises[i].deduzioni, k.deduzioni, deduzioni));
            EXPECT_EQ(data[3],
                      listed("Detrazioni: ", exercises[i].detrazioni, k.detrazioni, detrazioni));
            EXPECT_EQ(
                std::vector<std::string>(sheet.blocks[i].begin(), sheet.blocks[i].begin() + 4),
                data);
            EXPECT_EQ(std::vector<std::string>(key.blocks[i].begin(), key.blocks[i].begin() + 4),
                      data);
        }
        EXPECT_TRUE(zeroTicked) << "some exercise ticks an item of 0 €";
    }
}

// "Versioni": consecutive numbers from the one shown, past the last number from the first again;
// each version's sheet headed by its own number, each different.
TEST(SheetVersions, ConsecutiveNumbersEachSheetItsOwn)
{
    struct Case
    {
        std::uint32_t first;
        int versions;
        std::vector<std::uint32_t> numbers;
    };
    for (const Case& k : {
             Case{1, 1, {1}},
             Case{48213, 3, {48213, 48214, 48215}},
             Case{99998, 4, {99998, 99999, 1, 2}},
         })
        EXPECT_EQ(tax::versionNumbers(k.first, k.versions), k.numbers) << k.first;
    const std::vector<std::uint32_t> forty = tax::versionNumbers(99990, tax::kMaxVersions);
    ASSERT_EQ(forty.size(), std::size_t(tax::kMaxVersions));
    EXPECT_EQ(std::set<std::uint32_t>(forty.begin(), forty.end()).size(), forty.size());

    std::set<std::vector<std::vector<std::string>>> different;
    tax::SheetDefinition s = definition();
    for (const std::uint32_t number : tax::versionNumbers(99999, 3)) {
        s.number = number;
        const tax::SheetText sheet = tax::sheetText(s, tax::kItalian);
        EXPECT_TRUE(sheet.header[0].starts_with("Scheda n. " + std::to_string(number) + " · "))
            << sheet.header[0];
        EXPECT_TRUE(tax::keyText(s, tax::kItalian)
                        .header[0]
                        .starts_with("Scheda n. " + std::to_string(number) + " · "));
        different.insert(sheet.blocks);
    }
    EXPECT_EQ(different.size(), 3u);
}

// A pupil's answer marked: a "%" in euros or a "€" in a rate is a slip of the unit, told as such
// and never read as a figure; a right answer after the solution was shown says it no longer
// counts.
TEST(Answers, MarkedWithTheUnitAsked)
{
    const tax::Answer euros{"Imposta netta", 7140.0, false};
    const tax::Answer rate{"Aliquota media", 23.8, true};
    struct Case
    {
        const tax::Answer* answer;
        const char* written;
        tax::Mark mark;
    };
    for (const Case& k : {
             Case{&euros, "7.140,00 €", tax::Mark::Right},
             Case{&euros, "7140", tax::Mark::Right},
             Case{&euros, "7.141", tax::Mark::Wrong},
             Case{&euros, "7140 %", tax::Mark::PercentForEuros},
             Case{&euros, "%7140", tax::Mark::PercentForEuros},
             Case{&euros, "23,80%", tax::Mark::PercentForEuros},
             Case{&euros, "%", tax::Mark::PercentForEuros},
             Case{&euros, "7.14", tax::Mark::NotANumber},
             Case{&euros, "", tax::Mark::Empty},
             Case{&euros, "   ", tax::Mark::Empty},
             Case{&rate, "23,80 %", tax::Mark::Right},
             Case{&rate, "23,8", tax::Mark::Right},
             Case{&rate, "23,81 %", tax::Mark::Wrong},
             Case{&rate, "23,80 €", tax::Mark::EurosForRate},
             Case{&rate, "0,238", tax::Mark::Wrong},
             Case{&rate, "ventitré", tax::Mark::NotANumber},
         }) {
        EXPECT_EQ(tax::markAnswer(*k.answer, k.written, tax::kItalian), k.mark) << k.written;
    }
    struct Text
    {
        tax::Mark mark;
        bool shown;
        const char* text;
    };
    for (const Text& k : {
             Text{tax::Mark::Right, false, "Giusto"},
             Text{tax::Mark::Right, true, "Giusto, ma dopo la soluzione: non conta"},
             Text{tax::Mark::Wrong, true, "Sbagliato"},
             Text{tax::Mark::Empty, false, "Nessuna risposta"},
             Text{tax::Mark::NotANumber, false, "Non è un numero scritto bene"},
             Text{tax::Mark::PercentForEuros, false,
                  "Scritto con %: qui va un importo in euro, senza %"},
             Text{tax::Mark::EurosForRate, false,
                  "Scritto con €: qui va un'aliquota in %, senza €"},
         }) {
        EXPECT_EQ(tax::markText(k.mark, k.shown), k.text);
    }
}

// The one wording of a box that holds no number, its typed text shown whole.
TEST(Notices, NotANumberInOneWording)
{
    struct Case
    {
        const char* what;
        std::string typed;
        const char* notice;
    };
    for (const Case& k : {
             Case{"Il reddito", "30.000",
                  "Il reddito \"30.000\" non è un numero: scrivere solo cifre, senza punti delle "
                  "migliaia."},
             Case{"Il passo", "",
                  "Il passo \"\" non è un numero: scrivere solo cifre, senza punti "
                  "delle migliaia."},
             Case{"Il reddito massimo", "5000\u200F",
                  "Il reddito massimo \"5000<U+200F>\" non è un numero: scrivere solo cifre, senza "
                  "punti delle migliaia."},
         }) {
        EXPECT_EQ(tax::notANumber(k.what, k.typed), k.notice);
    }
}

// FNV-1a over every line of a document, title and header included: one figure that changes with
// any letter of the sheet.
std::uint64_t fingerprint(const tax::SheetText& text)
{
    std::uint64_t h = 0xcbf29ce484222325ULL;
    const auto add = [&h](std::string_view line) {
        for (const char c : line)
            h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ULL;
        h = (h ^ '\n') * 0x100000001b3ULL;
    };
    add(text.title);
    for (const std::string& line : text.header)
        add(line);
    for (const auto& block : text.blocks)
        for (const std::string& line : block)
            add(line);
    return h;
}

// Income tax sheets are the sheets they always were for the same number and choices, every letter
// of the sheet and of the key (DrawExercises pins the draws themselves).
TEST(SheetText, IncomeTaxSheetsStayAsTheyWere)
{
    struct Case
    {
        std::uint32_t number;
        tax::Ticks ticks;
        std::int64_t from, to, step;
        int count;
        std::vector<std::string_view> asked; // empty: every question
        bool fourBrackets;
        std::uint64_t sheet, key;
    };
    const tax::BracketTable four{{15000, 28000, 50000, 1e7}, {0.23, 0.25, 0.35, 0.43}};
    for (const Case& k : {
             Case{48213,
                  tax::Ticks::Both,
                  1000000,
                  8000000,
                  50000,
                  20,
                  {},
                  false,
                  0x52ce91cec6ba3802ULL,
                  0x807f382d2abb3634ULL},
             Case{1,
                  tax::Ticks::None,
                  1000000,
                  8000000,
                  50000,
                  10,
                  {},
                  false,
                  0x7321bd815679dc9cULL,
                  0x53db6ec21f0dc0efULL},
             Case{99999,
                  tax::Ticks::Detractions,
                  0,
                  20000000,
                  1,
                  5,
                  {"Netta", "Media"},
                  true,
                  0x68506d420ede7a6bULL,
                  0x7f37c58e3cb19a68ULL},
             // Fewer incomes in the range than exercises: drawn again.
             Case{31337,
                  tax::Ticks::Deductions,
                  2800000,
                  2800300,
                  100,
                  6,
                  {"Scaglioni", "Marginale"},
                  true,
                  0x3efd1161f72d2d65ULL,
                  0xed318d9f9bbe76a9ULL},
         }) {
        SCOPED_TRACE(k.number);
        tax::SheetDefinition s = definition(k.ticks);
        s.number = k.number;
        s.choices.fromCents = k.from;
        s.choices.toCents = k.to;
        s.choices.stepCents = k.step;
        s.choices.count = k.count;
        if (!k.asked.empty())
            askOnly(s, k.asked);
        if (k.fourBrackets) {
            s.table = four;
            s.tableName = "Quattro scaglioni";
        }
        EXPECT_EQ(fingerprint(tax::sheetText(s, tax::kItalian)), k.sheet);
        EXPECT_EQ(fingerprint(tax::keyText(s, tax::kItalian)), k.key);
    }
}

} // namespace
