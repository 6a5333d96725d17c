#pragma once

// The texts of an exercise sheet and of its key, and the figures a pupil's answers are checked
// against. The key works every exercise with the step-by-step texts, so each figure is the one
// PASSO PASSO gives, every slice's tax to the cent; a sheet of pay slips with the slip's own
// lines, each figure the one BUSTA PAGA gives.

#include "tax/brackets.h"
#include "tax/exercises.h"
#include "tax/payslip_rules.h"
#include "tax/questions.h"
#include "tax/steps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tax {

struct SheetDefinition
{
    std::uint32_t number = kFirstSheet;
    ExerciseChoices choices; // choices.kind: income tax or pay slips
    // An income tax sheet's table.
    std::string tableName; // "IRPEF 2024"
    BracketTable table;
    // The table is the calculator page's: the key gives that page's whole-euro gross tax where
    // it differs.
    CalculatorTable calculator = CalculatorTable::No;
    // A pay slip sheet's year, whose rules every exercise follows.
    PayslipRules payslip;
    // In the order of questionsOf(choices.kind).
    std::vector<bool> asked = askedByDefault(irpefQuestions());
    std::string date; // as the page writes it, "21/12/2026"
};

// A document of blocks: a title, lines under it, then one block per exercise, kept together.
struct SheetText
{
    std::string title;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> blocks;
};

// "Versioni": that many sheets for a class, numbered on from the first, after kLastSheet from
// kFirstSheet again; each pupil gets a sheet of their own.
inline constexpr int kMaxVersions = 40;
std::vector<std::uint32_t> versionNumbers(std::uint32_t first, int versions);

// "Scheda n. 48213 · IRPEF 2024 · 10.000–80.000 €": enough to make the same sheet again, with the
// step and the items on the line below; "Scheda n. 48213 · Busta paga 2025 · RAL
// 10.000–80.000 €", the step and the terms drawn below.
std::vector<std::string> sheetIdentity(const SheetDefinition& definition, const Locale& locale);

// "13 o 14 mensilità, da 1 a 365 giorni": what a pay slip sheet's exercises draw, as the page's
// drop-down and the sheet's identity say it.
std::string payTermsText(PayTerms terms);

// An exercise's data as the sheet and the key give it, n counting from 1: "Esercizio 3", the
// income, the deductions and the detractions ticked, those of 0 € left out; a pay slip's RAL,
// its mensilità and days of work.
std::vector<std::string> exerciseLines(int n, const Exercise& exercise, const Locale& locale);

// The sheet a teacher hands out: a line of instructions, the score box ("Punteggio: ____ / 45",
// a point a question), each exercise's data with room to write under each question; and the key,
// each exercise worked step by step. Throw as drawExercises, computeSteps and computePayslip do.
SheetText sheetText(const SheetDefinition& definition, const Locale& locale);
SheetText keyText(const SheetDefinition& definition, const Locale& locale);

// One question of one exercise with the key's figure: euros to the cent, or a rate as a
// percentage to two decimals.
struct Answer
{
    std::string question;
    double expected = 0.0; // euros, or percent for a rate
    bool rate = false;
};
std::vector<Answer> answers(const SheetDefinition& definition, const Exercise& exercise,
                            const Locale& locale);

// A pay slip exercise worked by its sheet's year.
Payslip payslipOf(const SheetDefinition& definition, const Exercise& exercise);

// A pupil's answer as written under the regional settings: thousands separators allowed where
// they group by three, a "€" or "%" and spaces around it. Empty when it is no number.
std::optional<double> parseAnswer(std::string_view text, const Locale& locale);
// Right when it equals the key's figure to the cent, half away from zero (to the hundredth of a
// point for a rate).
bool answerIsRight(const Answer& answer, double given);

// What a pupil's answer to one question is found to be. A "%" in an answer in euros, or a "€"
// in a rate, is a slip of the unit, not a figure to check.
enum class Mark
{
    Right,
    Wrong,
    Empty,
    NotANumber,
    PercentForEuros,
    EurosForRate,
};
Mark markAnswer(const Answer& answer, std::string_view written, const Locale& locale);
// The mark as "Prova" writes it beside the answer. Once the exercise's solution was shown a
// right answer no longer counts, and its mark says so.
std::string markText(Mark mark, bool solutionShown);

} // namespace tax
