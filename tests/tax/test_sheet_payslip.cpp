// Sheets of pay slips with the shipped rules of each year: the exercises a function of the
// sheet's number and choices, each question's key the figure of the pay slip computed apart,
// written in the key with the slip's own line, and a pupil's answer marked against it to the cent.

#include "tax/payslip_text.h"
#include "tax/sheet.h"
#include "tests/tax/payslip_rules_fixture.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kYears[] = {2024, 2025, 2026};

tax::SheetDefinition slipSheet(int anno, tax::PayTerms pay = tax::PayTerms::Fixed)
{
    tax::SheetDefinition s;
    s.number = 48213;
    s.date = "21/12/2026";
    s.choices.kind = tax::SheetKind::Payslip;
    s.choices.count = 20;
    s.choices.fromCents = 800000;
    s.choices.toCents = 25000000;
    s.choices.stepCents = 1;
    s.choices.pay = pay;
    s.payslip = shippedRules(anno);
    s.asked = tax::askedByDefault(tax::payslipQuestions());
    return s;
}

std::string money(tax::Cents cents)
{
    return tax::euroText(double(cents) / 100.0, tax::kItalian);
}

// Each question's figure as the slip computed apart gives it, by the question's label.
struct Expected
{
    const char* label;
    tax::Cents tax::Payslip::*figure;
};
constexpr Expected kExpected[] = {
    {"Contributi INPS", &tax::Payslip::contributi},
    {"Reddito imponibile", &tax::Payslip::imponibile},
    {"Detrazione per lavoro dipendente", &tax::Payslip::detrazione},
    {"Imposta netta", &tax::Payslip::netta},
    {"Netto annuo", &tax::Payslip::netto},
};

// Every exercise of many sheets, each year and each choice of terms: the key's answers are the
// slip's figures to the cent, the key writes them on the slip's own lines, and the pupil who
// writes them is right, a cent off wrong.
TEST(PayslipSheet, KeysAndMarksAreThePayslipsFigures)
{
    for (const int anno : kYears) {
        for (const tax::PayTerms pay : {tax::PayTerms::Fixed, tax::PayTerms::Mensilita,
                                        tax::PayTerms::Giorni, tax::PayTerms::Both}) {
            tax::SheetDefinition s = slipSheet(anno, pay);
            for (const std::uint32_t number : {1u, 777u, 48213u, 99999u}) {
                s.number = number;
                const auto exercises = tax::drawExercises(number, s.choices);
                const tax::SheetText key = tax::keyText(s, tax::kItalian);
                ASSERT_EQ(key.blocks.size(), exercises.size());
                for (std::size_t i = 0; i < exercises.size(); ++i) {
                    const tax::Exercise& e = exercises[i];
                    SCOPED_TRACE(std::to_string(anno) + " RAL " +
                                 tax::euroText(e.income, tax::kItalian) + ", " +
                                 std::to_string(e.mensilita) + " mensilità, " +
                                 std::to_string(e.giorni) + " giorni");
                    tax::PayslipInput input;
                    input.ral = cents(e.income);
                    input.mensilita = e.mensilita;
                    input.giorni = e.giorni;
                    const tax::Payslip slip = tax::computePayslip(shippedRules(anno), input);
                    const auto a = tax::answers(s, e, tax::kItalian);
                    ASSERT_EQ(a.size(), std::size(kExpected));
                    const auto& block = key.blocks[i];
                    for (std::size_t q = 0; q < a.size(); ++q) {
                        const tax::Cents figure = slip.*kExpected[q].figure;
                        EXPECT_EQ(a[q].question, kExpected[q].label);
                        EXPECT_FALSE(a[q].rate);
                        EXPECT_EQ(cents(a[q].expected), figure) << a[q].question;
                        const std::string line = a[q].question + ": " + money(figure) + " · ";
                        EXPECT_NE(
                            std::find_if(block.begin(), block.end(),
                                         [&](const std::string& l) { return l.starts_with(line); }),
                            block.end())
                            << line;
                        const std::string written =
                            tax::moneyText(double(figure) / 100.0, tax::kItalian);
                        EXPECT_EQ(tax::markAnswer(a[q], written, tax::kItalian), tax::Mark::Right)
                            << written;
                        const std::string cent =
                            tax::moneyText(double(figure + 1) / 100.0, tax::kItalian);
                        EXPECT_EQ(tax::markAnswer(a[q], cent, tax::kItalian), tax::Mark::Wrong)
                            << cent;
                    }
                }
            }
        }
    }
}

