// Text too large for Qt's glyph cache, drawn a word at a time, lands on the pixels QPainter gives
// the whole line: each word where the line's layout puts it (kerning between words included),
// the line clipped where it does not fit its rectangle, aligned left, centred or right; text that
// the words cannot carry (a mnemonic, two lines, a size the cache takes) is QPainter's own. The
// style's captions do the same, in the colour of their role.

#include "tests/support/suitemain.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/zoom/outlinetext.h"

#include <QImage>
#include <QPainter>
#include <QStyleFactory>
#include <QTest>
#include <functional>

namespace {

// Pixels that differ by more than a trace of antialiasing between two drawings at `ratio`.
int differences(const std::function<void(QPainter&)>& one,
                const std::function<void(QPainter&)>& other, QSize size, qreal ratio)
{
    const auto draw = [&](const std::function<void(QPainter&)>& how) {
        QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(Qt::black);
        how(painter);
        return image;
    };
    const QImage a = draw(one);
    const QImage b = draw(other);
    int found = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 24)
                ++found;
    return found;
}

bool hasInk(const std::function<void(QPainter&)>& how, QSize size, qreal ratio)
{
    const auto nothing = [](QPainter&) {};
    return differences(how, nothing, size, ratio) > 0;
}

} // namespace

class OutlineTextTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordsLandWhereTheLinePutsThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("flags");
        QTest::addColumn<int>("width"); // of the rectangle, logical px
        QTest::addColumn<qreal>("ratio");
        const int centred = Qt::AlignCenter;
        const int left = Qt::AlignLeft | Qt::AlignVCenter;
        const int right = Qt::AlignRight | Qt::AlignVCenter | Qt::TextShowMnemonic;
        QTest::newRow("a long line, 300 % at scale 2")
            << "Dedicato a chi impara a leggere le proprie tasse  ·  Veldrano, progetto" << 36
            << false << centred << 1600 << 2.0;
        QTest::newRow("a space before a kerned capital")
            << "Imposte Totali: €4.290.410,00" << 33 << false << left << 700 << 2.0;
        QTest::newRow("kerned pairs across words")
            << "AVA Tw Yo" << 45 << false << right << 400 << 2.0;
        QTest::newRow("bold, right aligned, scale 1.5")
            << "Calcola IMPOSTE PROGRESSIVE" << 63 << true << right << 1100 << 1.5;
        QTest::newRow("too wide for its rectangle: clipped")
            << "INTRODUZIONE AL SISTEMA FISCALE ITALIANO 2024" << 36 << false << centred << 500
            << 2.0;
        QTest::newRow("a mnemonic: QPainter's own")
            << "&Calcola IMPOSTE" << 40 << false << left << 600 << 2.0;
        QTest::newRow("two lines: QPainter's own")
            << "IMPOSTA IRPEF\nLORDA" << 40 << false << centred << 600 << 2.0;
        QTest::newRow("a size the glyph cache takes: QPainter's own")
            << "IMPOSTA IRPEF LORDA" << 24 << true << centred << 400 << 2.0;
    }
    void wordsLandWhereTheLinePutsThem()
    {
        QFETCH(QString, text);
        QFETCH(int, pixels);
        QFETCH(bool, bold);
        QFETCH(int, flags);
        QFETCH(int, width);
        QFETCH(qreal, ratio);
        const QFont font = ui::windowFont(pixels, bold);
        const QRect rect(8, 6, width, pixels * 3);
        const QSize size(width + 400, pixels * 4);
        const auto whole = [&](QPainter& painter) {
            painter.setFont(font);
            painter.drawText(rect, flags, text);
        };
        const auto words = [&](QPainter& painter) {
            painter.setFont(font);
            ui::drawText(painter, rect, flags, text);
        };
        QVERIFY(hasInk(words, size, ratio));
        QCOMPARE(differences(words, whole, size, ratio), 0);
    }

    // A caption of a label, a button or a tab, through the style: the role's colour, enabled or
    // not, as the window's own style draws it.
    void captionsKeepTheirStylesLook_data()
    {
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << true;
        QTest::newRow("disabled") << false;
    }
    void captionsKeepTheirStylesLook()
    {
        QFETCH(bool, enabled);
        ui::OutlineTextStyle outlined(QStyleFactory::create(QStringLiteral("Fusion")));
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QPalette colours;
        colours.setColor(QPalette::WindowText, QColor(200, 0, 0));
        const QFont font = ui::windowFont(40, true);
        const QRect rect(4, 4, 900, 80);
        const QString text = QStringLiteral("TOTALE IMPOSTE DA PAGARE : ");
        const auto with = [&](const QStyle& style) {
            return [&, style = &style](QPainter& painter) {
                painter.setFont(font);
                style->drawItemText(&painter, rect, Qt::AlignCenter, colours, enabled, text,
                                    QPalette::WindowText);
            };
        };
        QVERIFY(hasInk(with(outlined), {1000, 100}, 2.0));
        QCOMPARE(differences(with(outlined), with(*fusion), {1000, 100}, 2.0), 0);
    }
};

SUITE_MAIN(OutlineTextTests)

#include "test_outlinetext.moc"
