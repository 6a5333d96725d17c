#pragma once

// A bracket table of any length and the bracket walk of a run (step 7), shared by the
// calculation and the tax curve so that both give the same taxes for the same income.

#include "tax/numbers.h"

#include <cstddef>
#include <span>
#include <vector>

namespace tax {

inline constexpr std::size_t kMaxBrackets = 10;

// Bracket i spans from limits[i - 1] (0 for the first) to limits[i]; 1 to kMaxBrackets brackets.
struct BracketTable
{
    std::vector<double> limits; // euros, rising; the last is the top bracket's upper bound
    std::vector<double> rates;  // fractions 0..1, one per bracket
    friend bool operator==(const BracketTable&, const BracketTable&) = default;
};

// While a bracket is left and RedditoRimanente is above 0, bracket i takes the smaller of its
// width and what remains, taxed at its rate and rounded half to even into Tasse[i]; brackets
// not reached get 0. Returns the sum of the bracket taxes (the gross tax). before(i) runs as a
// bracket is entered, after(i) once its tax is stored and its share taken out. An error leaves
// the taxes of the brackets already walked in Tasse. The three spans have the same length.
template <typename Before, typename After>
double walkBrackets(std::span<const double> LimitiScaglioni, std::span<const double> Aliquote,
                    double& RedditoRimanente, std::span<double> Tasse, Before&& before,
                    After&& after)
{
    const std::size_t count = Tasse.size();
    double TasseTotali = 0.0;
    std::size_t i = 0;
    for (; i < count && RedditoRimanente > 0.0; ++i) {
        before(i);
        const double width =
            i == 0 ? LimitiScaglioni[0] : checked(LimitiScaglioni[i] - LimitiScaglioni[i - 1]);
        const double RedditoScaglione = width > RedditoRimanente ? RedditoRimanente : width;
        Tasse[i] = static_cast<double>(roundHalfEven(checked(RedditoScaglione * Aliquote[i])));
        TasseTotali = checked(TasseTotali + Tasse[i]);
        RedditoRimanente = checked(RedditoRimanente - RedditoScaglione);
        after(i);
    }
    for (; i < count; ++i) {
        Tasse[i] = 0.0;
    }
    return TasseTotali;
}

} // namespace tax