// The key is the slip's lines after the RAL, each with its value and source, its working
// indented under it; the data above is the sheet's own.
TEST(PayslipSheet, KeyIsTheSlipsLines)
{
    const tax::SheetDefinition s = slipSheet(2025, tax::PayTerms::Both);
    const auto exercises = tax::drawExercises(s.number, s.choices);
    const tax::SheetText key = tax::keyText(s, tax::kItalian);
    EXPECT_EQ(key.title, "Soluzioni");
    for (std::size_t i = 0; i < exercises.size(); ++i) {
        const tax::Exercise& e = exercises[i];
        const std::vector<std::string> data = tax::exerciseLines(int(i) + 1, e, tax::kItalian);
        std::vector<std::string> expected = data;
        const auto lines = tax::payslipLines(tax::payslipOf(s, e), s.payslip, tax::kItalian);
        ASSERT_EQ(lines.front().label, "RAL");
        for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
            expected.push_back(line->label + ": " + line->value + " · " + line->source);
            for (const std::string& detail : line->details)
                expected.push_back("    " + detail);
        }
        EXPECT_EQ(key.blocks[i], expected);
    }
}

TEST(PayslipSheet, DataAndIdentityMakeTheSheetAgain)
{
    struct Case
    {
        tax::PayTerms pay;
        const char* terms;
    };
    for (const Case& k : {
             Case{tax::PayTerms::Fixed, "13 mensilità, 365 giorni"},
             Case{tax::PayTerms::Mensilita, "13 o 14 mensilità, 365 giorni"},
             Case{tax::PayTerms::Giorni, "13 mensilità, da 1 a 365 giorni"},
             Case{tax::PayTerms::Both, "13 o 14 mensilità, da 1 a 365 giorni"},
         }) {
        SCOPED_TRACE(k.terms);
        tax::SheetDefinition s = slipSheet(2024, k.pay);
        s.choices.fromCents = 1000000;
        s.choices.toCents = 8000000;
        s.choices.stepCents = 50000;
        const tax::SheetText sheet = tax::sheetText(s, tax::kItalian);
        EXPECT_EQ(sheet.title, "Esercizi sulla busta paga");
        const std::vector<std::string> header{
            "Scheda n. 48213 · Busta paga 2024 · RAL 10.000–80.000 €",
            std::string("20 esercizi, RAL a passi di 500 €, ") + k.terms,
            "Data: 21/12/2026",
            "Nome e cognome: ________________________________    Classe: ________",
            "Punteggio: ____ / 100",
            "Istruzioni: scrivere ogni risposta sotto la sua domanda, in euro con i centesimi "
            "(1.234,56); un punto per ogni risposta giusta.",
            "Ogni esercizio è la busta paga di un lavoratore dipendente a tempo pieno con un solo "
            "reddito, senza familiari a carico né oneri deducibili, con le regole del 2024."};
        EXPECT_EQ(sheet.header, header);
        EXPECT_EQ(tax::keyText(s, tax::kItalian).header,
                  std::vector<std::string>(header.begin(), header.begin() + 3));

        const auto exercises = tax::drawExercises(s.number, s.choices);
        std::set<int> mensilita, giorni;
        for (std::size_t i = 0; i < exercises.size(); ++i) {
            const tax::Exercise& e = exercises[i];
            EXPECT_EQ(e.kind, tax::SheetKind::Payslip);
            mensilita.insert(e.mensilita);
            giorni.insert(e.giorni);
            EXPECT_TRUE(e.mensilita == 13 || e.mensilita == 14) << e.mensilita;
            EXPECT_GE(e.giorni, 1);
            EXPECT_LE(e.giorni, 365);
            const std::vector<std::string> data{"Esercizio " + std::to_string(i + 1),
                                                "RAL: " + tax::euroText(e.income, tax::kItalian),
                                                "Mensilità: " + std::to_string(e.mensilita),
                                                "Giorni di lavoro: " + std::to_string(e.giorni)};
            EXPECT_EQ(tax::exerciseLines(int(i) + 1, e, tax::kItalian), data);
            const auto& block = sheet.blocks[i];
            ASSERT_EQ(block.size(), data.size() + 2 * std::size(kExpected));
            EXPECT_EQ(std::vector<std::string>(block.begin(), block.begin() + 4), data);
            for (std::size_t q = 0; q < std::size(kExpected); ++q) {
                EXPECT_EQ(block[4 + 2 * q], std::string(kExpected[q].label) + ":");
                EXPECT_EQ(block[5 + 2 * q], "Risposta: ______________________________ €");
            }
        }
        const bool drawsMensilita =
            k.pay == tax::PayTerms::Mensilita || k.pay == tax::PayTerms::Both;
        const bool drawsGiorni = k.pay == tax::PayTerms::Giorni || k.pay == tax::PayTerms::Both;
        EXPECT_EQ(mensilita, (drawsMensilita ? std::set<int>{13, 14} : std::set<int>{13}));
        if (drawsGiorni)
            EXPECT_GT(giorni.size(), 10u);
        else
            EXPECT_EQ(giorni, std::set<int>{365});

        // The same number and choices, the same sheet and key; another number another.
        EXPECT_EQ(tax::sheetText(s, tax::kItalian).blocks, sheet.blocks);
        tax::SheetDefinition other = s;
        other.number = 48214;
        EXPECT_NE(tax::sheetText(other, tax::kItalian).blocks, sheet.blocks);
    }
}

