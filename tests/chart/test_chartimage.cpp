#include "tests/chart/chartimage.h"
#include "tests/chart/charttaxes.h"

#include <QTest>
#include <functional>
#include <memory>

using namespace charttest;

namespace {

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint ? 1 : 0;
        return false;
    }
};

} // namespace

class TestChartImage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void noBarBeforeTheFirstRun();
    void barsStandLeftToRightAsTallAsTheirValues();
    void negativeValueHangsBelowTheZeroLine();
    void axisAdaptsToTheLastRun();
    void severalSeriesShareEachSlot();
    void changesRepaintWithoutFurtherCalls();
    void paintsAtAnySize_data();
    void paintsAtAnySize();
    void plotKeepsItsShareAtAnyValue_data();
    void plotKeepsItsShareAtAnyValue();

private:
    std::unique_ptr<chart::BarChart> chart_;
};

void TestChartImage::init()
{
    chart_ = std::make_unique<chart::BarChart>();
    setUpLikeWindow(*chart_);
}

void TestChartImage::cleanup()
{
    chart_.reset();
}

void TestChartImage::noBarBeforeTheFirstRun()
{
    const QImage image = render(*chart_);
    QCOMPARE(image.size(), QSize(357, 294));
    for (const QColor& color : {kRed, kBlue, kGreen}) {
        QCOMPARE(countPixels(image, color), 0);
    }
    // The title and the walls are there all the same.
    QVERIFY(image.pixel(178, 14) != image.pixel(5, 150));
}

void TestChartImage::barsStandLeftToRightAsTallAsTheirValues()
{
    chart::showBracketTaxes(*chart_, kTaxes100000);
    const QImage image = render(*chart_);
    const auto red = leftmostPatch(image, kRed);
    const auto blue = leftmostPatch(image, kBlue);
    const auto green = leftmostPatch(image, kGreen);
    QVERIFY(red && blue && green);

    QVERIFY(red->right() < blue->left());
    QVERIFY(blue->right() < green->left());
    QVERIFY(red->height() < blue->height());
    QVERIFY(blue->height() < green->height());
    // All grow from the same line, 0, in proportion to their values (within a pixel or two).
    QVERIFY(std::abs(red->bottom() - green->bottom()) <= 1);
    QVERIFY(std::abs(blue->bottom() - green->bottom()) <= 1);
    const double ratio = double(green->height()) / red->height();
    QVERIFY2(std::abs(ratio - 21500.0 / 6440.0) < 0.2, QByteArray::number(ratio));
    // Each bar is about 70 % of its third of the plot: the gaps are narrower than the bars.
    QVERIFY(blue->left() - red->right() < red->width());
}

void TestChartImage::negativeValueHangsBelowTheZeroLine()
{
    chart::showBracketTaxes(*chart_, Taxes{-3000, 2000, 1000});
    const QImage image = render(*chart_);
    const auto red = leftmostPatch(image, kRed);
    const auto blue = leftmostPatch(image, kBlue);
    const auto green = leftmostPatch(image, kGreen);
    QVERIFY(red && blue && green);

    const int zeroLine = blue->bottom();
    QVERIFY(std::abs(green->bottom() - zeroLine) <= 1);
    QVERIFY(red->top() >= zeroLine - 1);
    QVERIFY(red->bottom() > zeroLine + blue->height());
    const double ratio = double(red->height()) / blue->height();
    QVERIFY2(std::abs(ratio - 1.5) < 0.1, QByteArray::number(ratio));
}

void TestChartImage::axisAdaptsToTheLastRun()
{
    chart::showBracketTaxes(*chart_, kTaxes100000);
    const auto tallest = leftmostPatch(render(*chart_), kGreen);
    chart::showBracketTaxes(*chart_, kTaxes10000);
    const QImage image = render(*chart_);
    const auto red = leftmostPatch(image, kRed);
    QVERIFY(tallest && red);
    // 2300 on its own scale, not a sliver on the 21500 one.
    QVERIFY2(red->height() > tallest->height() * 0.8, QByteArray::number(red->height()));
    // The brackets of 0 have no front face: nothing blue or green stands left of the red bar.
    for (const QColor& color : {kBlue, kGreen}) {
        const auto patch = leftmostPatch(image, color);
        QVERIFY(patch && patch->left() > red->right() && patch->height() < red->height() / 4);
    }
}

