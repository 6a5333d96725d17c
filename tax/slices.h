#pragma once

// The taxable income cut into a bracket table's slices as the law reckons them: the income and
// the limits to the cent, each slice's tax its amount times its rate to the cent, half away from
// zero (centsTimes, tax/cents.h), so every slice a page shows is true arithmetic. One walk, in
// two arithmetics: doubles of euros for the curve, PASSO PASSO and ESERCIZI (walkSlices), whole
// cents and millionth rates for the pay slip (walkCents), which allocates nothing. On a table
// both can hold they give the same slices. The calculator page keeps its own walk (walkBrackets
// in tax/brackets.h), which rounds each bracket's tax to the euro.

#include "tax/brackets.h"
#include "tax/cents.h"

#include <array>
#include <cstddef>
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

// The walk: while a bracket is left and something remains, bracket i takes the smaller of its
// width and what remains. Any table of 1 to kMaxBrackets brackets (a table whose limits fall
// gives the run's odd widths too); an income of 0 or less reaches none. Throws Error where a sum
// overflows or a slice's tax passes 2^63 euros.
SliceWalk walkSlices(const BracketTable& table, double taxable);

// Bracket limits in cents and rates in millionths; the last limit closes the top bracket.
struct CentTable
{
    std::vector<Cents> limits;
    std::vector<Ppm> rates;
    friend bool operator==(const CentTable&, const CentTable&) = default;
};

// One bracket's part of an income and its tax.
struct CentSlice
{
    Cents from = 0; // the bracket's lower limit
    Cents to = 0;   // its upper limit
    Cents part = 0; // the income inside it
    Ppm rate = 0;
    Cents tax = 0; // part × rate, to the cent
};

// The income walked through a table, a slice a bracket reached.
struct CentSlices
{
    std::array<CentSlice, kMaxBrackets> slice{};
    std::size_t count = 0;
    Cents total = 0;
};

// The same walk on cents; brackets beyond kMaxBrackets are not walked (no table file has them).
// Error where a slice or a rate passes ±2^31 (timesRate; centTable's stay within ten million €).
CentSlices walkCents(const CentTable& table, Cents income);

} // namespace tax
