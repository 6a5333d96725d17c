#pragma once

// The texts of a calculation run, handed to the sink as the run produces them.

#include "tax/numbers.h"
#include "tax/runsink.h"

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
    void totals(double rimanente, double detrazioni, double deduzioni); // step 6
    // Step 7; index 0..2 for brackets 1..3 of the three limits and rates.
    void rangeLabel(int index, std::span<const double, 3> limits);
    void bracketResult(int index, std::span<const double, 3> limits, double rate, double tassa,
                       double rimanente);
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
