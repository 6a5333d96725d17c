#pragma once

// What a calculation run writes, and the receiver the window implements to show it.

#include <array>
#include <string_view>

namespace tax {

// The labels a run writes. Every switch over Label names each label and has no default, so the
// compiler (-Wswitch; an error in the ci build) reports a label added here but not handled there.
enum class Label
{
    LabelRedditoRimanente,
    LabelDetrazioniTotali,
    LabelDeduzioniTotali,
    CalcoloScaglione1,
    CalcoloScaglione2,
    CalcoloScaglione3,
    LabDa1,
    LabDa2,
    LabDa3,
    LabelRisultatoTasse,
};

// Receives the effects of a run as they happen; the window applies each to its controls.
class RunSink
{
public:
    virtual ~RunSink() = default;
    virtual void clearReport() = 0;
    virtual void appendReport(std::string_view line) = 0;
    virtual void setLabel(Label label, std::string_view text) = 0;
    virtual void setResultGreen() = 0;                                 // RGB 0, 128, 0
    virtual void rebuildChart(const std::array<double, 3>& tasse) = 0; // step 10
};

} // namespace tax
