// The page "PASSO PASSO" at scale 2 (QT_SCALE_FACTOR=2 unless set otherwise): every change
// computes both columns again, writes every step line, lays them out and repaints the page, all
// within one 60 Hz frame (16.7 ms). The tables are the shipped year files.

#include "bench/window/scale2main.h"
#include "ui/pages/passopassopage.h"
#include "ui/widgets/choosers/tabledropdown.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

// An income typed in column A: the page recomputes and repaints at once.
void BM_PassoIncomeChange(benchmark::State& st)
{
    ui::PassoPassoPage page(VELDRANO_SOURCE_DIR "/data");
    page.resize(884, 590);
    if (!shownOrSkipped(page, st))
        return;
    // Five brackets against three, the longest lines of the shipped years.
    page.A.ComboBoxTabella->chooseFile("IRPEF 2021.ini");
    page.B.ComboBoxTabella->chooseFile("IRPEF 2026.ini");
    bool high = false;
    for (auto _ : st) {
        page.A.EditReddito->setText(high ? QStringLiteral("120000") : QStringLiteral("80000,5"));
        page.ricalcola();
        page.repaint();
        high = !high;
    }
    st.counters["scale"] = page.devicePixelRatioF();
}
BENCHMARK(BM_PassoIncomeChange)->Unit(benchmark::kMicrosecond);

// An example chosen: both columns filled, computed and repainted.
void BM_PassoExample(benchmark::State& st)
{
    ui::PassoPassoPage page(VELDRANO_SOURCE_DIR "/data");
    page.resize(884, 590);
    if (!shownOrSkipped(page, st))
        return;
    int example = 1;
    for (auto _ : st) {
        page.ComboBoxEsempiChange(example);
        page.repaint();
        example = example % 5 + 1;
    }
}
BENCHMARK(BM_PassoExample)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    return runBenchmarksAtScale2(argc, argv);
}
