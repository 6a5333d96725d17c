#pragma once

// One taxpayer's tax step by step, and two taxpayers side by side: the income less the
// deductions, the taxable income cut into the table's slices (tax/slices.h: every amount and
// every slice's tax to the cent, so each line is true arithmetic), the gross tax less the
// detractions, the rates. Unlike the calculator, the net tax never goes below 0: detractions
// beyond the gross tax are shown as left unused (incapienza), with the calculator's plain
// difference beside them. For the calculator's own table the steps keep the calculator page's
// gross tax too, which rounds each bracket to the euro, and a line gives it where it differs.

#include "tax/engine.h"
#include "tax/slices.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tax {

// Euros to the cent (tax/cents.h), rates as fractions.
struct Steps
{
    double reddito = 0.0;    // as typed
    double deduzioni = 0.0;  // sum of the ticked deductions
    double imponibile = 0.0; // reddito - deduzioni, never below 0
    std::vector<Slice> slices;
    double untaxed = 0.0;     // the part of the taxable income above the table's last limit
    double untaxedFrom = 0.0; // that limit, as the table gives it
    double lorda = 0.0;       // sum of the slices' taxes
    // The calculator page's gross tax for the same taxpayer, each bracket rounded to the whole
    // euro: kept for the calculator's own table only.
    std::optional<double> lordaCalcolatore;
    double detrazioni = 0.0;
    double netta = 0.0;      // lorda - detrazioni, never below 0
    double incapienza = 0.0; // detrazioni left unused: detrazioni - lorda where positive
    double differenza = 0.0; // gross tax - detrazioni, what the calculator shows ("Imposte
                             // Totali"): with lordaCalcolatore where it is kept
    double mediaNetta = 0.0; // fractions of reddito, 0 for an income of 0 or less
    double mediaLorda = 0.0;
    double marginale = 0.0;    // the rate of the bracket the taxable income's last cent falls in
                               // (the first bracket's at 0), 0 above the last limit
    double redditoNetto = 0.0; // reddito - netta
};

// Whether the table is the one the calculator page uses now: then the steps keep that page's
// figure beside their own.
enum class CalculatorTable
{
    No,
    Yes
};

// Throws Error where a run would (an overflow, a bracket tax beyond 64 bits).
Steps computeSteps(const BracketTable& table, double reddito, double deduzioni, double detrazioni,
                   CalculatorTable calculator = CalculatorTable::No);

// One column of the page: the income box's text and the items with their ticks.
struct Taxpayer
{
    std::string reddito;
    Detrazioni detrazioni;
    Deduzioni deduzioni;
};

// The income parsed strictly (ConversionError, as in a run), the ticked items summed as a run
// sums them.
Steps computeSteps(const BracketTable& table, const Taxpayer& taxpayer, const Locale& locale,
                   CalculatorTable calculator = CalculatorTable::No);

// One line of the two columns. A column without figures (its income is no number) has empty
// texts, and so has the difference.
struct StepLine
{
    std::string label;
    bool slice = false; // a slice's text says what it is: shown without its label
    std::string a;
    std::string b;
    std::string difference; // B - A
    // What a column shows: "label: value", a slice's text alone.
    std::string shown(std::string_view value) const;
};

// The lines of both columns in order; a slice line for every bracket either column reaches, the
// calculator page's gross tax only where a column keeps it and it differs from the column's own,
// the lines of the unused detractions only where either column has some.
std::vector<StepLine> stepLines(const Steps* a, const Steps* b, const Locale& locale);

// "da 28.000 a 35.000: 7.000,00 € × 35 % = 2.450,00 €"
std::string sliceText(const Slice& slice, const Locale& locale);

// Both columns as tab-separated text: a header naming the tables, then one line per step, each
// ended by "\n".
std::string stepsText(const std::vector<StepLine>& lines, std::string_view nameA,
                      std::string_view nameB);

// The classic cases of a lesson, each filling both columns: the table by its file in tabelle/
// (a copy of a shipped table may carry its name), the income, and the items ticked with their
// amounts (the others left unticked).
struct ExampleColumn
{
    std::string_view file; // "IRPEF 2024.ini"
    double reddito = 0.0;
    std::array<std::optional<double>, 7> detrazioni{}; // in the order of Detrazioni
    std::array<std::optional<double>, 2> deduzioni{};  // in the order of Deduzioni
};
struct Example
{
    std::string_view name;
    ExampleColumn a;
    ExampleColumn b;
};
std::span<const Example> examples();

} // namespace tax
