#include "tax/report.h"

namespace tax {

void appendTotaleDetrazioni(std::string& out, double detrazioni, const Locale& locale)
{
    out += "Totale Detrazioni: €";
    appendMoney(out, detrazioni, locale);
}

void appendTotaleDeduzioni(std::string& out, double deduzioni, const Locale& locale)
{
    out += "Totale Deduzioni: €";
    appendMoney(out, deduzioni, locale);
}

void ReportWriter::opening(double redditoTotale)
{
    sink_.clearReport();
    appendFormat(fresh(), "Calcolo delle Imposte per un Reddito LORDO di €%.2f", {redditoTotale},
                 locale_);
    line(text_);
    line(kSeparatorLine);
}

double ReportWriter::deductions(double redditoTotale, double deduzioni)
{
    fresh() += "Totale Deduzioni SOTTRATTE AL REDDITO: €";
    appendMoney(text_, deduzioni, locale_);
    line(text_);
    const double redditoNetto = checked(redditoTotale - deduzioni);
    appendFormat(fresh(), "Reddito LORDO - DEDUZIONI di €%.2f", {redditoNetto}, locale_);
    line(text_);
    line(kSeparatorLine);
    // Fixed texts: the built-in table in Italian notation, whatever the table and locale hold.
    line("Scaglioni di Reddito e Aliquote Fiscali 2024 :");
    line("1. Primo Scaglione: fino a €28.000 con aliquota 23%");
    line("2. Secondo Scaglione: da €28.001 a €50.000 con aliquota 35%");
    line("3. Terzo Scaglione: oltre €50.000 con aliquota 43%");
    line(kSeparatorLine);
    return redditoNetto;
}

void ReportWriter::totals(double rimanente, double detrazioni, double deduzioni,
                          std::size_t brackets)
{
    fresh() += "Reddito Rimanente: €";
    appendMoney(text_, rimanente, locale_);
    sink_.setLabel(Label::LabelRedditoRimanente, text_);
    appendTotaleDetrazioni(fresh(), detrazioni, locale_);
    sink_.setLabel(Label::LabelDetrazioniTotali, text_);
    appendTotaleDeduzioni(fresh(), deduzioni, locale_);
    sink_.setLabel(Label::LabelDeduzioniTotali, text_);
    for (std::size_t i = 0; i < brackets; ++i) {
        sink_.setLabel(Label::CalcoloScaglione(i), {});
    }
}

// The lower end of bracket i is the limit of the bracket before (0 for the first); the last
// bracket, open above in the report's words, is named by its lower end.
void ReportWriter::rangeLabel(std::size_t i, std::span<const double> limits)
{
    std::string& out = fresh();
    if (i == 0) {
        out += "Da 0 a €";
        appendMoney(out, limits[0], locale_);
    } else if (i + 1 < limits.size()) {
        out += "Da €";
        appendMoney(out, limits[i - 1], locale_);
        out += " a €";
        appendMoney(out, limits[i], locale_);
    } else {
        out += "Da €";
        appendMoney(out, limits[i - 1], locale_);
        out += " in poi";
    }
    sink_.setLabel(Label::LabDa(i), out);
}

void ReportWriter::bracketResult(std::size_t i, const BracketTable& table, double tassa,
                                 double rimanente)
{
    const double percent = checked(table.rates[i] * 100.0);
    const auto number = static_cast<std::int64_t>(i + 1);
    const bool last = i > 0 && i + 1 == table.limits.size();
    std::string& limitText = money(limit_, last ? table.limits[i - 1] : table.limits[i]);
    std::string& tassaText = money(tassa_, tassa);
    std::string& restText = money(rest_, rimanente);
    appendFormat(fresh(),
                 last ? "Scaglione %d (oltre €%s, aliquota %.0f%%): €%s, Reddito Rimanente: €%s"
                      : "Scaglione %d (fino a €%s, aliquota %.0f%%): €%s, Reddito Rimanente: €%s",
                 {number, limitText, percent, tassaText, restText}, locale_);
    sink_.setLabel(Label::CalcoloScaglione(i), text_);

    // The report line names every bracket by its upper limit, the last one's too.
    appendFormat(fresh(), "%d. Scaglione (fino a €%n) - Aliquota %.0f%% = €%n - Rimangono €%n",
                 {number, table.limits[i], percent, tassa, rimanente}, locale_);
    line(text_);
}

void ReportWriter::closing(double lorda, double detrazioni, double netta)
{
    line(kSeparatorLine);
    fresh() += "Totale IMPOSTE CALCOLATE: €";
    appendMoney(text_, lorda, locale_);
    line(text_);
    fresh() += "Totale Detrazioni SOTTRATTE ALLE IMPOSTE CALCOLATE: €";
    appendMoney(text_, detrazioni, locale_);
    line(text_);
    line(kSeparatorLine);
    fresh() += "TOTALE IMPOSTE DA PAGARE : €";
    appendMoney(text_, netta, locale_);
    line(text_);
    line(kSeparatorLine);
    sink_.setResultGreen();
    fresh() += "Imposte Totali: €";
    appendMoney(text_, netta, locale_);
    sink_.setLabel(Label::LabelRisultatoTasse, text_);
}

} // namespace tax
