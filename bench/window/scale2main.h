#pragma once

// The main of the window's frame benchmarks: a class's whiteboard is at scale 2, so Qt runs at
// QT_SCALE_FACTOR=2 unless the caller set a scale, then every benchmark of the executable runs.

#include <QApplication>
#include <benchmark/benchmark.h>

inline int runBenchmarksAtScale2(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR"))
        qputenv("QT_SCALE_FACTOR", "2");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
