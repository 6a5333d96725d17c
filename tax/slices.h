#pragma once

// The taxable income cut into a bracket table's slices as the law reckons them: the income and
// the limits to the cent, each slice's tax its amount times its rate to the cent, half away from
// zero (tax/cents.h), so every slice a page shows is true arithmetic. The calculator page keeps
// its own walk (walkBrackets in tax/brackets.h), which rounds each bracket's tax to the euro.

#include "tax/brackets.h"

#include <vector>

namespace tax {

// The part of the taxable income that falls in one bracket; euros to the cent.
struct Slice
{
    double from = 0.0;   // the bracket's lower limit, where the slice starts
    double amount = 0.0; // the smaller of the bracket's width and what remains
    double rate = 0.0;   // fraction, as the table gives it
    double tax = 0.0;    // amount × rate to the cent
};

struct SliceWalk
{
    std::vector<Slice> slices; // one per bracket reached
    double tax = 0.0;          // the slices' taxes added: the gross tax
    double untaxed = 0.0;      // what remains above the table's last limit
    double untaxedFrom = 0.0;  // the table's last limit to the cent, as the table gives it
};

// The walk of a run with amounts to the cent: while a bracket is left and something remains,
// bracket i takes the smaller of its width and what remains. Any table of 1 to kMaxBrackets
// brackets (a table whose limits fall gives the run's odd widths too); an income of 0 or less
// reaches none. Throws Error where a sum overflows or a slice's tax passes 2^63 euros.
SliceWalk walkSlices(const BracketTable& table, double taxable);

} // namespace tax
