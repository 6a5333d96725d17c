#pragma once

// A RunSink that records every effect of a run in order, and the window's state they lead to.
// Used by the tests, the fuzzer and the benchmarks in place of the window.

#include "tax/engine.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tax {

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
    Label label = Label::LabelRedditoRimanente; // SetLabel only
    std::string text;                           // AppendReport and SetLabel
    std::array<double, 3> tasse{};              // RebuildChart only
    friend bool operator==(const Effect&, const Effect&) = default;
};

class RecordingSink final : public RunSink
{
public:
    void clearReport() override;
    void appendReport(std::string_view line) override;
    void setLabel(Label label, std::string_view text) override;
    void setResultGreen() override;
    void rebuildChart(const std::array<double, 3>& tasse) override;

    std::vector<Effect> effects;
};

inline constexpr std::size_t kLabelCount = 10;

// The controls a run writes, from their start texts, as the window would show them.
struct Screen
{
    Screen();
    void apply(const Effect& effect);
    void apply(const std::vector<Effect>& list);
    const std::string& label(Label l) const { return labels[static_cast<std::size_t>(l)]; }

    std::vector<std::string> report;
    std::array<std::string, kLabelCount> labels;
    bool resultGreen = false;
    std::optional<std::array<double, 3>> chart; // empty until the first complete run
};

} // namespace tax
