// The pay slip engine alone, with the shipped rules: one slip with its texts, what 100 € more
// leave, the curve's points for a plot 1500 device pixels wide, and the cliffs up to 60.000 and
// 250.000 €. Goals on the development machine: a slip with its texts under 20 us; the points of
// two years and the cliffs of both within 16.7 ms (one 60 Hz frame) together.

#include "tax/payslip_curve.h"
#include "tax/payslip_text.h"

#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

const tax::PayslipRules& rules(int anno)
{
    static const tax::PayslipYears years = tax::readPayslipYears(
        VELDRANO_SOURCE_DIR "/data/bustapaga", VELDRANO_SOURCE_DIR "/data/tabelle", tax::kItalian);
    for (const tax::PayslipRules& r : years.years)
        if (r.anno == anno)
            return r;
    throw std::runtime_error("no rules for the year");
}

// A RAL typed: the slip, its lines and what 100 € more leave, as the page writes them.
void BM_PayslipRalChange(benchmark::State& st)
{
    const tax::PayslipRules& r = rules(2025);
    tax::PayslipInput input;
    input.ral = 3000000;
    for (auto _ : st) {
        input.ral = input.ral == 3000000 ? 3000001 : 3000000;
        const auto lines = tax::payslipLines(tax::computePayslip(r, input), r, tax::kItalian);
        const tax::Marginal m = tax::marginalOf(r, input);
        benchmark::DoNotOptimize(lines.data());
        benchmark::DoNotOptimize(m.kept);
    }
}
BENCHMARK(BM_PayslipRalChange)->Unit(benchmark::kMicrosecond);

void BM_PayslipNet(benchmark::State& st)
{
    const tax::PayslipRules& r = rules(2024);
    tax::PayslipInput input;
    tax::Cents ral = 0;
    for (auto _ : st) {
        input.ral = ral = (ral + 123457) % 25000000;
        benchmark::DoNotOptimize(tax::nettoOf(r, input));
    }
}
BENCHMARK(BM_PayslipNet);

// The lines of the curve: a point and its marginal rate per device pixel.
void BM_PayslipCurve(benchmark::State& st)
{
    const tax::PayslipRules& r = rules(2025);
    for (auto _ : st)
        benchmark::DoNotOptimize(tax::payslipCurve(r, {}, 6000000, 1500).data());
}
BENCHMARK(BM_PayslipCurve)->Unit(benchmark::kMillisecond);

void BM_PayslipCliffs(benchmark::State& st)
{
    const tax::PayslipRules& r = rules(2024);
    for (auto _ : st)
        benchmark::DoNotOptimize(
            tax::payslipCliffs(r, {}, st.range(0) * 100, tax::kItalian).data());
}
BENCHMARK(BM_PayslipCliffs)->Arg(60000)->Arg(250000)->Unit(benchmark::kMillisecond);

// What a change besides the RAL costs the page: two years' points and cliffs up to 60.000 €.
void BM_PayslipTwoYears(benchmark::State& st)
{
    for (auto _ : st)
        for (const int anno : {2024, 2025}) {
            benchmark::DoNotOptimize(tax::payslipCurve(rules(anno), {}, 6000000, 1500).data());
            benchmark::DoNotOptimize(
                tax::payslipCliffs(rules(anno), {}, 6000000, tax::kItalian).data());
        }
}
BENCHMARK(BM_PayslipTwoYears)->Unit(benchmark::kMillisecond);

} // namespace
