// Pages painted as pictures, as the browser's print dialog gets them: the same pixels and lines
// as the page painted straight onto an image, one picture a page, the drawing state carried
// over a new page, and the pages drawn before a failure kept.

#include "tests/support/suitemain.h"
#include "ui/print/pagedtext.h"
#include "ui/print/pageimages.h"
#include "ui/print/reportprinter.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QTest>
#include <stdexcept>

namespace {

constexpr int kDpi = 100;

// Each block has nine lines, its heading and eight rows: 2 blocks make 18 lines, 14 make 126.
print::PagedText exercises(int blocks)
{
    print::PagedText text;
    text.title = QStringLiteral("Esercizi sull'IRPEF");
    text.header = {QStringLiteral("Scheda n. 48213 · IRPEF 2024 · 10.000–80.000 €")};
    for (int b = 1; b <= blocks; ++b) {
        QStringList block{QStringLiteral("Esercizio %1").arg(b)};
        for (int l = 1; l <= 8; ++l)
            block << QStringLiteral("riga %1: 7.000,00 € × 35 % = 2.450,00 €").arg(l);
        text.blocks << block;
    }
    return text;
}

// The pages come back through the list passed by reference. An exception would lose this local
// list, so the failure test calls paintPageImages itself.
QList<print::PageImage> pictured(const print::ReportPrinter::Painting& painting)
{
    QList<print::PageImage> pages;
    print::paintPageImages(painting, print::PagedLayout::kA4, kDpi, pages);
    return pages;
}

// A4 is 595 by 842 points of 1/72 inch; at 100 dpi that is 826.4 by 1169.4, rounded to 826 by 1169
// pixels.
QSize a4Pixels()
{
    return {int(std::lround(595.0 / 72 * kDpi)), int(std::lround(842.0 / 72 * kDpi))};
}

} // namespace

class PageImagesTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void layoutPagesAsPaintedStraight_data()
    {
        QTest::addColumn<int>("blocks");
        QTest::newRow("one page") << 2;
        QTest::newRow("several pages") << 14;
    }

    void layoutPagesAsPaintedStraight()
    {
        QFETCH(int, blocks);
        const print::PagedLayout layout(exercises(blocks));
        const QList<print::PageImage> pages =
            pictured([&layout](QPainter& painter, QPagedPaintDevice& device) {
                layout.paintAll(painter, device);
            });
        QCOMPARE(pages.size(), layout.pageCount());
        for (int page = 0; page < layout.pageCount(); ++page) {
            QCOMPARE(pages[page].text, layout.pageLines(page).join(u'\n'));
            QCOMPARE(pages[page].image.size(), a4Pixels());
            QCOMPARE(pages[page].image.format(), QImage::Format_Grayscale8);
            QImage straight(a4Pixels(), QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so the paper has to be made white before the
            // page goes on it.
            straight.fill(Qt::white);
            QPainter painter(&straight);
            layout.paintPage(painter, page, QRectF(QPointF(0, 0), QSizeF(a4Pixels())));
            painter.end();
            // The straight page is painted in RGB and turned to grey only afterwards, and the
            // picture must match it pixel for pixel.
            QCOMPARE(pages[page].image, straight.convertToFormat(QImage::Format_Grayscale8));
        }
    }

    // What is set before a new page holds on it: the transform, the pen, the clip.
    void stateCarriesOverNewPage()
    {
        const QList<print::PageImage> pages =
            pictured([](QPainter& painter, QPagedPaintDevice& device) {
                // The clip is set after the move and is shifted by it: it covers x 100 to 149 and
                // y 200 to 249 on the image. The rectangle alone would reach x 499 and y 599, so
                // the point 170,270 lies in it but outside the clip.
                painter.translate(100, 200);
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                painter.setClipRect(0, 0, 50, 50);
                // Inside the lambda a failed QVERIFY leaves only the lambda, and the test goes on;
                // the size check below keeps pages[1] from being read when there is no second
                // page.
                QVERIFY(device.newPage());
                painter.drawRect(0, 0, 400, 400);
            });
        QCOMPARE(pages.size(), 2);
        const QImage& second = pages[1].image;
        QCOMPARE(qGray(second.pixel(120, 220)), 0);   // inside the clip, moved
        QCOMPARE(qGray(second.pixel(20, 20)), 255);   // where it was before the move
        QCOMPARE(qGray(second.pixel(170, 270)), 255); // drawn but clipped away
        QImage white(second.size(), QImage::Format_Grayscale8);
        white.fill(Qt::white);
        QCOMPARE(pages[0].image, white); // nothing drawn there
    }

    void pagesBeforeAFailureKept()
    {
        // Declared outside the call, so it outlives the exception and still holds what was added
        // before it.
        QList<print::PageImage> pages;
        QVERIFY_THROWS_EXCEPTION(
            std::runtime_error,
            print::paintPageImages(
                [](QPainter& painter, QPagedPaintDevice& device) {
                    painter.drawText(QPointF(100, 100), QStringLiteral("prima"));
                    device.newPage();
                    painter.drawText(QPointF(100, 100), QStringLiteral("seconda"));
                    throw std::runtime_error("the painting failed");
                },
                print::PagedLayout::kA4, kDpi, pages));
        // Two, not one: the page still being painted when the exception came is kept along with
        // the finished one.
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[0].text, QStringLiteral("prima"));
        QCOMPARE(pages[1].text, QStringLiteral("seconda"));
    }
};

SUITE_MAIN(PageImagesTest)
#include "test_pageimages.moc"
