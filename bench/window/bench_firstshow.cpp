// Each added page's first show at scale 2 (QT_SCALE_FACTOR=2 unless set otherwise): in a window
// just started on the calculator page, with the shipped year tables, the page's tab is chosen and
// the event loop does what it does before the frame shows (the page built and mounted, handed
// the calculator's table, laid out, painted and flushed). Goal: one 60 Hz frame, 16.7 ms.
// The added pages are the tabs after HELP, whichever they are: a page added later is measured
// without a change here.

#include "bench/window/scale2main.h"
#include "tests/support/startedwindow.h"

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>

namespace {

// A window started as the benchmark's tests start one, the tables beside it; null (and the
// benchmark skipped) if it never shows.
std::unique_ptr<StartedWindow> startedWindow(benchmark::State* st)
{
    auto started = std::make_unique<StartedWindow>();
    started->folder.addTables(QStringLiteral(VELDRANO_SOURCE_DIR "/data/tabelle"));
    if (!QTest::qWaitForWindowExposed(started->window.get())) {
        if (st)
            st->SkipWithError("the window was not shown");
        return nullptr;
    }
    QApplication::processEvents();
    return started;
}

// A new window each iteration, untimed; the first show of the tab at `index` timed.
void firstShow(benchmark::State& st, int index)
{
    for (auto _ : st) {
        st.PauseTiming();
        auto started = startedWindow(&st);
        if (!started)
            return;
        QTabWidget* pages = started->window->PageControl1;
        st.ResumeTiming();
        pages->setCurrentIndex(index);
        QApplication::processEvents();
        st.PauseTiming();
        if (pages->currentWidget()->children().isEmpty()) {
            st.SkipWithError("the page was not built at its first show");
            return;
        }
        started.reset();
        QApplication::processEvents();
        st.ResumeTiming();
    }
    st.counters["scale"] = qApp->devicePixelRatio();
}

// One benchmark for each tab after HELP, named after its sheet: BM_FirstShow/TabSheetCurva.
void registerAddedPages()
{
    const auto started = startedWindow(nullptr);
    if (!started)
        return;
    const QTabWidget* pages = started->window->PageControl1;
    for (int i = pages->indexOf(started->window->HELP) + 1; i < pages->count(); ++i) {
        const std::string name = "BM_FirstShow/" + pages->widget(i)->objectName().toStdString();
        benchmark::RegisterBenchmark(name.c_str(), firstShow, i)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    return runBenchmarksAtScale2(argc, argv, registerAddedPages);
}
