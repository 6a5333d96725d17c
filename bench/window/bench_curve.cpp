// The tax curve of the page "CURVA DELLE IMPOSTE" at scale 2: the plot is 560 x 470 logical px,
// 1120 x 940 device px. Recomputing both tables' lines (one point per device pixel) and painting
// them must fit in one 60 Hz frame, 16.7 ms.

#include "bench/window/scale2main.h"
#include "ui/curve/curvemodel.h"
#include "ui/curve/curvepainter.h"
#include "ui/curve/curveplot.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

constexpr int kWidth = 560;
constexpr int kHeight = 470;
constexpr double kScale = 2.0;
constexpr int kSteps = static_cast<int>(kWidth * kScale);

curve::CurveModel comparedModel(double upper)
{
    curve::CurveModel model;
    tax::ModuleState table2026;
    table2026.Aliquote()[1] = 0.33;
    model.setSecond(curve::CurveTable{QStringLiteral("IRPEF 2026"), tax::bracketTable(table2026)});
    model.setUpper(upper);
    model.setMarked(30000.0);
    return model;
}

// Both tables' lines, one point per device pixel; the step count alternates so nothing is reused.
void BM_CurveRecompute(benchmark::State& st)
{
    curve::CurveModel model = comparedModel(static_cast<double>(st.range(0)));
    int steps = kSteps;
    for (auto _ : st) {
        model.sample(steps);
        benchmark::DoNotOptimize(model.points(1).data());
        steps = steps == kSteps ? kSteps + 1 : kSteps;
    }
    st.counters["points"] = static_cast<double>(model.points(0).size() + model.points(1).size());
}
BENCHMARK(BM_CurveRecompute)->Arg(100000)->Arg(10000000)->Unit(benchmark::kMicrosecond);

// One paint of the sampled lines, the limits, the legend and a readout, at scale 2.
void BM_CurveRepaint(benchmark::State& st)
{
    curve::CurveModel model = comparedModel(100000.0);
    model.sample(kSteps);
    QImage image(QSize(kWidth, kHeight) * kScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kScale);
    const QFont font(QStringLiteral("Segoe UI"));
    const QLocale locale(QLocale::Italian, QLocale::Italy);
    for (auto _ : st) {
        QPainter painter(&image);
        benchmark::DoNotOptimize(
            paintCurve(painter, model, 39243.0, QRectF(0, 0, kWidth, kHeight), font, locale));
    }
}
BENCHMARK(BM_CurveRepaint)->Unit(benchmark::kMicrosecond);

// What a change of the upper income costs before the frame shows: recompute, then repaint.
void BM_CurveRecomputeAndRepaint(benchmark::State& st)
{
    curve::CurveModel model = comparedModel(100000.0);
    QImage image(QSize(kWidth, kHeight) * kScale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(kScale);
    const QFont font(QStringLiteral("Segoe UI"));
    const QLocale locale(QLocale::Italian, QLocale::Italy);
    int steps = kSteps;
    for (auto _ : st) {
        model.sample(steps);
        QPainter painter(&image);
        benchmark::DoNotOptimize(
            paintCurve(painter, model, 39243.0, QRectF(0, 0, kWidth, kHeight), font, locale));
        steps = steps == kSteps ? kSteps + 1 : kSteps;
    }
}
BENCHMARK(BM_CurveRecomputeAndRepaint)->Unit(benchmark::kMicrosecond);

// The widget itself, shown at scale 2 (QT_SCALE_FACTOR=2 unless set otherwise): a readout move
// that repaints it at once, sampling included when the size or scale changed.
void BM_CurvePlotRepaint(benchmark::State& st)
{
    curve::CurvePlot plot;
    plot.model() = comparedModel(100000.0);
    plot.resize(kWidth, kHeight);
    if (!shownOrSkipped(plot, st))
        return;
    double income = 39000.0;
    for (auto _ : st) {
        plot.setReadout(income);
        plot.repaint();
        income = income == 39000.0 ? 40000.0 : 39000.0;
    }
    st.counters["scale"] = plot.devicePixelRatioF();
    st.counters["steps"] = plot.model().sampledSteps();
}
BENCHMARK(BM_CurvePlotRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char* argv[])
{
    return runBenchmarksAtScale2(argc, argv);
}
