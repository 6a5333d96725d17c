// A zoom step of the whole window at scale 2 (QT_SCALE_FACTOR=2 unless set otherwise), on the
// calculator page after a run: every control placed and sized again, the scroll area laid out,
// and the window repainted at once. It must fit in one 60 Hz frame, 16.7 ms.

#include "bench/window/scale2main.h"
#include "tests/support/startedwindow.h"
#include "ui/widgets/zoom.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

// One step per iteration, up from 100 % to the argument (300 %: every size, 125 %: two sizes
// painted before) and down again, each followed by what the event
// loop then does before the frame shows: the layout requests, the queued scrolling and the one
// paint of the whole window.
void BM_ZoomStep(benchmark::State& st)
{
    StartedWindow started;
    T_PRINCIPALE& window = *started.window;
    if (!QTest::qWaitForWindowExposed(&window)) {
        st.SkipWithError("the window was not shown");
        return;
    }
    QTest::keyClicks(window.ComboBoxReddito->lineEdit(), QStringLiteral("0000"));
    auto* zoom = window.findChild<ui::Zoom*>();
    QApplication::processEvents();
    int step = ui::Zoom::kStep;
    for (auto _ : st) {
        if (zoom->percent() + step > st.range(0) || zoom->percent() + step < ui::Zoom::kLeast)
            step = -step;
        zoom->setPercent(zoom->percent() + step);
        QApplication::processEvents();
    }
    st.counters["scale"] = window.devicePixelRatioF();
}
BENCHMARK(BM_ZoomStep)->Arg(300)->Arg(125)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A repaint alone, for comparison: the whole window at a zoom it has already painted at.
void BM_Repaint(benchmark::State& st)
{
    StartedWindow started;
    T_PRINCIPALE& window = *started.window;
    if (!QTest::qWaitForWindowExposed(&window)) {
        st.SkipWithError("the window was not shown");
        return;
    }
    window.findChild<ui::Zoom*>()->setPercent(int(st.range(0)));
    QApplication::processEvents();
    for (auto _ : st)
        window.repaint();
}
BENCHMARK(BM_Repaint)->Arg(100)->Arg(300)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    return runBenchmarksAtScale2(argc, argv);
}
