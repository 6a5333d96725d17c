#include "tax/engine.h"

#include "tax/brackets.h"
#include "tax/report.h"

namespace tax {

namespace {

// Sets total to 0, then adds the amount of each ticked item; unreadable amounts count as 0.
void sumTicked(double& total, std::span<const Item> items, const Locale& locale)
{
    total = 0.0;
    for (const Item& item : items) {
        if (item.ticked) {
            total = checked(total + parseLenient(item.text, 0.0, locale));
        }
    }
}

} // namespace

void CalcolaDetrazioni(ModuleState& state, std::span<const Item> items, const Locale& locale)
{
    sumTicked(state.DetrazioniTotali, items, locale);
}

void CalcolaDeduzioni(ModuleState& state, std::span<const Item> items, const Locale& locale)
{
    sumTicked(state.DeduzioniTotali, items, locale);
}

TotalTexts CalcolaTotali(ModuleState& state, const Detrazioni& detrazioni,
                         const Deduzioni& deduzioni, const Locale& locale)
{
    CalcolaDetrazioni(state, detrazioni, locale);
    CalcolaDeduzioni(state, deduzioni, locale);
    TotalTexts texts;
    appendTotaleDetrazioni(texts.detrazioni, state.DetrazioniTotali, locale);
    appendTotaleDeduzioni(texts.deduzioni, state.DeduzioniTotali, locale);
    return texts;
}

RunOutcome Calcola(ModuleState& state, const RunInput& input, const Locale& locale, RunSink& sink)
{
    int step = 1;
    try {
        state.RedditoTotale = parseStrict(input.reddito, locale);

        step = 2;
        ReportWriter report(sink, locale);
        report.opening(state.RedditoTotale);

        step = 3;
        CalcolaDetrazioni(state, input.detrazioni, locale);
        CalcolaDeduzioni(state, input.deduzioni, locale);

        step = 4;
        const double redditoNetto = report.deductions(state.RedditoTotale, state.DeduzioniTotali);

        step = 5;
        double RedditoRimanente = redditoNetto > 0.0 ? redditoNetto : 0.0;

        step = 6;
        report.totals(RedditoRimanente, state.DetrazioniTotali, state.DeduzioniTotali,
                      state.TabellaScaglioni.rates.size());

        step = 7;
        const BracketTable& table = state.TabellaScaglioni;
        state.Tasse.resize(table.rates.size()); // one tax per bracket; a no-op for config.ini's
        const double TasseTotali = walkBrackets(
            table.limits, table.rates, RedditoRimanente, state.Tasse,
            [&](std::size_t i) { report.rangeLabel(i, table.limits); },
            [&](std::size_t i) {
                report.bracketResult(i, table, state.Tasse[i], RedditoRimanente);
            });

        step = 8;
        const double netta = checked(TasseTotali - state.DetrazioniTotali);

        step = 9;
        // TasseTotali stays the gross tax: netta + DetrazioniTotali would lose it to rounding once
        // the detractions are large.
        report.closing(TasseTotali, state.DetrazioniTotali, netta);

        step = 10;
        sink.rebuildChart(state.Tasse);
        return {};
    } catch (const Error& e) {
        return {step, e.what()};
    }
}

} // namespace tax
