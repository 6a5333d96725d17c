#pragma once

// The main of the window's frame benchmarks: a class's whiteboard is at scale 2, so Qt runs at
// QT_SCALE_FACTOR=2 unless the caller set a scale, then every benchmark of the executable runs,
// with those that `registerMore` registers once the application exists. Each benchmark shows
// what it measures with shownOrSkipped.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <benchmark/benchmark.h>

// Shows the widget and waits until it is on screen; false, the benchmark skipped, if it never is.
inline bool shownOrSkipped(QWidget& widget, benchmark::State& st)
{
    widget.show();
    if (QTest::qWaitForWindowExposed(&widget))
        return true;
    st.SkipWithError("the widget was not shown");
    return false;
}

inline int runBenchmarksAtScale2(int argc, char* argv[], void (*registerMore)() = nullptr)
{
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    if (registerMore)
        registerMore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
