#pragma once

// The tax curve of a bracket table: gross tax, average and marginal rate over incomes, with
// nothing ticked. Every gross tax is the walk of the slices to the cent (tax/slices.h), as
// PASSO PASSO gives it for the same income, for a table of any number of brackets; beside it
// stands the calculator page's figure, each bracket rounded to the euro, which the texts give
// for the table in use (the calculator's) wherever it differs.

#include "tax/brackets.h"
#include "tax/numbers.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tax {

struct CurvePoint
{
    double income = 0.0;       // euros
    double grossTax = 0.0;     // euros to the cent
    double wholeEuroTax = 0.0; // the calculator's run: each bracket's tax rounded to the euro
    double averageRate = 0.0;  // fraction: grossTax / income; 0 for an income of 0 or less
    double marginalRate = 0.0; // fraction: the rate of the bracket the income's last cent
                               // falls in (the first bracket's at 0), 0 above the last limit
};

// Throws Error where a run would (a bracket tax beyond 64 bits, an overflow).
CurvePoint curvePoint(const BracketTable& table, double income);

// The incomes a curve is drawn through: steps + 1 from 0 to upper in equal steps, each a whole
// number of cents (what a pupil can type), with the limits of the tables that lie inside
// (0, upper) added, so the marginal rate steps exactly there. Ascending, no repeats. upper is
// taken as at least 0.01 and at most kMaxCurveIncome; steps at least 1.
inline constexpr double kMaxCurveIncome = 1e12; // keeps every cent of the range exact
std::vector<double> curveIncomes(double upper, int steps,
                                 std::span<const BracketTable* const> tables);

// The table under the curve: a row every tableStep(upper) euros from 0 to upper.
// 5000, or 5000 times the power of ten that keeps the rows at 2001 at most.
double tableStep(double upper);
std::vector<double> tableIncomes(double upper);

// One row of the table, or the readout: the point of the table in use and, when a second
// table is compared, its point at the same income.
struct CurveRow
{
    CurvePoint point;
    const CurvePoint* second = nullptr;
};

// "23,80 %": a fraction as a percentage with two decimals.
std::string rateText(double fraction, const Locale& locale);

// Whether the calculator page's figure differs from the gross tax in any row of the table in use.
bool wholeEuroDiffers(std::span<const CurveRow> rows);

// The readout of one income, one line per table; where the table in use has a whole-euro figure
// that differs, the first line gives it beside its own (a line more would not fit under the plot
// beside a comparison):
// "Reddito €28.050,00: imposta lorda €6.457,50 (sul calcolatore, con ogni scaglione arrotondato
//  all'euro: €6.458,00), aliquota media 23,02 %, aliquota marginale 35,00 %"
// "IRPEF 2026: imposta lorda €6.456,50, aliquota media 23,02 %, aliquota marginale 33,00 %;
//  differenza €-1,00" (the second table's gross tax less the first's).
std::string readoutText(const CurveRow& row, std::string_view secondName, const Locale& locale);

// The table as tab-separated text for a spreadsheet: a header line, then one line per row,
// each ended by "\n". Numbers in the locale's decimal notation without grouping or units, which
// a spreadsheet under the same regional settings reads as numbers; rates in percent. Where
// wholeEuroDiffers, a last column holds the calculator page's figure of the table in use.
std::string tableText(std::span<const CurveRow> rows, std::string_view secondName,
                      const Locale& locale);

} // namespace tax
