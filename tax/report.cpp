#include "tax/report.h"

#include <array>

namespace tax {

namespace {

constexpr std::array<Label, 3> kRangeLabels{Label::LabDa1, Label::LabDa2, Label::LabDa3};
constexpr std::array<Label, 3> kResultLabels{Label::CalcoloScaglione1, Label::CalcoloScaglione2,
                                             Label::CalcoloScaglione3};
constexpr std::array<std::string_view, 3> kResultFormats{
    "Scaglione 1 (fino a €%s, aliquota %.0f%%): €%s, Reddito Rimanente: €%s",
    "Scaglione 2 (fino a €%s, aliquota %.0f%%): €%s, Reddito Rimanente: €%s",
    "Scaglione 3 (oltre €%s, aliquota %.0f%%): €%s, Reddito Rimanente: €%s",
};

} // namespace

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

void ReportWriter::totals(double rimanente, double detrazioni, double deduzioni)
{
    fresh() += "Reddito Rimanente: €";
    appendMoney(text_, rimanente, locale_);
    sink_.setLabel(Label::LabelRedditoRimanente, text_);
    appendTotaleDetrazioni(fresh(), detrazioni, locale_);
    sink_.setLabel(Label::LabelDetrazioniTotali, text_);
    appendTotaleDeduzioni(fresh(), deduzioni, locale_);
    sink_.setLabel(Label::LabelDeduzioniTotali, text_);
    for (const Label label : kResultLabels) {
        sink_.setLabel(label, {});
    }
}

void ReportWriter::rangeLabel(int index, std::span<const double, 3> limits)
{
    std::string& out = fresh();
    if (index == 0) {
        out += "Da 0 a €";
        appendMoney(out, limits[0], locale_);
    } else if (index == 1) {
        out += "Da €";
        appendMoney(out, limits[0], locale_);
        out += " a €";
        appendMoney(out, limits[1], locale_);
    } else {
        out += "Da €";
        appendMoney(out, limits[1], locale_);
        out += " in poi";
    }
    sink_.setLabel(kRangeLabels[static_cast<std::size_t>(index)], out);
}

void ReportWriter::bracketResult(int index, std::span<const double, 3> limits, double rate,
                                 double tassa, double rimanente)
{
    const auto i = static_cast<std::size_t>(index);
    const double percent = checked(rate * 100.0);

    // Bracket 3's label names its lower end, bracket 2's limit.
    const double labelLimit = limits[i == 2 ? 1 : i];
    std::string& limitText = money(limit_, labelLimit);
    std::string& tassaText = money(tassa_, tassa);
    std::string& restText = money(rest_, rimanente);
    appendFormat(fresh(), kResultFormats[i], {limitText, percent, tassaText, restText}, locale_);
    sink_.setLabel(kResultLabels[i], text_);

    appendFormat(fresh(), "%d. Scaglione (fino a €%n) - Aliquota %.0f%% = €%n - Rimangono €%n",
                 {std::int64_t{index + 1}, limits[i], percent, tassa, rimanente}, locale_);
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
