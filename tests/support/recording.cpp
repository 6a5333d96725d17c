#include "tests/support/recording.h"

namespace {

Effect effect(Effect::Kind kind)
{
    Effect e;
    e.kind = kind;
    return e;
}

// The window's start texts. The switch names every kind, so the compiler reports one added to
// tax::Label without a start text here.
std::string_view startText(tax::Label l)
{
    using Kind = tax::Label::Kind;
    switch (l.kind) {
    case Kind::LabDa:
        return "___";
    case Kind::LabelRedditoRimanente:
    case Kind::LabelDetrazioniTotali:
    case Kind::LabelDeduzioniTotali:
    case Kind::CalcoloScaglione:
    case Kind::LabelRisultatoTasse:
        return "0";
    }
    return "(not a label)";
}

} // namespace

void RecordingSink::clearReport()
{
    effects.push_back(effect(Effect::Kind::ClearReport));
}

void RecordingSink::appendReport(std::string_view line)
{
    Effect& e = effects.emplace_back(effect(Effect::Kind::AppendReport));
    e.text = line;
}

void RecordingSink::setLabel(tax::Label label, std::string_view text)
{
    Effect& e = effects.emplace_back(effect(Effect::Kind::SetLabel));
    e.label = label;
    e.text = text;
}

void RecordingSink::setResultGreen()
{
    effects.push_back(effect(Effect::Kind::SetResultGreen));
}

void RecordingSink::rebuildChart(std::span<const double> tasse)
{
    Effect& e = effects.emplace_back(effect(Effect::Kind::RebuildChart));
    e.tasse.assign(tasse.begin(), tasse.end());
}

std::string Screen::label(tax::Label l) const
{
    const auto text = written.find(l);
    return text != written.end() ? text->second : std::string(startText(l));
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
        written[effect.label] = effect.text;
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
