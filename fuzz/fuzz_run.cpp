// One whole calculation run from arbitrary income texts, item texts and bracket tables.
// Input, one field per line (missing lines keep their defaults):
//   line 1      'P' for point-decimal settings, anything else Italian
//   line 2      the income text
//   lines 3-11  the seven detraction then the two deduction items: '1' ticked, then the text
//   lines 12-17 Limite1..3, Aliquota1..3 as config.ini would hold them (Strict parsing,
//               built-in value when not a number)

#include "fuzz/reference.h"
#include "tax/engine.h"
#include "tax/visible.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Recording : tax::RunSink
{
    std::vector<std::string> report;
    std::vector<std::string> texts; // every label text, in order
    int clears = 0;
    int greens = 0;
    std::optional<std::vector<double>> chart;

    void clearReport() override
    {
        ++clears;
        report.clear();
    }
    void appendReport(std::string_view line) override { report.emplace_back(line); }
    void setLabel(tax::Label, std::string_view text) override { texts.emplace_back(text); }
    void setResultGreen() override { ++greens; }
    void rebuildChart(std::span<const double> tasse) override
    {
        FUZZ_CHECK(!chart, "the chart is rebuilt once per run");
        chart.emplace(tasse.begin(), tasse.end());
    }

    bool wroteAnything() const { return clears + greens > 0 || !report.empty() || !texts.empty(); }
    bool operator==(const Recording& other) const
    {
        return report == other.report && texts == other.texts && chart == other.chart;
    }
};

std::vector<std::string_view> linesOf(std::string_view data)
{
    std::vector<std::string_view> lines;
    while (!data.empty()) {
        const std::size_t end = data.find('\n');
        lines.push_back(data.substr(0, end));
        data = end == std::string_view::npos ? std::string_view{} : data.substr(end + 1);
    }
    return lines;
}

bool isSystemMessage(const std::string& message, std::string_view income)
{
    const std::string conversion =
        "'" + tax::visibleText(income) + "' is not a valid floating point value";
    return message == tax::kOverflow || message == tax::kDivisionByZero ||
           message == tax::kInvalidOperation || message == conversion;
}

void checkRun(const tax::ModuleState& state, const tax::RunOutcome& outcome, const Recording& sink,
              std::string_view income, const tax::Locale& locale)
{
    for (const std::string& line : sink.report) {
        FUZZ_CHECK(!line.empty(), "no report line is empty");
        FUZZ_CHECK(!fuzzref::holdsInfOrNan(line), "no report line holds inf or nan");
    }
    for (const std::string& text : sink.texts) {
        FUZZ_CHECK(!fuzzref::holdsInfOrNan(text), "no label holds inf or nan");
    }
    if (!outcome.complete()) {
        FUZZ_CHECK(outcome.stoppedAtStep >= 1 && outcome.stoppedAtStep <= 10, "a step number");
        FUZZ_CHECK(isSystemMessage(outcome.message, income), "an error is a system message");
        FUZZ_CHECK(outcome.stoppedAtStep != 1 || !sink.wroteAnything(),
                   "nothing is written before the income has parsed");
        FUZZ_CHECK(!sink.chart, "a failed run leaves the chart alone");
        return;
    }
    FUZZ_CHECK(sink.report.size() >= 16 && sink.report.size() <= 19, "16 to 19 report lines");
    FUZZ_CHECK(sink.greens == 1, "the result label turns green");
    FUZZ_CHECK(sink.chart && *sink.chart == state.Tasse, "the chart shows Tasse");
    double gross = 0.0;
    for (const double t : state.Tasse) {
        FUZZ_CHECK(std::isfinite(t) && t == std::trunc(t), "a bracket tax is a whole number");
        FUZZ_CHECK(t >= -0x1p63 && t < 0x1p63, "a bracket tax fits a signed 64-bit integer");
        gross += t;
    }
    const double net = gross - state.DetrazioniTotali;
    FUZZ_CHECK(std::isfinite(net), "a complete run's net tax is finite");
    const std::size_t grossLine = sink.report.size() - 5;
    FUZZ_CHECK(sink.report[grossLine] ==
                   "Totale IMPOSTE CALCOLATE: \u20AC" + fuzzref::referenceMoney(gross, locale),
               "the bracket taxes add up to the gross tax shown");
    FUZZ_CHECK(sink.report[grossLine + 3] ==
                   "TOTALE IMPOSTE DA PAGARE : \u20AC" + fuzzref::referenceMoney(net, locale),
               "the net tax is the gross tax less the detractions");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<std::string_view> lines =
        linesOf({reinterpret_cast<const char*>(data), size});
    const auto line = [&](std::size_t i) {
        return i < lines.size() ? lines[i] : std::string_view{};
    };
    const tax::Locale& locale = line(0).starts_with('P') ? tax::kPointDecimal : tax::kItalian;

    tax::ModuleState state;
    for (std::size_t i = 0; i < 6; ++i) {
        double& entry = i < 3 ? state.LimitiScaglioni()[i] : state.Aliquote()[i - 3];
        entry = tax::parseLenient(line(11 + i), entry, locale);
    }
    tax::RunInput input;
    input.reddito = line(1);
    for (std::size_t i = 0; i < 9; ++i) {
        const std::string_view field = line(2 + i);
        tax::Item& item = i < 7 ? input.detrazioni[i] : input.deduzioni[i - 7];
        item.ticked = field.starts_with('1');
        item.text = field.empty() ? field : field.substr(1);
    }

    Recording first;
    const tax::RunOutcome outcome = tax::Calcola(state, input, locale, first);
    checkRun(state, outcome, first, input.reddito, locale);

    // The same inputs give the same run, whatever the former run left.
    Recording second;
    const tax::RunOutcome again = tax::Calcola(state, input, locale, second);
    FUZZ_CHECK(again.stoppedAtStep == outcome.stoppedAtStep && again.message == outcome.message &&
                   second == first,
               "a run is independent of the former one");
    return 0;
}
