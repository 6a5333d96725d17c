#pragma once

// What a calculation run writes, and the receiver the window implements to show it.

#include <compare>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace tax {

// A label a run writes: one of the three totals or the net tax, or a bracket's range or result
// label, that bracket given by its index in the table (0 for bracket 1; the window shows
// bracket 1's in LabDa1 and CalcoloScaglione1). Every switch over Kind names each kind and has
// no default, so the compiler (-Wswitch; an error in the ci build) reports a kind added here but
// not handled there.
struct Label
{
    enum class Kind
    {
        LabelRedditoRimanente,
        LabelDetrazioniTotali,
        LabelDeduzioniTotali,
        LabDa,            // a bracket's range
        CalcoloScaglione, // a bracket's tax and what remains
        LabelRisultatoTasse,
    };
    Kind kind = Kind::LabelRedditoRimanente;
    std::size_t bracket = 0; // LabDa and CalcoloScaglione only

    static const Label LabelRedditoRimanente;
    static const Label LabelDetrazioniTotali;
    static const Label LabelDeduzioniTotali;
    static const Label LabelRisultatoTasse;
    static constexpr Label LabDa(std::size_t bracket) { return {Kind::LabDa, bracket}; }
    static constexpr Label CalcoloScaglione(std::size_t bracket)
    {
        return {Kind::CalcoloScaglione, bracket};
    }
    friend constexpr auto operator<=>(const Label&, const Label&) = default;
};

inline constexpr Label Label::LabelRedditoRimanente{Kind::LabelRedditoRimanente};
inline constexpr Label Label::LabelDetrazioniTotali{Kind::LabelDetrazioniTotali};
inline constexpr Label Label::LabelDeduzioniTotali{Kind::LabelDeduzioniTotali};
inline constexpr Label Label::LabelRisultatoTasse{Kind::LabelRisultatoTasse};

// The name of the window's control that shows the label: "LabelRisultatoTasse", "LabDa2".
inline std::string labelName(Label label)
{
    switch (label.kind) {
    case Label::Kind::LabelRedditoRimanente:
        return "LabelRedditoRimanente";
    case Label::Kind::LabelDetrazioniTotali:
        return "LabelDetrazioniTotali";
    case Label::Kind::LabelDeduzioniTotali:
        return "LabelDeduzioniTotali";
    case Label::Kind::LabDa:
        return "LabDa" + std::to_string(label.bracket + 1);
    case Label::Kind::CalcoloScaglione:
        return "CalcoloScaglione" + std::to_string(label.bracket + 1);
    case Label::Kind::LabelRisultatoTasse:
        return "LabelRisultatoTasse";
    }
    return "(not a label)";
}

// Receives the effects of a run as they happen; the window applies each to its controls.
class RunSink
{
public:
    virtual ~RunSink() = default;
    virtual void clearReport() = 0;
    virtual void appendReport(std::string_view line) = 0;
    virtual void setLabel(Label label, std::string_view text) = 0;
    virtual void setResultGreen() = 0; // RGB 0, 128, 0
    // Step 10: the bracket taxes (whole euros) of the complete run, one per bracket of the table.
    virtual void rebuildChart(std::span<const double> tasse) = 0;
};

} // namespace tax
