#pragma once

// The questions an exercise sheet may ask of every exercise, one row each: what the teacher
// ticks, what the sheet and "Prova" ask, whether it is ticked on a new page, and the key's figure.
// A question is added by a row here alone: the page lays out a check box for every row, the
// sheet, the key and "Prova" ask every row ticked. Each kind of sheet has a list of its own.

#include "tax/exercises.h"
#include "tax/payslip.h"
#include "tax/steps.h"

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

namespace tax {

struct QuestionType
{
    std::string_view id;      // "Imponibile": the page's check box is "Check" + id, one id
                              // across the lists of every kind
    std::string_view caption; // the check box's caption, "Imposta di ogni scaglione"
    std::string_view label;   // the question on the sheet; for one asked of each bracket, its
                              // start: "Imposta dello scaglione" (then "1 (da 0 a 28.000, 23 %)")
    bool byDefault = false;   // ticked on a new page
    bool rate = false;        // a rate, answered in % to two decimals; else euros to the cent
    bool eachBracket = false; // asked once for every bracket of the table
    // The key's figure: euros, or a rate as a fraction; `bracket` counts from 0 where eachBracket.
    // An income tax question reads it from the steps, a pay slip question from the slip.
    double (*figure)(const Steps& steps, std::size_t bracket) = nullptr;
    double (*slipFigure)(const Payslip& slip) = nullptr;
};

// The questions of a sheet on the income tax, in the order the sheet asks them.
std::span<const QuestionType> irpefQuestions();
// The questions of a sheet of pay slips, in the order of the slip's lines.
std::span<const QuestionType> payslipQuestions();
// The list of a kind of sheet.
std::span<const QuestionType> questionsOf(SheetKind kind);

// Which of `questions` a new page ticks, in their order.
std::vector<bool> askedByDefault(std::span<const QuestionType> questions);

} // namespace tax
