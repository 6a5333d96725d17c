#pragma once

// The pay slip against the RAL: the net pay and the effective marginal rate from 0 to an upper
// RAL, the cliffs where one euro more of RAL changes the net by a euro or more at once, and the
// table of values every 1.000 € for a spreadsheet, for one year or two side by side.

#include "tax/payslip.h"

#include <span>
#include <string>
#include <vector>

namespace tax {

struct PayslipPoint
{
    Cents ral = 0;
    Cents netto = 0;
    double marginale = 0.0; // fraction: 1 − (netto at ral + 100 €, less netto) / 100 €
};

// steps + 1 points from 0 to upper in equal steps (each a whole number of cents), the other
// inputs as in `base`. upper from 1 cent to ten million euros, steps at least 1.
std::vector<PayslipPoint> payslipCurve(const PayslipRules& rules, const PayslipInput& base,
                                       Cents upper, int steps);

struct Cliff
{
    Cents ral = 0;     // the first RAL, to the cent, past the step
    Cents salto = 0;   // netto(ral) − netto(ral − 1 cent)
    std::string causa; // what changed there, in words, each in its own terms
};

// The cliffs from 0 to upper, in RAL order: the net sampled every 10 € (or every 1/20000 of the
// range, if wider), a step found where the net leaves its neighbours' slope by 1 € or more,
// then narrowed down to the cent. Two steps within one sample show as the larger one.
std::vector<Cliff> payslipCliffs(const PayslipRules& rules, const PayslipInput& base, Cents upper,
                                 const Locale& locale);

// "24.999,01 €: −230,77 € (esonero contributivo da 7 a 6 punti)".
std::string cliffText(const Cliff& cliff, const Locale& locale);

// One year of a curve: its rules and the inputs besides the RAL (its region's file of that year).
struct CurveYear
{
    const PayslipRules* rules = nullptr;
    PayslipInput base;
};

// The table every 1.000 € from 0 to upper: RAL, then the net and the effective marginal rate
// (percent) of each year; tab-separated, numbers in the locale's decimal notation without
// grouping, every row ended by "\n".
inline constexpr Cents kCurveTableStep = 100000; // 1.000 €
std::string payslipCurveText(std::span<const CurveYear> years, Cents upper, const Locale& locale);

} // namespace tax
