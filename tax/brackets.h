#pragma once

// The bracket walk of a run (step 7), shared by the calculation and the tax curve so that both
// give the same taxes for the same income.

#include "tax/numbers.h"

#include <array>
#include <cstddef>

namespace tax {

// While a bracket is left and RedditoRimanente is above 0, bracket i takes the smaller of its
// width and what remains, taxed at its rate and rounded half to even into Tasse[i]; brackets
// not reached get 0. Returns the sum of the bracket taxes (the gross tax). before(i) runs as a
// bracket is entered, after(i) once its tax is stored and its share taken out. An error leaves
// the taxes of the brackets already walked in Tasse.
template <typename Before, typename After>
double walkBrackets(const std::array<double, 3>& LimitiScaglioni,
                    const std::array<double, 3>& Aliquote, double& RedditoRimanente,
                    std::array<double, 3>& Tasse, Before&& before, After&& after)
{
    double TasseTotali = 0.0;
    std::size_t i = 0;
    for (; i < 3 && RedditoRimanente > 0.0; ++i) {
        before(i);
        const double width =
            i == 0 ? LimitiScaglioni[0] : checked(LimitiScaglioni[i] - LimitiScaglioni[i - 1]);
        const double RedditoScaglione = width > RedditoRimanente ? RedditoRimanente : width;
        Tasse[i] = static_cast<double>(roundHalfEven(checked(RedditoScaglione * Aliquote[i])));
        TasseTotali = checked(TasseTotali + Tasse[i]);
        RedditoRimanente = checked(RedditoRimanente - RedditoScaglione);
        after(i);
    }
    for (; i < 3; ++i) {
        Tasse[i] = 0.0;
    }
    return TasseTotali;
}

} // namespace tax
