// The chart inside the window: runs through the income box rebuild it, a failed run leaves it
// exactly as it was.

#include "tests/chart/chartimage.h"
#include "tests/chart/charttaxes.h"
#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

using namespace charttest;

namespace {

// Flattens the chart into one list, series by series and point by point, so a test can compare all
// bar values, and their order, at once.
std::vector<double> valuesOf(const chart::BarChart& chart)
{
    std::vector<double> values;
    for (const auto& series : chart.model().series()) {
        for (const chart::BarPoint& point : series->points()) {
            values.push_back(point.value);
        }
    }
    return values;
}

} // namespace

// The tests reach the widgets through started_ by object name, so started_ must hold a window
// before a helper runs, and renaming a widget in the window breaks them.
class TestWindowChart : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    // Looks the chart up afresh on each call. A missing chart aborts the run, since there is
    // nothing to return a reference to and QVERIFY cannot be used in a function that returns a
    // value.
    chart::BarChart& chartTasse()
    {
        auto* chart = started_->window->findChild<chart::BarChart*>(QStringLiteral("ChartTasse"));
        if (!chart) {
            qFatal("the window has no ChartTasse");
        }
        return *chart;
    }

    // Clears the box first, so the text replaces an earlier income, then sends real key presses so
    // that the window reacts as it does to a user.
    void typeIncome(const QString& text)
    {
        auto* box = started_->window->findChild<QComboBox*>(QStringLiteral("ComboBoxReddito"));
        QVERIFY(box);
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), text);
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void noBarBeforeTheFirstRun()
    {
        QVERIFY(chartTasse().model().series().empty());
        QCOMPARE(chartTasse().model().title(), kChartTitle);
        const QImage image = render(chartTasse());
        QCOMPARE(image.size(), QSize(357, 294));
        // The legend uses these colours too, so a count of 0 means that neither bars nor legend
        // are painted yet.
        for (const QColor& color : {kRed, kBlue, kGreen}) {
            QCOMPARE(countPixels(image, color), 0);
        }
    }

    void aRunThroughTheIncomeBoxGivesItsTaxes_data()
    {
        QTest::addColumn<QString>("income");
        QTest::addColumn<Taxes>("taxes");
        QTest::newRow("10000") << "10000" << kTaxes10000;
        QTest::newRow("30000") << "30000" << kTaxes30000;
        QTest::newRow("100000") << "100000" << kTaxes100000;
    }

    void aRunThroughTheIncomeBoxGivesItsTaxes()
    {
        QFETCH(QString, income);
        QFETCH(Taxes, taxes);
        typeIncome(income); // one complete run per keystroke
        // Typing "30000" runs 3, 30, 300, 3000 and 30000, so a single series shows that each run
        // replaces the one before.
        QCOMPARE(chartTasse().model().series().size(), std::size_t{1});
        QCOMPARE(valuesOf(chartTasse()), std::vector<double>(taxes.begin(), taxes.end()));
        // Neither the cleared box nor the partial incomes may raise a message.
        QVERIFY(started_->boxes.boxes().empty());
    }

    // Goes from a large income to a small one, so that bars or a scale left over from the first
    // run would show up in the second image.
    void theLastRunAloneIsDrawn()
    {
        typeIncome(QStringLiteral("100000"));
        const QImage before = render(chartTasse());
        const auto red = leftmostPatch(before, kRed);
        const auto blue = leftmostPatch(before, kBlue);
        const auto green = leftmostPatch(before, kGreen);
        QVERIFY(red && blue && green);
        // The bars stand in the order red, blue, green, with heights following 6440 < 7700 <
        // 21500.
        QVERIFY(red->right() < blue->left() && blue->right() < green->left());
        QVERIFY(red->height() < blue->height() && blue->height() < green->height());

        typeIncome(QStringLiteral("10000"));
        const QImage after = render(chartTasse());
        const auto tall = leftmostPatch(after, kRed);
        QVERIFY(tall);
        // On the old scale this bar would reach about 2300 / 21500 = 11 % of the green bar's
        // height, so 80 % is out of reach unless the axis is fitted again.
        QVERIFY(tall->height() > green->height() * 0.8); // 2300 on a scale of its own
        // The 21500 bar is gone: green is left only in the legend, right of every bar.
        const auto legendGreen = leftmostPatch(after, kGreen);
        QVERIFY(legendGreen && legendGreen->left() > green->right());
        QCOMPARE(chartTasse().model().series().size(), std::size_t{1});
    }

    void aFailedRunChangesNothing_data()
    {
        QTest::addColumn<QString>("deduzione"); // ticked twice after the first run, if any
        QTest::addColumn<QString>("typed");     // one edit behind "100000"
        QTest::addColumn<QString>("error");
        QTest::newRow("not a number") << QString() << "x"
                                      << "Errore: '100000x' is not a valid floating point value";
        // The sum of the deductions overflows, after the report's first lines were written.
        QTest::newRow("fails after the report began") << "1e308"
                                                      << "0"
                                                      << "Errore: Floating point overflow";
    }

    void aFailedRunChangesNothing()
    {
        QFETCH(QString, deduzione);
        QFETCH(QString, typed);
        QFETCH(QString, error);
        typeIncome(QStringLiteral("100000"));
        // Kept for comparing addresses after the failed run: a series rebuilt with equal values
        // would pass the value check but should not pass this one.
        const chart::BarSeries* series = chartTasse().model().series().front().get();
        const QImage before = render(chartTasse());
        if (!deduzione.isEmpty()) {
            // Either deduction alone fits in a double, but 1e308 + 1e308 exceeds its maximum of
            // about 1.8e308, so both must be filled in for the sum to overflow.
            for (const char* name : {"ContributiPre", "AltreDeduzioni"}) {
                auto* check =
                    started_->window->findChild<QCheckBox*>(QStringLiteral("Check") + name);
                auto* edit = started_->window->findChild<QLineEdit*>(QStringLiteral("Edit") + name);
                QVERIFY(check && edit);
                check->setChecked(true);
                edit->setText(deduzione);
            }
        }

        auto* box = started_->window->findChild<QComboBox*>(QStringLiteral("ComboBoxReddito"));
        // Puts the cursor at the end with nothing selected, so the key is appended: "100000"
        // becomes "100000x" or "1000000".
        box->lineEdit()->end(false);
        QTest::keyClicks(box->lineEdit(), typed);
        // One key means one run and so one box; filling in the deductions must not have raised
        // another.
        QCOMPARE(started_->boxes.boxes().size(), std::size_t{1});
        QCOMPARE(started_->boxes.boxes().front().text, error);
        if (!deduzione.isEmpty()) { // the run got past its first steps before it failed
            auto* memo = started_->window->findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
            // The new income in the report shows that this run had already written lines, so the
            // chart is tested against a failure halfway, not just a rejected input.
            QVERIFY(memo && memo->toPlainText().contains(QStringLiteral("1000000,00")));
        }

        QCOMPARE(chartTasse().model().series().size(), std::size_t{1});
        QCOMPARE(chartTasse().model().series().front().get(), series);
        QCOMPARE(valuesOf(chartTasse()), std::vector<double>({6440, 7700, 21500}));
        // The whole image must match, which also covers what the model checks leave out, such as
        // the axis, its labels and the legend.
        QCOMPARE(render(chartTasse()), before);
    }
};

SUITE_MAIN(TestWindowChart)
#include "test_windowchart.moc"
