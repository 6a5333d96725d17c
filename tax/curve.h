#pragma once

// The tax curve of a bracket table: gross tax, average and marginal rate over incomes, with
// nothing ticked. Every gross tax is the bracket walk of a run, so at any income it equals the
// "Imposte Totali" of a calculation of that income with nothing ticked, for a table of any
// number of brackets.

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
    double grossTax = 0.0;     // whole euros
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

// The readout of one income, one line per table:
// "Reddito €30.000,00: imposta lorda €7.140,00, aliquota media 23,80 %, aliquota marginale 35,00 %"
// "IRPEF 2026: imposta lorda €7.100,00, aliquota media 23,67 %, aliquota marginale 33,00 %;
//  differenza €-40,00" (the second table's gross tax less the first's).
std::string readoutText(const CurveRow& row, std::string_view secondName, const Locale& locale);

// The table as tab-separated text for a spreadsheet: a header line, then one line per row,
// each ended by "\n". Numbers in the locale's decimal notation without grouping or units, which
// a spreadsheet under the same regional settings reads as numbers; rates in percent.
std::string tableText(std::span<const CurveRow> rows, std::string_view secondName,
                      const Locale& locale);

} // namespace tax