// Series beyond the first are not lost: their bars stand beside the first one's in each slot.
void TestChartImage::severalSeriesShareEachSlot()
{
    const QColor purple(128, 0, 128);
    const QColor orange(255, 128, 0);
    auto& first = chart_->addBarSeries();
    first.addPoint(1000, "a1", kRed);
    first.addPoint(3000, "a2", purple);
    auto& second = chart_->addBarSeries();
    second.addPoint(2000, "b1", kBlue);
    second.addPoint(500, "b2", orange);
    const QImage image = render(*chart_);
    const auto a1 = leftmostPatch(image, kRed);
    const auto b1 = leftmostPatch(image, kBlue);
    const auto a2 = leftmostPatch(image, purple);
    const auto b2 = leftmostPatch(image, orange);
    QVERIFY(a1 && b1 && a2 && b2);
    QVERIFY(a1->right() < b1->left() && b1->right() < a2->left() && a2->right() < b2->left());
    QVERIFY(a1->height() < b1->height() && b1->height() < a2->height());
    QVERIFY(b2->height() < a1->height());
}

// The window calls nothing after its chart step: the chart must schedule its own repaint.
void TestChartImage::changesRepaintWithoutFurtherCalls()
{
    chart_->show();
    QVERIFY(QTest::qWaitForWindowExposed(chart_.get()));
    PaintCounter counter(*chart_);
    const std::function<void()> changes[] = {
        [this] { chart::showBracketTaxes(*chart_, kTaxes30000); },
        [this] { chart_->clearSeries(); },
        [this] { chart_->setTitle(QStringLiteral("altro titolo")); },
    };
    for (const auto& change : changes) {
        const int before = counter.paints;
        change();
        QTRY_VERIFY(counter.paints > before);
    }
}

void TestChartImage::paintsAtAnySize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<Taxes>("taxes");
    QTest::newRow("tiny") << QSize(12, 9) << kTaxes100000;
    QTest::newRow("narrow") << QSize(40, 294) << kTaxes100000;
    QTest::newRow("flat") << QSize(357, 30) << Taxes{-3000, 2000, 1000};
    QTest::newRow("double") << QSize(714, 588) << kTaxes30000;
    QTest::newRow("huge values") << QSize(357, 294) << Taxes{9.2e18, -9.2e18, 4e18};
}

// Whatever the size and values, painting stays inside the widget and draws the bars it can.
void TestChartImage::paintsAtAnySize()
{
    QFETCH(QSize, size);
    QFETCH(Taxes, taxes);
    chart_->resize(size);
    chart::showBracketTaxes(*chart_, taxes);
    const QImage image = render(*chart_);
    QCOMPARE(image.size(), size);
    if (size.width() >= 357 && size.height() >= 294) {
        QVERIFY(leftmostPatch(image, kRed).has_value());
    }
}

void TestChartImage::plotKeepsItsShareAtAnyValue_data()
{
    QTest::addColumn<Taxes>("taxes");
    QTest::newRow("100000") << kTaxes100000;
    QTest::newRow("10^15") << Taxes{1e15, 2e15, 3e15};
    QTest::newRow("10^18") << Taxes{1e18, 2e18, 3e18};
    QTest::newRow("largest whole tax") << Taxes{9223372036854775807.0, 9e18, 9.2e18};
    QTest::newRow("huge, both signs") << Taxes{-9.2e18, 4e18, 9.2e18};
}

// However wide the numbers grow, the legend and the axis texts give up room, not the plot: the
// bars stay wide over a good share of the chart, with their marks and the axis texts beside them.
void TestChartImage::plotKeepsItsShareAtAnyValue()
{
    QFETCH(Taxes, taxes);
    chart::showBracketTaxes(*chart_, taxes);
    const QImage image = render(*chart_);
    const auto red = leftmostPatch(image, kRed);
    const auto blue = leftmostPatch(image, kBlue);
    const auto green = leftmostPatch(image, kGreen);
    QVERIFY(red && blue && green);
    // Bars, not the legend's swatches: wide, and left to right.
    for (const QRect& bar : {*red, *blue, *green}) {
        QVERIFY2(bar.width() >= 20, QByteArray::number(bar.width()));
    }
    QVERIFY(red->right() < blue->left() && blue->right() < green->left());
    QVERIFY2(green->right() - red->left() >= image.width() * 0.25,
             QByteArray::number(green->right() - red->left()));
    // A mark over each bar.
    QVERIFY2(countPixels(image, QColor(255, 255, 228)) >= 3 * 100,
             QByteArray::number(countPixels(image, QColor(255, 255, 228))));
    // Tick texts, dark, left of the plot's left wall.
    const auto wall = leftmostPatch(image, QColor(255, 255, 190));
    QVERIFY(wall);
    int dark = 0;
    for (int y = wall->top(); y < image.height(); ++y) {
        for (int x = 0; x < wall->left(); ++x) {
            const QColor c = image.pixelColor(x, y);
            dark += std::max({c.red(), c.green(), c.blue()}) < 100 ? 1 : 0;
        }
    }
    QVERIFY2(dark >= 30, QByteArray::number(dark));
}

int runChartImageTests(int argc, char** argv)
{
    TestChartImage tests;
    return QTest::qExec(&tests, argc, argv);
}

#include "test_chartimage.moc"
