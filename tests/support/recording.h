#pragma once

// A RunSink that records every effect of a run in order, and the window's state they lead to.
// The engine's tests and benchmarks use it in place of the window; the run fuzzer has its own.

#include "tax/engine.h"

#include <map>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The calculator page's bracket labels, by their controls' names (bracket 1 at index 0).
inline constexpr tax::Label LabDa1 = tax::Label::LabDa(0);
inline constexpr tax::Label LabDa2 = tax::Label::LabDa(1);
inline constexpr tax::Label LabDa3 = tax::Label::LabDa(2);
inline constexpr tax::Label CalcoloScaglione1 = tax::Label::CalcoloScaglione(0);
inline constexpr tax::Label CalcoloScaglione2 = tax::Label::CalcoloScaglione(1);
inline constexpr tax::Label CalcoloScaglione3 = tax::Label::CalcoloScaglione(2);

struct Effect
{
    enum class Kind
    {
        ClearReport,
        AppendReport,
        SetLabel,
        SetResultGreen,
        RebuildChart
    };
    Kind kind = Kind::ClearReport;
    tax::Label label = tax::Label::LabelRedditoRimanente; // SetLabel only
    std::string text;                                     // AppendReport and SetLabel
    std::vector<double> tasse;                            // RebuildChart only
    friend bool operator==(const Effect&, const Effect&) = default;
};

class RecordingSink final : public tax::RunSink
{
public:
    void clearReport() override;
    void appendReport(std::string_view line) override;
    void setLabel(tax::Label label, std::string_view text) override;
    void setResultGreen() override;
    void rebuildChart(std::span<const double> tasse) override;

    std::vector<Effect> effects;
};

// The controls a run writes, from their start texts, as the window would show them.
struct Screen
{
    void apply(const Effect& effect);
    void apply(const std::vector<Effect>& list);
    // The label's text: the last one written, else its start text.
    std::string label(tax::Label l) const;

    std::vector<std::string> report;
    std::map<tax::Label, std::string> written; // the labels a run has written
    bool resultGreen = false;
    std::optional<std::vector<double>> chart; // empty until the first complete run
};

namespace tax {
// A label in a test's failure message by its control's name.
inline void PrintTo(Label label, std::ostream* os)
{
    *os << labelName(label);
}
} // namespace tax