// The RALs are the incomes an income tax sheet of the same number and range draws; the year
// changes the key, not the exercises.
TEST(PayslipSheet, TheYearChangesTheKeyNotTheExercises)
{
    tax::SheetDefinition irpef;
    irpef.number = 48213;
    irpef.choices.count = 20;
    const auto incomes = tax::drawExercises(irpef.number, irpef.choices);
    std::vector<std::vector<std::string>> sheets, keys;
    for (const int anno : kYears) {
        tax::SheetDefinition s = slipSheet(anno);
        s.choices.fromCents = irpef.choices.fromCents;
        s.choices.toCents = irpef.choices.toCents;
        s.choices.stepCents = irpef.choices.stepCents;
        const auto exercises = tax::drawExercises(s.number, s.choices);
        ASSERT_EQ(exercises.size(), incomes.size());
        for (std::size_t i = 0; i < incomes.size(); ++i)
            EXPECT_EQ(exercises[i].income, incomes[i].income);
        const tax::SheetText sheet = tax::sheetText(s, tax::kItalian);
        EXPECT_EQ(sheet.header[0], "Scheda n. 48213 · Busta paga " + std::to_string(anno) +
                                       " · RAL 10.000–80.000 €");
        sheets.push_back({sheet.blocks[0]});
        keys.push_back(tax::keyText(s, tax::kItalian).blocks[0]);
    }
    EXPECT_EQ(sheets[0], sheets[1]);
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_NE(keys[1], keys[2]);
}

