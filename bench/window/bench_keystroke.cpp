// One keystroke in the income box through the window, offscreen: the key event, the run, every
// control written, the chart rebuilt and repainted. Goal: under 2 ms median.

#include "bench/window/keystrokes.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <vector>

namespace {

void BM_Keystroke(benchmark::State& st)
{
    TypedWindow typed;
    for (int i = 0; i < 200; ++i)
        typed.keystroke(); // fonts, caches and the first chart paint out of the way
    std::vector<double> seconds;
    seconds.reserve(static_cast<std::size_t>(st.max_iterations));
    for (auto _ : st) {
        const auto start = std::chrono::steady_clock::now();
        typed.keystroke();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        st.SetIterationTime(took.count());
        seconds.push_back(took.count());
    }
    if (!typed.boxes.boxes().empty())
        st.SkipWithError("a keystroke raised a box");
    std::sort(seconds.begin(), seconds.end());
    const auto at = [&](double q) { return seconds[std::size_t(q * double(seconds.size() - 1))]; };
    st.counters["median_us"] = at(0.5) * 1e6;
    st.counters["p99_us"] = at(0.99) * 1e6;
    st.counters["max_us"] = seconds.back() * 1e6;
}
BENCHMARK(BM_Keystroke)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(5000);

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
