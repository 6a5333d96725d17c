#pragma once

// The texts of an exercise sheet and of its key, and the figures a pupil's answers are checked
// against. The key works every exercise with the step-by-step texts, so each figure is the one
// PASSO PASSO gives, every slice's tax to the cent.

#include "tax/brackets.h"
#include "tax/exercises.h"
#include "tax/steps.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tax {

// What the sheet asks of every exercise, in this order.
enum class Question
{
    Imponibile,
    Scaglioni, // the tax of each slice
    Lorda,
    Detrazioni,
    Netta,
    Media, // net tax over income
    Marginale,
};
inline constexpr int kQuestionCount = 7;

struct SheetDefinition
{
    std::uint32_t number = kFirstSheet;
    ExerciseChoices choices;
    std::string tableName; // "IRPEF 2024"
    BracketTable table;
    // The table is the calculator page's: the key gives that page's whole-euro gross tax where
    // it differs.
    CalculatorTable calculator = CalculatorTable::No;
    std::array<bool, kQuestionCount> asked{true, true, true, true, true, false, false};
    std::string date; // as the page writes it, "21/12/2026"
};

// A document of blocks: a title, lines under it, then one block per exercise, kept together.
struct SheetText
{
    std::string title;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> blocks;
};

// "Scheda n. 48213 · IRPEF 2024 · 10.000–80.000 €": enough to make the same sheet again, with the
// step and the items on the line below.
std::vector<std::string> sheetIdentity(const SheetDefinition& definition, const Locale& locale);

// The exercises' data with blank answers, and the key with each exercise worked step by step.
// Throw as drawExercises and computeSteps do.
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

// A pupil's answer as written under the regional settings: thousands separators allowed where
// they group by three, a "€" or "%" and spaces around it. Empty when it is no number.
std::optional<double> parseAnswer(std::string_view text, const Locale& locale);
// Right when it equals the key's figure to the cent, half away from zero (to the hundredth of a
// point for a rate).
bool answerIsRight(const Answer& answer, double given);

} // namespace tax
