// A zoom step of the whole window at scale 2 (QT_SCALE_FACTOR=2 unless set otherwise), on the
// calculator page after a run: every control placed and sized again, the scroll area laid out,
// and the window repainted at once. It must fit in one 60 Hz frame, 16.7 ms.

#include "bench/window/scale2main.h"
#include "tests/support/startedwindow.h"
#include "ui/widgets/zoom/zoom.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The window shown, exposed and after a run; null (and the benchmark skipped) if it never shows.
std::unique_ptr<StartedWindow> startedWindow(benchmark::State& st)
{
    auto started = std::make_unique<StartedWindow>();
    T_PRINCIPALE& window = *started->window;
    if (!QTest::qWaitForWindowExposed(&window)) {
        st.SkipWithError("the window was not shown");
        return nullptr;
    }
    QTest::keyClicks(window.ComboBoxReddito->lineEdit(), QStringLiteral("0000"));
    QApplication::processEvents();
    return started;
}

// One step per iteration, up from 100 % to the argument (300 %: every size, 125 %: two sizes
// painted before) and down again, each followed by what the event
// loop then does before the frame shows: the layout requests, the queued scrolling and the one
// paint of the whole window.
void BM_ZoomStep(benchmark::State& st)
{
    const auto started = startedWindow(st);
    if (!started)
        return;
    T_PRINCIPALE& window = *started->window;
    auto* zoom = window.findChild<ui::Zoom*>();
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

// The first visit of a zoom in a session, from the one below it: a teacher's first Ctrl++ (to
// 125 %), and the first arrival at 200 % and at 300 %, no control having been measured, nor any
// text drawn, at that size before. A new window each iteration, stepped up untimed.
void BM_ZoomFirstStep(benchmark::State& st)
{
    const int to = int(st.range(0));
    for (auto _ : st) {
        st.PauseTiming();
        auto started = startedWindow(st);
        if (!started)
            return;
        auto* zoom = started->window->findChild<ui::Zoom*>();
        while (zoom->percent() + ui::Zoom::kStep < to) {
            zoom->zoomIn();
            QApplication::processEvents();
        }
        st.ResumeTiming();
        zoom->zoomIn();
        QApplication::processEvents();
        st.PauseTiming();
        started.reset();
        QApplication::processEvents();
        st.ResumeTiming();
    }
}
BENCHMARK(BM_ZoomFirstStep)->Arg(125)->Arg(200)->Arg(300)->Unit(benchmark::kMillisecond);

// A repaint alone, for comparison: the window repainted at a zoom it has already painted at.
// Qt keeps each control's pixels in the window's buffer, so this paints what the window itself
// shows (its scroll bars and what no control covers), not the controls.
void BM_Repaint(benchmark::State& st)
{
    const auto started = startedWindow(st);
    if (!started)
        return;
    T_PRINCIPALE& window = *started->window;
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
