#pragma once

// The tax engine: the module state, the sums of the ticked items, and one calculation run that
// hands every text and value the window shows to a RunSink, in the order the run produces them.

#include "tax/brackets.h"
#include "tax/numbers.h"
#include "tax/runsink.h"

#include <array>
#include <span>
#include <string>
#include <vector>

namespace tax {

// The built-in bracket table: 23 % up to 28 000 €, 35 % up to 50 000 €, 43 % up to ten million.
inline BracketTable tabellaPredefinita()
{
    return {{28000.0, 50000.0, 10000000.0}, {0.23, 0.35, 0.43}};
}

// The calculator's module state. Its table is the one model of brackets the added pages use
// too; config.ini gives it three brackets (Limite1..3, Aliquota1..3), so the calculator's labels,
// report and chart show three. Index i is bracket i + 1 in every column.
struct ModuleState
{
    BracketTable TabellaScaglioni = tabellaPredefinita(); // changed only by CaricaConfigurazione
    std::vector<double> Tasse = std::vector<double>(TabellaScaglioni.rates.size()); // whole euros
    double RedditoTotale = 0.0;
    double DetrazioniTotali = 0.0;
    double DeduzioniTotali = 0.0;

    // The table's columns: upper limits in euros, rates as fractions.
    std::vector<double>& LimitiScaglioni() { return TabellaScaglioni.limits; }
    const std::vector<double>& LimitiScaglioni() const { return TabellaScaglioni.limits; }
    std::vector<double>& Aliquote() { return TabellaScaglioni.rates; }
    const std::vector<double>& Aliquote() const { return TabellaScaglioni.rates; }
};

// The calculator's table, a copy for a page to keep.
inline BracketTable bracketTable(const ModuleState& state)
{
    return state.TabellaScaglioni;
}

// One deduction or detraction: its check box and the text of its amount box.
struct Item
{
    bool ticked = false;
    std::string text;
};

// In summing order: Lavoro Dipendente, Carichi familiari, Spese Mediche, Varie,
// Lavoro Autonomo, Crediti Imposta, Altre Detrazioni.
using Detrazioni = std::array<Item, 7>;
// In summing order: Contributi previdenziali, Altre Deduzioni.
using Deduzioni = std::array<Item, 2>;

// Sums of the ticked amounts (Lenient parsing, default 0). A sum beyond the double range throws
// Error(kOverflow) instead of becoming infinite.
void CalcolaDetrazioni(ModuleState& state, std::span<const Item> items, const Locale& locale);
void CalcolaDeduzioni(ModuleState& state, std::span<const Item> items, const Locale& locale);

// "CALCOLA I TOTALI": both sums, then the texts of the two total labels.
struct TotalTexts
{
    std::string detrazioni; // LabelDetrazioniTotali
    std::string deduzioni;  // LabelDeduzioniTotali
};
TotalTexts CalcolaTotali(ModuleState& state, const Detrazioni& detrazioni,
                         const Deduzioni& deduzioni, const Locale& locale);

// What a run reads from the window, copied out of the controls so it owns its texts.
struct RunInput
{
    std::string reddito; // the income box's text, exactly as typed
    Detrazioni detrazioni;
    Deduzioni deduzioni;
};

struct RunOutcome
{
    int stoppedAtStep = 0; // 0 when all ten steps ran, else the step (1..10) that failed
    std::string message;   // the error's message when stopped
    bool complete() const { return stoppedAtStep == 0; }
    std::string boxText() const { return "Errore: " + message; } // the Message box of a failed run
};

// One calculation run, steps 1 to 10. Errors of the general kind stop the run and are returned;
// nothing reaches the sink before the income text has parsed.
RunOutcome Calcola(ModuleState& state, const RunInput& input, const Locale& locale, RunSink& sink);

} // namespace tax
