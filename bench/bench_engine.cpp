// The engine alone: one complete run with its texts, and Money text.
// Goals on the development machine: a run under 2 us median, Money text under 100 ns.

#include "tax/engine.h"
#include "tax/numbers.h"
#include "tests/support/recording.h"

#include <benchmark/benchmark.h>

namespace {

// Takes every text the way a window would, without keeping it.
class CountingSink final : public tax::RunSink
{
public:
    void clearReport() override { ++effects; }
    void appendReport(std::string_view line) override { bytes += line.size(); }
    void setLabel(tax::Label, std::string_view text) override { bytes += text.size(); }
    void setResultGreen() override { ++effects; }
    void rebuildChart(std::span<const double> tasse) override { sum += tasse[2]; }

    std::size_t bytes = 0;
    int effects = 0;
    double sum = 0.0;
};

void BM_Run100000TwoItems(benchmark::State& st)
{
    tax::ModuleState state;
    tax::RunInput input{.reddito = "100000", .detrazioni = {}, .deduzioni = {}};
    input.detrazioni[0] = {true, "1000"};
    input.deduzioni[0] = {true, "1000"};
    CountingSink sink;
    for (auto _ : st) {
        const tax::RunOutcome outcome = tax::Calcola(state, input, tax::kItalian, sink);
        benchmark::DoNotOptimize(outcome);
    }
    benchmark::DoNotOptimize(sink.bytes);
}
BENCHMARK(BM_Run100000TwoItems);

// The same run copying every effect, as the engine's tests see it.
void BM_Run100000Recorded(benchmark::State& st)
{
    tax::ModuleState state;
    tax::RunInput input{.reddito = "100000", .detrazioni = {}, .deduzioni = {}};
    input.detrazioni[0] = {true, "1000"};
    input.deduzioni[0] = {true, "1000"};
    RecordingSink sink;
    for (auto _ : st) {
        sink.effects.clear();
        const tax::RunOutcome outcome = tax::Calcola(state, input, tax::kItalian, sink);
        benchmark::DoNotOptimize(outcome);
    }
}
BENCHMARK(BM_Run100000Recorded);

void BM_MoneyText(benchmark::State& st)
{
    double v = 1234567.895;
    for (auto _ : st) {
        benchmark::DoNotOptimize(v);
        std::string text = tax::moneyText(v, tax::kItalian);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_MoneyText);

} // namespace
