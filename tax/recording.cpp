/*
 * Stores the calls of a run as Effect values and replays such values on a Screen to reach the
 * state of the controls. RecordingSink only adds to its list, so a second run follows the first
 * unless the caller empties it. Effects must be applied in recorded order, because a later label,
 * chart or clear replaces what came before.
 */
#include "tax/recording.h"

namespace tax {

namespace {

// Fields the kind does not use keep their defaults, so they cannot make two equal effects differ.
Effect effect(Effect::Kind kind)
{
    Effect e;
    e.kind = kind;
    return e;
}

} // namespace

void RecordingSink::clearReport()
{
    effects.push_back(effect(Effect::Kind::ClearReport));
}

void RecordingSink::appendReport(std::string_view line)
{
    Effect& e = effects.emplace_back(effect(Effect::Kind::AppendReport));
    // A copy is needed: ReportWriter reuses the buffer behind the view.
    e.text = line;
}

void RecordingSink::setLabel(Label label, std::string_view text)
{
    Effect& e = effects.emplace_back(effect(Effect::Kind::SetLabel));
    e.label = label;
    e.text = text;
}

void RecordingSink::setResultGreen()
{
    effects.push_back(effect(Effect::Kind::SetResultGreen));
}

void RecordingSink::rebuildChart(const std::array<double, 3>& tasse)
{
    Effect& e = effects.emplace_back(effect(Effect::Kind::RebuildChart));
    e.tasse = tasse;
}

Screen::Screen()
{
    labels.fill("0");
    for (const Label l : {Label::LabDa1, Label::LabDa2, Label::LabDa3}) {
        labels[static_cast<std::size_t>(l)] = "___";
    }
}

void Screen::apply(const Effect& effect)
{
    switch (effect.kind) {
    case Effect::Kind::ClearReport:
        report.clear();
        break;
    case Effect::Kind::AppendReport:
        report.push_back(effect.text);
        break;
    case Effect::Kind::SetLabel:
        // The enumerator's value is the index, so kLabelCount must cover every Label.
        labels[static_cast<std::size_t>(effect.label)] = effect.text;
        break;
    case Effect::Kind::SetResultGreen:
        resultGreen = true;
        break;
    case Effect::Kind::RebuildChart:
        chart = effect.tasse;
        break;
    }
}

void Screen::apply(const std::vector<Effect>& list)
{
    for (const Effect& e : list) {
        apply(e);
    }
}

} // namespace tax
