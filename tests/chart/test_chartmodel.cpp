#include "tests/chart/charttaxes.h"
#include "ui/chart/chartaccessible.h"

#include <QTest>

using namespace charttest;

class TestChartModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void startsWithoutSeries();
    void chartStepGivesThePoints_data();
    void chartStepGivesThePoints();
    void chartStepTakesEveryBracketOfTheTable_data();
    void chartStepTakesEveryBracketOfTheTable();
    void rebuildsKeepOneSeries();
    void clearingTheModelDropsEverySeries();
    void describesWhatItShows();
};

void TestChartModel::startsWithoutSeries()
{
    chart::BarChart chart;
    setUpLikeWindow(chart);
    QVERIFY(chart.model().series().empty());
    QCOMPARE(chart.model().title(), kChartTitle);
}

void TestChartModel::chartStepGivesThePoints_data()
{
    QTest::addColumn<Taxes>("taxes");
    QTest::newRow("10000") << kTaxes10000;
    QTest::newRow("30000") << kTaxes30000;
    QTest::newRow("100000") << kTaxes100000;
    QTest::newRow("negative bracket") << Taxes{-1500.5, 0, 0};
}

void TestChartModel::chartStepGivesThePoints()
{
    QFETCH(Taxes, taxes);
    chart::BarChart chart;
    setUpLikeWindow(chart);
    chart::showBracketTaxes(chart, taxes);

    const auto& series = chart.model().series();
    QCOMPARE(series.size(), std::size_t{1});
    QCOMPARE(series.front()->title(), QStringLiteral("Imposte per Scaglione"));
    const auto& points = series.front()->points();
    QCOMPARE(points.size(), std::size_t{3});
    const std::array<QString, 3> labels{"Scaglione 1", "Scaglione 2", "Scaglione 3+"};
    const std::array<QColor, 3> colors{kRed, kBlue, kGreen};
    for (std::size_t i = 0; i < 3; ++i) {
        QCOMPARE(points[i].value, taxes[i]);
        QCOMPARE(points[i].label, labels[i]);
        QCOMPARE(points[i].color, colors[i]);
    }
}

// Tables of other lengths than the calculator's three: one bar a bracket, the last one "+", the
// colours past the first three of their own.
void TestChartModel::chartStepTakesEveryBracketOfTheTable_data()
{
    QTest::addColumn<std::vector<double>>("taxes");
    QTest::addColumn<QStringList>("labels");
    QTest::newRow("one bracket") << std::vector<double>{6000} << QStringList{"Scaglione 1+"};
    QTest::newRow("five brackets")
        << std::vector<double>{3450, 3510, 10260, 8200, 10750}
        << QStringList{"Scaglione 1", "Scaglione 2", "Scaglione 3", "Scaglione 4", "Scaglione 5+"};
}

void TestChartModel::chartStepTakesEveryBracketOfTheTable()
{
    QFETCH(std::vector<double>, taxes);
    QFETCH(QStringList, labels);
    chart::BarChart chart;
    setUpLikeWindow(chart);
    chart::showBracketTaxes(chart, taxes);

    QCOMPARE(chart.model().series().size(), std::size_t{1});
    const auto& points = chart.model().series().front()->points();
    QCOMPARE(points.size(), taxes.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        QCOMPARE(points[i].value, taxes[i]);
        QCOMPARE(points[i].label, labels[qsizetype(i)]);
        QCOMPARE(points[i].color, chart::bracketColour(i));
        for (std::size_t j = 0; j < i; ++j)
            QVERIFY(points[i].color != points[j].color);
    }
}

void TestChartModel::rebuildsKeepOneSeries()
{
    chart::BarChart chart;
    setUpLikeWindow(chart);
    chart::showBracketTaxes(chart, kTaxes100000);
    chart::showBracketTaxes(chart, kTaxes10000);
    QCOMPARE(chart.model().series().size(), std::size_t{1});
    const auto& points = chart.model().series().front()->points();
    QCOMPARE(points.size(), std::size_t{3});
    QCOMPARE(points[0].value, 2300.0);
    QCOMPARE(points[1].value, 0.0);
    QCOMPARE(points[2].value, 0.0);

    // One run per keystroke: typing a long income never piles up series or points.
    for (int run = 0; run < 2000; ++run) {
        chart::showBracketTaxes(chart, run % 2 == 0 ? kTaxes30000 : kTaxes100000);
    }
    QCOMPARE(chart.model().series().size(), std::size_t{1});
    QCOMPARE(chart.model().series().front()->points().size(), std::size_t{3});
    QCOMPARE(chart.model().series().front()->points()[2].value, 21500.0);
}

void TestChartModel::clearingTheModelDropsEverySeries()
{
    chart::ChartModel model;
    model.addBarSeries().addPoint(1, "a", kRed);
    auto& second = model.addBarSeries();
    second.setTitle("due");
    QCOMPARE(model.series().size(), std::size_t{2});
    QCOMPARE(model.series()[1]->title(), QStringLiteral("due"));
    QVERIFY(model.series()[1]->points().empty());

    model.clearSeries();
    QVERIFY(model.series().empty());
    model.clearSeries(); // emptying an empty list is harmless
    QVERIFY(model.series().empty());
}

// What a screen reader hears as the chart's description: the legend's numbers, with the sign
// and separators of the locale; nothing before the first run; every series when there are several.
void TestChartModel::describesWhatItShows()
{
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    chart::BarChart chart;
    setUpLikeWindow(chart);
    QCOMPARE(chart::describe(chart.model(), italian), QString());

    chart::showBracketTaxes(chart, Taxes{-1500.5, 0, 1234567});
    QCOMPARE(chart::describe(chart.model(), italian),
             QStringLiteral("Imposte per Scaglione: Scaglione 1 €-1.500,50; Scaglione 2 €0; "
                            "Scaglione 3+ €1.234.567"));

    chart::BarSeries& second = chart.addBarSeries();
    second.setTitle(QStringLiteral("Altra"));
    second.addPoint(0.25, QStringLiteral("a"), kRed);
    QVERIFY(chart::describe(chart.model(), italian).endsWith(QStringLiteral(". Altra: a €0,25")));
}

int runChartModelTests(int argc, char** argv)
{
    TestChartModel tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_chartmodel.moc"
