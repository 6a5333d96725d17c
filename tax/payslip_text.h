#pragma once

// The texts of a pay slip, in Italian and in the given number format: one line a step, each
// with its value, its source in a few words and how it is worked out; the same lines serve the
// page, its copy and print, and the keys of an exercise on the slip.

#include "tax/payslip.h"

#include <string>
#include <vector>

namespace tax {

struct PayslipLine
{
    std::string label;                // "Contributi INPS", "Reddito imponibile", ...
    std::string value;                // "2.757,00 €", or a rate "12,34 %"
    double number = 0;                // the value as a number: euros, or percent for a rate
    bool rate = false;                // the value is a rate
    std::string source;               // "art. 13 TUIR"
    std::vector<std::string> details; // the working, one text each
};

// "9,19 %", "7,1 %", "23 %": a rate in millionths as a percentage, without trailing zeros.
std::string percentText(Ppm rate, const Locale& locale);
// "7 punti", "1 punto": points of a rate.
std::string pointsText(Ppm rate, const Locale& locale);

// The lines in order: RAL, Contributi INPS, Reddito imponibile, Imposta lorda, Detrazione per
// lavoro dipendente, Ulteriore detrazione (when the year has it), Imposta netta, Trattamento
// integrativo, Somma esente (when the year has it), the surcharges chosen, Netto annuo, Netto
// mensile, Aliquota media sul RAL, (RAL − netto) / RAL.
std::vector<PayslipLine> payslipLines(const Payslip& slip, const PayslipRules& rules,
                                      const Locale& locale);

// What 100 € more of RAL leaves, and the effective marginal rate, from two slips.
struct Marginal
{
    Cents kept = 0;    // of 100 € more of RAL
    double rate = 0.0; // fraction: 1 − kept / 100 €
};
inline constexpr Cents kMarginalStep = 10000; // 100 €
Marginal marginalOf(const PayslipRules& rules, const PayslipInput& input);
// "Di 100 € lordi in più restano 59,71 € (aliquota marginale effettiva 40,29 %)".
std::string marginalText(const Marginal& marginal, const Locale& locale);

// The lines as tab-separated text for a spreadsheet: a header, then label, number (the locale's
// decimal notation, no grouping), unit and source; each detail on a row of its own after its
// line, in the fifth column. Every row ends with "\n".
std::string payslipLinesText(const std::vector<PayslipLine>& lines, const Locale& locale);

} // namespace tax
