// Reading config.ini files just under the 64 MiB cap, whose one key lies after millions of lines
// that the reader passes over. Goal: under 1 s each, so that start-up stays within a second, and a
// peak memory within a few times the file's size (the peak_MiB counter: the whole process).

#include "tax/config.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace {

namespace fs = std::filesystem;

// Writes lines count times after head, then tail, as <temp>/<name>/config.ini.
fs::path writeConfig(const std::string& name, const std::string& head,
                     const std::function<std::string(long)>& line, long count,
                     const std::string& tail)
{
    const fs::path folder = fs::temp_directory_path() / ("veldrano-bench-config-" + name);
    fs::create_directories(folder);
    std::ofstream out(folder / "config.ini", std::ios::binary);
    out << head;
    for (long i = 0; i < count; ++i) {
        out << line(i);
    }
    out << tail;
    return folder;
}

void load(benchmark::State& st, const fs::path& folder)
{
    for (auto _ : st) {
        tax::ModuleState state;
        const tax::ConfigResult result = tax::CaricaConfigurazione(state, folder, tax::kItalian);
        if (result.outcome != tax::ConfigOutcome::Read || state.LimitiScaglioni()[1] != 60000) {
            st.SkipWithError("the key after the lines was not read");
        }
        benchmark::DoNotOptimize(state);
    }
    st.SetBytesProcessed(st.iterations() * static_cast<long>(fs::file_size(folder / "config.ini")));
#ifndef _WIN32
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    st.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
    fs::remove_all(folder);
}

// 31 million "=" lines in the section, as in the file that once took 2.2 GB.
void BM_LoadEqualsLines(benchmark::State& st)
{
    load(st, writeConfig(
                 "equals", "[Scaglioni]\n", [](long) { return std::string("=\n"); }, 31'000'000,
                 "Limite2=60000\n"));
}
BENCHMARK(BM_LoadEqualsLines)->Unit(benchmark::kMillisecond)->Iterations(3);

// 5.8 million distinct keys.
void BM_LoadDistinctKeys(benchmark::State& st)
{
    load(st, writeConfig(
                 "keys", "[Scaglioni]\n", [](long i) { return "k" + std::to_string(i) + "=1\n"; },
                 5'800'000, "Limite2=60000\n"));
}
BENCHMARK(BM_LoadDistinctKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same as UTF-16 with its mark: 10 million "=" lines.
void BM_LoadUtf16Lines(benchmark::State& st)
{
    const auto utf16 = [](const std::string& ascii) {
        std::string out;
        for (const char c : ascii) {
            out += c;
            out += '\0';
        }
        return out;
    };
    const std::string line = utf16("=\r\n");
    load(st, writeConfig(
                 "utf16", "\xFF\xFE" + utf16("[Scaglioni]\r\n"), [&](long) { return line; },
                 10'000'000, utf16("Limite2=60000\r\n")));
}
BENCHMARK(BM_LoadUtf16Lines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