// The ends of the range a slip takes: a RAL of 0 and of ten million euros make sheets; beyond,
// or the wrong way round, the choices say why in the RAL's words.
TEST(PayslipSheet, RangeOfTheRal)
{
    struct Case
    {
        std::int64_t from, to;
        const char* error; // empty: a sheet
    };
    for (const Case& k : {
             Case{0, 0, ""},
             Case{tax::kMaxPayslipCents, tax::kMaxPayslipCents, ""},
             Case{0, tax::kMaxPayslipCents + 1, "La RAL va da zero a dieci milioni di euro."},
             Case{-1, 100, "La RAL va da zero a dieci milioni di euro."},
             Case{200000, 100000, "La RAL minima non può superare la RAL massima."},
         }) {
        SCOPED_TRACE(k.to);
        tax::SheetDefinition s = slipSheet(2025, tax::PayTerms::Both);
        s.choices.fromCents = k.from;
        s.choices.toCents = k.to;
        EXPECT_EQ(tax::choicesError(s.choices), k.error);
        if (*k.error) {
            EXPECT_THROW(tax::sheetText(s, tax::kItalian), std::invalid_argument);
            continue;
        }
        const auto exercises = tax::drawExercises(s.number, s.choices);
        for (const tax::Exercise& e : exercises) {
            const auto a = tax::answers(s, e, tax::kItalian);
            EXPECT_EQ(cents(a.back().expected),
                      tax::computePayslip(
                          s.payslip, {.ral = k.from, .mensilita = e.mensilita, .giorni = e.giorni})
                          .netto);
        }
        EXPECT_EQ(tax::keyText(s, tax::kItalian).blocks.size(), exercises.size());
    }
    // The income tax keeps its own words.
    tax::ExerciseChoices irpef;
    irpef.fromCents = 200000;
    irpef.toCents = 100000;
    EXPECT_EQ(tax::choicesError(irpef), "Il reddito minimo non può superare il reddito massimo.");
    irpef.fromCents = 0;
    irpef.toCents = tax::kMaxPayslipCents + 1;
    EXPECT_EQ(tax::choicesError(irpef), "");
}

// Every row of the pay slip list asked alone is asked under its label, in euros, as the slip's
// line of that name; the page holds the check boxes of both lists, so no id is in both.
TEST(PayslipSheet, EachQuestionAskedAloneIsTheSlipsLine)
{
    const auto questions = tax::payslipQuestions();
    std::set<std::string_view> ids;
    for (const tax::QuestionType& q : tax::irpefQuestions())
        ids.insert(q.id);
    const tax::SheetDefinition whole = slipSheet(2024);
    const tax::Exercise e = tax::drawExercises(whole.number, whole.choices)[0];
    std::set<std::string> labels;
    for (const tax::PayslipLine& line :
         tax::payslipLines(tax::payslipOf(whole, e), whole.payslip, tax::kItalian))
        labels.insert(line.label);
    for (std::size_t q = 0; q < questions.size(); ++q) {
        SCOPED_TRACE(std::string(questions[q].id));
        EXPECT_TRUE(ids.insert(questions[q].id).second) << "an id twice";
        EXPECT_TRUE(labels.count(std::string(questions[q].label)));
        EXPECT_TRUE(questions[q].byDefault);
        tax::SheetDefinition s = whole;
        s.asked.assign(questions.size(), false);
        s.asked[q] = true;
        const auto a = tax::answers(s, e, tax::kItalian);
        ASSERT_EQ(a.size(), 1u);
        EXPECT_EQ(a[0].question, questions[q].label);
        EXPECT_FALSE(a[0].rate);
        const auto block = tax::sheetText(s, tax::kItalian).blocks[0];
        ASSERT_EQ(block.size(), 6u);
        EXPECT_EQ(block[4], a[0].question + ":");
        EXPECT_EQ(tax::sheetText(s, tax::kItalian).header[4], "Punteggio: ____ / 20");
    }
    EXPECT_EQ(tax::questionsOf(tax::SheetKind::Payslip).data(), questions.data());
    EXPECT_EQ(tax::questionsOf(tax::SheetKind::Irpef).data(), tax::irpefQuestions().data());
}

} // namespace
