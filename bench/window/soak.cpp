// The soak: 100,000 consecutive keystrokes in the income box, each a calculation with the chart
// redrawn off screen. Peak memory must stay flat after the first thousand (growth under 1 MiB)
// and the last keystrokes must be no slower than the first. Prints its figures; exit code 1
// when a goal is missed.

#include "bench/window/keystrokes.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// VmHWM (peak) or VmRSS of this process, in KiB.
long statusKiB(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return -1;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    constexpr int kBlocks = 100;
    constexpr int kBlock = 1000;
    TypedWindow typed;
    std::vector<double> blockMs;
    long peakAfterFirst = 0;
    std::printf("%8s %10s %10s %12s\n", "keys", "peak KiB", "RSS KiB", "ms per 1000");
    for (int block = 1; block <= kBlocks; ++block) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kBlock; ++i)
            typed.keystroke();
        const std::chrono::duration<double, std::milli> took =
            std::chrono::steady_clock::now() - start;
        blockMs.push_back(took.count());
        if (block == 1)
            peakAfterFirst = statusKiB("VmHWM");
        if (block == 1 || block % 10 == 0)
            std::printf("%8d %10ld %10ld %12.1f\n", block * kBlock, statusKiB("VmHWM"),
                        statusKiB("VmRSS"), took.count());
    }
    const long growth = statusKiB("VmHWM") - peakAfterFirst;
    // Blocks 2-11 against 91-100: the first block warms caches up.
    const double early = median({blockMs.begin() + 1, blockMs.begin() + 11});
    const double late = median({blockMs.end() - 10, blockMs.end()});
    const bool boxes = !typed.boxes.boxes().empty();
    const bool oneSeries = typed.window->ChartTasse->model().series().size() == 1;
    std::printf("peak growth after the first 1000 keys: %ld KiB (goal < 1024)\n", growth);
    std::printf("median ms per 1000 keys: %.1f early, %.1f late, ratio %.2f (goal <= 1.25)\n",
                early, late, late / early);
    std::printf("boxes raised: %s; chart series: %s\n", boxes ? "some (fault)" : "none",
                oneSeries ? "one" : "not one (fault)");
    const bool met = growth < 1024 && late <= 1.25 * early && !boxes && oneSeries;
    std::printf("soak: %s\n", met ? "goals met" : "GOAL MISSED");
    return met ? 0 : 1;
}
