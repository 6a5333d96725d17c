#pragma once

// The texts of a calculation run, handed to the sink as the run produces them.

#include "tax/brackets.h"
#include "tax/numbers.h"
#include "tax/runsink.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tax {

inline constexpr std::string_view kSeparatorLine =
    "----------------------------------------------------";

void appendTotaleDetrazioni(std::string& out, double detrazioni, const Locale& locale);
void appendTotaleDeduzioni(std::string& out, double deduzioni, const Locale& locale);

// Builds each text in one reused buffer, so a run allocates almost nothing.
class ReportWriter
{
public:
    ReportWriter(RunSink& sink, const Locale& locale) : sink_(sink), locale_(locale)
    {
        text_.reserve(160); // the longest line of a realistic run, so one allocation per run
    }

    void opening(double redditoTotale); // step 2
    // Step 4; returns RedditoTotale - DeduzioniTotali, computed once the first line is out.
    double deductions(double redditoTotale, double deduzioni);
    // Step 6: the total labels, then the result label of each of the table's brackets emptied.
    void totals(double rimanente, double detrazioni, double deduzioni, std::size_t brackets);
    // Step 7, bracket i of the table (0 for the first): its range label as it is entered; once
    // its tax is known and its share taken out, its result label and report line.
    void rangeLabel(std::size_t i, std::span<const double> limits);
    void bracketResult(std::size_t i, const BracketTable& table, double tassa, double rimanente);
    void closing(double lorda, double detrazioni, double netta); // step 9

private:
    void line(std::string_view text) { sink_.appendReport(text); }
    std::string& fresh()
    {
        text_.clear();
        return text_;
    }

    std::string& money(std::string& out, double v)
    {
        out.clear();
        appendMoney(out, v, locale_);
        return out;
    }

    RunSink& sink_;
    const Locale& locale_;
    std::string text_;
    std::string limit_; // the three Money texts of a bracket's result label
    std::string tassa_;
    std::string rest_;
};

} // namespace tax
