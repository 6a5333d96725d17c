// The tax curve painted into an image at scale 1 and 2: each line in its colour, the limit
// lines at their incomes, the marginal rate stepping exactly there, the average rate from 0 % at
// 0 as the table gives it, the cursor where asked.

#include "tax/engine.h"
#include "tests/support/suitemain.h"
#include "ui/curve/curvemodel.h"
#include "ui/curve/curvepainter.h"

#include <QImage>
#include <QPainter>
#include <QTest>
#include <cmath>

namespace {

constexpr QSizeF kSize(560, 470);

struct Rendered
{
    QImage image;
    curve::CurveFrame frame;
    double scale = 1.0;

    // The device column of an income, and the device rows of a logical span of the plot.
    int column(double income) const
    {
        return static_cast<int>(std::floor(frame.xOf(income) * scale));
    }
    // The rows of the column holding exactly this colour, within a band of the plot's height
    // (0 its top, 1 its bottom): the limit labels sit at its top, the legend at its bottom.
    std::vector<int> rows(int x, const QColor& colour, double from = 0.0, double to = 1.0) const
    {
        std::vector<int> found;
        const QRectF& plot = frame.plot;
        const int top = static_cast<int>((plot.top() + from * plot.height()) * scale);
        const int bottom = static_cast<int>((plot.top() + to * plot.height()) * scale);
        for (int y = top; y < bottom; ++y) {
            if (image.pixel(x, y) == colour.rgb())
                found.push_back(y);
        }
        return found;
    }
    int count(const QColor& colour) const
    {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) == colour.rgb() ? 1 : 0;
        }
        return n;
    }
};

Rendered render(curve::CurveModel& model, double scale, std::optional<double> readout = {},
                QSizeF size = kSize)
{
    Rendered r;
    r.scale = scale;
    QImage image((size * scale).toSize(), QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::black);
    {
        QPainter painter(&image);
        model.sample(static_cast<int>(size.width() * scale));
        r.frame = curve::paintCurve(painter, model, readout, QRectF(QPointF(0, 0), size),
                                    QFont(QStringLiteral("DejaVu Sans")),
                                    QLocale(QLocale::Italian, QLocale::Italy));
    }
    r.image = image;
    return r;
}

double distance(const QColor& a, const QColor& b)
{
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// Pixels within `within` of the colour.
int near(const QImage& image, const QColor& colour, double within)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += distance(image.pixelColor(x, y), colour) <= within ? 1 : 0;
    return n;
}

} // namespace

class CurveImageTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void linesInTheirColours_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("scale 1") << 1.0;
        QTest::newRow("scale 2") << 2.0;
    }
    void linesInTheirColours()
    {
        QFETCH(double, scale);
        curve::CurveModel model;
        const Rendered r = render(model, scale);
        QVERIFY(!r.frame.plot.isEmpty());
        QCOMPARE(r.frame.upper, 100000.0);
        // Lines 2 px wide across most of the plot: hundreds of pixels of each exact colour.
        const int least = static_cast<int>(r.frame.plot.width() * scale);
        QVERIFY2(r.count(curve::kGrossColour) > least, "gross tax");
        QVERIFY2(r.count(curve::kAverageColour) > least, "average rate");
        QVERIFY2(r.count(curve::kMarginalColour) > least, "marginal rate");
        QCOMPARE(r.count(curve::kCursorColour), 0); // no readout, no cursor
        QCOMPARE(r.count(curve::kMarkedColour), 0); // no income marked
    }

    void limitsWhereTheyBelong_data() { linesInTheirColours_data(); }
    void limitsWhereTheyBelong()
    {
        QFETCH(double, scale);
        curve::CurveModel model;
        const Rendered r = render(model, scale);
        const double bandRows = r.frame.plot.height() * scale / 2;
        for (double limit : {28000.0, 50000.0}) {
            // A dashed line down the middle of the plot, in the limits' colour...
            const int x = r.column(limit);
            int dashed = 0;
            for (int dx : {-1, 0, 1})
                dashed =
                    std::max(dashed, int(r.rows(x + dx, curve::kLimitColour, 0.25, 0.75).size()));
            QVERIFY2(dashed > bandRows / 4, qPrintable(QString::number(limit)));
            // ...and none where there is no limit.
            QVERIFY(r.rows(r.column(limit - 6000), curve::kLimitColour, 0.25, 0.75).empty());
        }
        QVERIFY(r.rows(r.column(75000), curve::kLimitColour, 0.25, 0.75).empty());
    }

    // The marginal rate rises as a vertical step on the limit, and nowhere else.
    void marginalStepsAtTheLimits_data() { linesInTheirColours_data(); }
    void marginalStepsAtTheLimits()
    {
        QFETCH(double, scale);
        curve::CurveModel model;
        const Rendered r = render(model, scale);
        const auto span = [&](int x) {
            const std::vector<int> rows = r.rows(x, curve::kMarginalColour, 0.0, 0.75);
            return rows.empty() ? 0 : rows.back() - rows.front();
        };
        for (double limit : {28000.0, 50000.0}) {
            const int x = r.column(limit);
            const int step = std::max({span(x - 1), span(x), span(x + 1)});
            QVERIFY2(step > 40 * scale, qPrintable(QString::number(limit)));
            QVERIFY(span(x - 4 * int(scale)) <= 3 * scale);
            QVERIFY(span(x + 4 * int(scale)) <= 3 * scale);
        }
    }

    // A table of five brackets compared with one of three: a limit line at each limit of
    // either, the marginal rate of the five-bracket table stepping at each of its own.
    void everyLimitOfTablesOfAnyLength_data() { linesInTheirColours_data(); }
    void everyLimitOfTablesOfAnyLength()
    {
        QFETCH(double, scale);
        curve::CurveModel model;
        model.setPrimary(
            {QStringLiteral("IRPEF 2021"),
             {{15000, 28000, 55000, 75000, 10000000}, {0.23, 0.27, 0.38, 0.41, 0.43}}});
        model.setSecond(
            curve::CurveTable{QStringLiteral("IRPEF 2024"), tax::bracketTable(tax::ModuleState{})});
        const Rendered r = render(model, scale);
        // Below the limits' labels, above the legend.
        const auto limitRows = [&](int x) {
            int most = 0;
            for (int dx : {-1, 0, 1})
                most = std::max(most, int(r.rows(x + dx, curve::kLimitColour, 0.45, 0.75).size()));
            return most;
        };
        for (double limit : {15000.0, 28000.0, 50000.0, 55000.0, 75000.0})
            QVERIFY2(limitRows(r.column(limit)) > 0, qPrintable(QString::number(limit)));
        for (double none : {8000.0, 40000.0, 65000.0, 90000.0})
            QCOMPARE(limitRows(r.column(none)), 0);

        const auto span = [&](int x) {
            const std::vector<int> rows = r.rows(x, curve::kMarginalColour, 0.0, 0.75);
            return rows.empty() ? 0 : rows.back() - rows.front();
        };
        // Steps of 4 and 11 points of rate: a few pixels each (those at 55.000 and 75.000 run
        // behind the stacked labels; past 75.000 the line stands at 43 %, above them, showing
        // between the dashes of the other table's line at the same rate).
        int past = 0;
        for (int x = r.column(76000); x < r.column(95000); ++x)
            past += int(r.rows(x, curve::kMarginalColour, 0.0, 0.75).size());
        QVERIFY(past > 10 * scale);
        for (double limit : {15000.0, 28000.0}) {
            const int x = r.column(limit);
            QVERIFY2(std::max({span(x - 1), span(x), span(x + 1)}) > 4 * scale,
                     qPrintable(QString::number(limit)));
        }
    }

    // The average line passes through the engine's values at every sampled income, from 0 % at 0
    // (the table's first row); the first euros' rounding wiggle is drawn as it is, not smoothed.
    void averageLineIsTheEnginesFromZero_data()
    {
        QTest::addColumn<double>("upper");
        QTest::addColumn<int>("steps");
        QTest::newRow("100000, scale 1") << 100000.0 << 560;
        QTest::newRow("100000, scale 2") << 100000.0 << 1120;
        QTest::newRow("50000, uneven steps") << 50000.0 << 537;
        QTest::newRow("1000, steps under 2 euros") << 1000.0 << 560;
    }
    void averageLineIsTheEnginesFromZero()
    {
        QFETCH(double, upper);
        QFETCH(int, steps);
        curve::CurveModel model;
        model.setUpper(upper);
        model.sample(steps);
        const QPolygonF line = model.averageLine(0);
        QCOMPARE(line.size(), qsizetype(model.points(0).size()));
        QCOMPARE(line.front(), QPointF(0.0, 0.0));
        QCOMPARE(model.rows().front().point.averageRate, 0.0);
        QCOMPARE(line.back().x(), upper);
        for (qsizetype i = 0; i < line.size(); ++i) {
            const double income = line[i].x();
            QVERIFY(i == 0 || income > line[i - 1].x());
            QCOMPARE(line[i].y(), model.at(income).front().averageRate * 100.0);
        }
    }

    // Painted, the average line rises from 0 % in the plot's first pixels, where the table's
    // first row is; it does not start at the first rate.
    void averageLineStartsAtZero_data() { linesInTheirColours_data(); }
    void averageLineStartsAtZero()
    {
        QFETCH(double, scale);
        curve::CurveModel model;
        const Rendered r = render(model, scale);
        const int first = r.column(0.0);
        std::size_t low = 0; // rows of the lowest fifth of the plot, above the gross line's start
        for (int x = first; x <= first + 2; ++x)
            low += r.rows(x, curve::kAverageColour, 0.8, 0.97).size();
        QVERIFY(low > 0);
        // Further on the line keeps to the first rate, well above that band.
        QVERIFY(r.rows(r.column(10000), curve::kAverageColour, 0.8, 1.0).empty());
        QVERIFY(!r.rows(r.column(10000), curve::kAverageColour, 0.3, 0.8).empty());
    }

    // Two tables on a projector's 1024 x 768, and the same seen from the back of the room (a
    // quarter of the size): each line in a colour of its own, the second table's apart from
    // the first's by colour as well as dash; the marginal rate visible over the average rate
    // where the two coincide (from 0 to the first limit).
    void twoTablesApartOnAProjector()
    {
        const std::vector<QColor> colours{curve::kGrossColour,         curve::kAverageColour,
                                          curve::kMarginalColour,      curve::kSecondGrossColour,
                                          curve::kSecondAverageColour, curve::kSecondMarginalColour,
                                          curve::kMarkedColour};
        for (std::size_t i = 0; i < colours.size(); ++i)
            for (std::size_t j = i + 1; j < colours.size(); ++j)
                QVERIFY2(distance(colours[i], colours[j]) >= 80,
                         qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));

        curve::CurveModel model;
        tax::ModuleState later;
        later.Aliquote() = {0.23, 0.33, 0.43};
        model.setSecond(curve::CurveTable{QStringLiteral("IRPEF 2026"), tax::bracketTable(later)});
        model.setMarked(30000.0);
        const Rendered r = render(model, 1.0, {}, QSizeF(1024, 768));
        const int least = 200;
        for (std::size_t i = 0; i < 6; ++i)
            QVERIFY2(r.count(colours[i]) > least, qPrintable(QString::number(i)));

        // From 0 to the first limit all four rate lines coincide: each still shows there.
        for (std::size_t i : {1, 2, 4, 5}) {
            int shown = 0;
            for (int x = r.column(3000); x < r.column(25000); ++x)
                shown += int(r.rows(x, colours[i], 0.0, 0.8).size());
            QVERIFY2(shown > 20, qPrintable(QStringLiteral("%1: %2").arg(i).arg(shown)));
        }
        // With one table, the marginal lies on the average there, a band of the average showing
        // beside it in every column (pixels near each colour: the bands' edges are blended).
        curve::CurveModel one;
        const Rendered single = render(one, 1.0, {}, QSizeF(1024, 768));
        const auto rowsNear = [&single](int x, const QColor& colour) {
            std::vector<int> found;
            for (int y = 0; y < int(single.frame.plot.bottom() * 0.8); ++y)
                if (distance(single.image.pixelColor(x, y), colour) <= 60)
                    found.push_back(y);
            return found;
        };
        int between = 0;
        const int columns = single.column(25000) - single.column(3000);
        for (int x = single.column(3000); x < single.column(25000); ++x) {
            const std::vector<int> red = rowsNear(x, curve::kMarginalColour);
            const std::vector<int> green = rowsNear(x, curve::kAverageColour);
            between += !red.empty() && !green.empty() && green.front() < red.front();
        }
        QVERIFY2(between == columns,
                 qPrintable(QStringLiteral("%1 of %2").arg(between).arg(columns)));

        // A quarter of the size, smoothed as a far eye sees it: every line's colour still there,
        // and the first table's marginal in the far columns of its runs past the first limit
        // (alone at 35 %, then under the second's dashes at 43 %), whichever rows the raster
        // puts it on: the picture is moved down 0 to 3 rows before it is scaled.
        for (int down = 0; down < 4; ++down) {
            QImage moved(r.image.size(), QImage::Format_RGB32);
            moved.fill(Qt::white);
            QPainter(&moved).drawImage(0, down, r.image);
            const QImage far =
                moved.scaled(moved.size() / 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            for (std::size_t i = 0; i < 6; ++i) {
                const int seen = near(far, colours[i], 90);
                QVERIFY2(seen > 15,
                         qPrintable(QStringLiteral("%1 down %2: %3").arg(i).arg(down).arg(seen)));
            }
            for (const auto& [from, to] :
                 {std::pair(29000.0, 49000.0), std::pair(51000.0, 99000.0)}) {
                const int first = r.column(from) / 4;
                const int last = r.column(to) / 4;
                int red = 0;
                for (int x = first; x < last; ++x) {
                    bool seen = false;
                    for (int y = 0; y < far.height() && !seen; ++y)
                        seen = distance(far.pixelColor(x, y), curve::kMarginalColour) <= 90;
                    red += seen;
                }
                // Alone it shows in every column; under the dashes, in their gaps (6 px of
                // every 18) and beside them: a third of the columns at least.
                const QString where = QStringLiteral("from %1, down %2: %3 of %4")
                                          .arg(from)
                                          .arg(down)
                                          .arg(red)
                                          .arg(last - first);
                if (from < 50000.0)
                    QVERIFY2(red == last - first, qPrintable(where));
                else
                    QVERIFY2(3 * red >= last - first, qPrintable(where));
            }
        }
    }

    void cursorAndMarkedIncome()
    {
        curve::CurveModel model;
        model.setMarked(30000.0);
        const Rendered r = render(model, 1.0, 75000.0);
        QVERIFY(r.rows(r.column(75000), curve::kCursorColour, 0.1).size() > 100);
        QVERIFY(!r.rows(r.column(30000), curve::kMarkedColour, 0.9).empty());

        // Outside 0..upper neither is drawn.
        model.setMarked(150000.0);
        QCOMPARE(render(model, 1.0).count(curve::kMarkedColour), 0);
    }

    void engineErrorIsShownNotDrawn()
    {
        curve::CurveModel model;
        tax::ModuleState absurd;
        absurd.Aliquote()[0] = 1e300; // bracket 1's tax beyond 64 bits
        model.setPrimary({QStringLiteral("config.ini"), tax::bracketTable(absurd)});
        const Rendered r = render(model, 1.0);
        QCOMPARE(model.error(), QStringLiteral("Invalid floating point operation"));
        QCOMPARE(r.count(curve::kGrossColour), 0);
        QVERIFY(r.count(curve::kMarginalColour) > 0); // the message, in red
    }
};

SUITE_MAIN(CurveImageTests)
#include "test_curveimage.moc"
