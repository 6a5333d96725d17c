#pragma once

// An employee's pay slip for a year: from the gross yearly pay (RAL) to the net, step by step by
// the year's rules (tax/payslip_rules.h), for a full-time employee with one income, no
// dependants and no deductible expenses. Every amount is in cents and every product of an
// amount and a rate is rounded to the cent half away from zero (timesRate, tax/cents.h), the
// brackets slice by slice (walkCents, tax/slices.h); nothing allocates, so a curve can compute
// thousands of slips a frame.
//
// The RAL is the gross pay of the year's days of work, paid in `mensilita` instalments; the
// monthly pay is RAL / mensilità. The days (1 to 365, the year always 365 days long) scale what
// the law gives "in proportion to the period of work".

#include "tax/payslip_rules.h"

#include <cstdint>

namespace tax {

// v × num / den, half away from zero; num >= 0 and den > 0.
Cents timesRatio(Cents v, std::int64_t num, std::int64_t den);

struct PayslipInput
{
    Cents ral = 0;
    int mensilita = 13; // 13 or 14
    int giorni = 365;   // 1 to 365
    const RegionRules* region = nullptr;
    Ppm comunale = 0;         // the municipal rate
    Cents sogliaComunale = 0; // incomes up to it pay no municipal surcharge
};

// What the trattamento integrativo found.
enum class Integrativo
{
    Spetta,          // income up to the limit, gross tax above the detraction less the reduction
    Incapiente,      // income up to the limit, gross tax not above it
    DetrazioniBasse, // up to the extended limit: the detractions do not exceed the gross tax
    EstesoSpetta,    // up to the extended limit: the detractions exceed the gross tax
    Oltre,           // above the extended limit
    NonInVigore
};

struct Payslip
{
    PayslipInput input;

    // Contributions: with the cut, the twelve ordinary months at aliquota − esonero and the
    // others at aliquota; without it the whole pay at aliquota; then aggiuntiva above the soglia.
    Cents mensile = 0;    // RAL / mensilità
    Ppm esonero = 0;      // the points the cut takes off
    Cents ordinarie = 0;  // the pay of the twelve ordinary months
    Cents aggiuntive = 0; // of the thirteenth (and fourteenth)
    Cents contributiOrdinari = 0;
    Cents contributiAggiuntive = 0;
    Cents contributiSoglia = 0; // the part above the threshold × aggiuntiva
    Cents contributi = 0;

    Cents imponibile = 0; // RAL − contributions: the reddito complessivo
    CentSlices lorda;

    // art. 13: the band's amount (ratio to four decimals, ×10000; -1 in a band without one), in
    // proportion to the days, the minimum, the increase of c. 1.1.
    int fascia = 0; // 1, 2, 3, or 4 above the last limit
    int rapporto = -1;
    Cents detrazioneAnno = 0;
    Cents detrazioneGiorni = 0;
    bool minimo = false;
    Cents maggiorazione = 0;
    Cents detrazione = 0; // detrazioneGiorni (or the minimum) + maggiorazione

    Cents ulterioreAnno = 0;
    Cents ulteriore = 0; // in proportion to the days

    Cents netta = 0;    // gross − detractions, never below 0
    Cents nonUsate = 0; // the detractions the gross tax could not take

    Integrativo integrativo = Integrativo::NonInVigore;
    Cents sogliaIntegrativo = 0; // the art. 13 detraction less the reduction in proportion
    Cents trattamento = 0;

    bool sommaSpetta = false;
    Cents redditoAnnuo = 0; // the employment income brought to a whole year
    Ppm sommaAliquota = 0;
    Cents somma = 0;

    bool oneriRidotti = false; // above the threshold: the cut of the expense detractions applies

    CentSlices regionale; // empty when none is due or chosen
    Cents comunale = 0;

    Cents netto = 0;
    Cents nettoMensile = 0; // netto / mensilità
};

// Throws Error for an input outside its ranges (a RAL above ten million, days or instalments
// out of range); the page checks what is typed first.
Payslip computePayslip(const PayslipRules& rules, const PayslipInput& input);

// The net pay alone, the same as computePayslip(...).netto.
Cents nettoOf(const PayslipRules& rules, const PayslipInput& input);

} // namespace tax
