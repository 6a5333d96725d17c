/*
 * Checks that chart::niceAxis picks round ticks which cover the values and 0 within an interval
 * budget, and that chart::groupedNumber writes numbers with the separators of a locale. A slot
 * ending in _data fills a table, and Qt Test runs the slot of the same name once per row; the
 * magnitude test loops over its own combinations instead. The slots share no state, so their order
 * does not matter. runValueAxisTests runs them and returns Qt Test's result, 0 when all pass.
 */
#include "ui/chart/valueaxis.h"

#include <QTest>
#include <cmath>
#include <limits>

class TestValueAxis : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void roundTicksCoverTheValues_data();
    void roundTicksCoverTheValues();
    void ticksStayRoundAndFewEnough();
    void numbersAreGroupedByTheLocale_data();
    void numbersAreGroupedByTheLocale();
};

void TestValueAxis::roundTicksCoverTheValues_data()
{
    QTest::addColumn<double>("lo");
    QTest::addColumn<double>("hi");
    QTest::addColumn<int>("maxIntervals");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("decimals");

    // 2300 over 5 intervals is 460 each, rounded up to a step of 500, so the axis ends at 5 * 500
    // = 2500. The step is rounded, not the end: 6440 / 5 = 1288 gives 2000, and four steps are
    // enough.
    QTest::newRow("10000") << 0.0 << 2300.0 << 5 << 0.0 << 2500.0 << 500.0 << 0;
    QTest::newRow("30000") << 0.0 << 6440.0 << 5 << 0.0 << 8000.0 << 2000.0 << 0;
    QTest::newRow("100000") << 0.0 << 21500.0 << 5 << 0.0 << 25000.0 << 5000.0 << 0;
    QTest::newRow("a value on a tick") << 0.0 << 20000.0 << 5 << 0.0 << 20000.0 << 5000.0 << 0;
    // With no span to divide, the axis falls back to 0..1000 rather than a step of 0.
    QTest::newRow("all zero") << 0.0 << 0.0 << 5 << 0.0 << 1000.0 << 200.0 << 0;
    QTest::newRow("negative only") << -3000.0 << 0.0 << 5 << -3000.0 << 0.0 << 1000.0 << 0;
    QTest::newRow("both sides") << -3000.0 << 2000.0 << 5 << -3000.0 << 2000.0 << 1000.0 << 0;
    // 0 has to be a tick, so values on both sides take two intervals even when one is asked for.
    QTest::newRow("both sides, one interval asked")
        << -1100.0 << 2100.0 << 1 << -2500.0 << 2500.0 << 2500.0 << 0;
    // 3200 / 2 = 1600 suggests a step of 2000, but rounding out to -2000..4000 would take three
    // intervals. The next step, 2500, fits in two.
    QTest::newRow("rounding out needs a larger step")
        << -1100.0 << 2100.0 << 2 << -2500.0 << 2500.0 << 2500.0 << 0;
    QTest::newRow("cents") << 0.0 << 0.03 << 5 << 0.0 << 0.03 << 0.01 << 2;
    // The step does not go below 0.01, so two decimals are enough for the labels.
    QTest::newRow("below a cent") << 0.0 << 0.001 << 5 << 0.0 << 0.01 << 0.01 << 2;
    QTest::newRow("tenths") << 0.0 << 0.7 << 4 << 0.0 << 0.8 << 0.2 << 1;
    // A NaN or infinite end counts as 0 while the other end keeps its value; with 0 and infinity
    // that leaves the all-zero axis.
    QTest::newRow("not a number ignored")
        << std::numeric_limits<double>::quiet_NaN() << 500.0 << 5 << 0.0 << 500.0 << 100.0 << 0;
    QTest::newRow("infinity ignored")
        << 0.0 << std::numeric_limits<double>::infinity() << 5 << 0.0 << 1000.0 << 200.0 << 0;
}

void TestValueAxis::roundTicksCoverTheValues()
{
    QFETCH(double, lo);
    QFETCH(double, hi);
    QFETCH(int, maxIntervals);
    const chart::ValueAxis axis = chart::niceAxis(lo, hi, maxIntervals);
    // QTEST compares doubles with a relative tolerance, which absorbs rounding in steps like 0.01,
    // but an expected 0 matches nothing except 0.
    QTEST(axis.min, "min");
    QTEST(axis.max, "max");
    QTEST(axis.step, "step");
    QTEST(axis.decimals, "decimals");
}

// Over many magnitudes the ticks include 0, cover the values, keep to the interval budget and
// waste at most one interval beyond each end.
void TestValueAxis::ticksStayRoundAndFewEnough()
{
    for (double hi : {1.0, 7.0, 99.0, 1234.5, 28000.0, 9.2e18, 1e250}) {
        for (double loShare : {0.0, -0.3, -1.0, -4.0}) {
            for (int budget = 1; budget <= 8; ++budget) {
                const double lo = hi * loShare;
                const chart::ValueAxis axis = chart::niceAxis(lo, hi, budget);
                const QByteArray where = QByteArray::number(lo) + ".." + QByteArray::number(hi) +
                                         " in " + QByteArray::number(budget);
                QVERIFY2(std::isfinite(axis.min) && std::isfinite(axis.max), where);
                QVERIFY2(axis.min <= std::min(lo, 0.0) && axis.max >= hi, where);
                // A budget of 1 cannot be kept with values on both sides of 0, hence the floor of
                // 2 there.
                QVERIFY2(axis.intervals() <= std::max(budget, loShare < 0 ? 2 : 1), where);
                QVERIFY2(axis.intervals() >= 1, where);
                QVERIFY2(axis.min > std::min(lo, 0.0) - axis.step, where);
                // min has to be a whole multiple of step, which puts 0 on a tick; the tolerance
                // allows for the inexact division.
                const double first = axis.min / axis.step;
                QVERIFY2(std::abs(first - std::round(first)) < 1e-6, where);
            }
        }
    }
    // Values at the edge of the double range still give finite ticks.
    const double most = std::numeric_limits<double>::max();
    // Here hi - lo itself overflows to infinity, so the step cannot come from a plain subtraction.
    for (int budget = 1; budget <= 8; ++budget) {
        const chart::ValueAxis axis = chart::niceAxis(-most, most, budget);
        QVERIFY(std::isfinite(axis.min) && std::isfinite(axis.max) && axis.min < axis.max);
        QVERIFY(axis.intervals() <= std::max(budget, 2));
    }
}

void TestValueAxis::numbersAreGroupedByTheLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");

    const QLocale italian(QLocale::Italian, QLocale::Italy);
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QTest::newRow("it thousands") << italian << 21500.0 << 0 << "21.500";
    QTest::newRow("it millions") << italian << 1234567.0 << 0 << "1.234.567";
    QTest::newRow("it negative") << italian << -3000.0 << 0 << "-3.000";
    QTest::newRow("it small") << italian << 500.0 << 0 << "500";
    QTest::newRow("it decimals") << italian << 2500.5 << 1 << "2.500,5";
    QTest::newRow("en thousands") << english << 21500.0 << 0 << "21,500";
    // The C locale leaves grouping out by default; the chart groups all the same.
    QTest::newRow("c locale") << QLocale::c() << 21500.0 << 0 << "21,500";
}

void TestValueAxis::numbersAreGroupedByTheLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(double, value);
    QFETCH(int, decimals);
    QTEST(chart::groupedNumber(value, decimals, locale), "text");
}

int runValueAxisTests(int argc, char** argv)
{
    TestValueAxis tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_valueaxis.moc"
