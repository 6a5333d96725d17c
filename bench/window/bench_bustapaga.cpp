// The page "BUSTA PAGA" at scale 2 (QT_SCALE_FACTOR=2 unless set otherwise), with the shipped
// rules and tables: a RAL typed writes every step again and repaints the page (the curve keeps
// its lines and moves its mark); a change of the days computes both years' curve and cliffs
// again and repaints; each within one 60 Hz frame (16.7 ms).

#include "bench/window/scale2main.h"
#include "ui/pages/bustapagapage.h"
#include "ui/pages/bustapagapage_curve.h"

#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

void BM_BustaPagaRalChange(benchmark::State& st)
{
    ui::BustaPagaPage page(VELDRANO_SOURCE_DIR "/data");
    page.resize(884, 590);
    if (!shownOrSkipped(page, st))
        return;
    bool high = false;
    for (auto _ : st) {
        page.EditRAL->setText(high ? QStringLiteral("34996,01") : QStringLiteral("30000"));
        page.ricalcola();
        page.repaint();
        high = !high;
    }
    st.counters["scale"] = page.devicePixelRatioF();
}
BENCHMARK(BM_BustaPagaRalChange)->Unit(benchmark::kMicrosecond);

// The curve's other inputs: its lines sampled again at the paint, one step per device pixel.
void BM_BustaPagaCurveChange(benchmark::State& st)
{
    ui::BustaPagaPage page(VELDRANO_SOURCE_DIR "/data");
    page.resize(884, 590);
    if (!shownOrSkipped(page, st))
        return;
    bool part = false;
    for (auto _ : st) {
        page.EditGiorni->setText(part ? QStringLiteral("200") : QStringLiteral("365"));
        page.ricalcola();
        page.repaint();
        part = !part;
    }
    st.counters["steps"] = page.ChartBustaPaga->sampledSteps();
}
BENCHMARK(BM_BustaPagaCurveChange)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    return runBenchmarksAtScale2(argc, argv);
}
