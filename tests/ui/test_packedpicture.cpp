// The introduction's picture as the program ships it: its packed pixels are those Qt's JPEG
// reader gives for the drawing (so the page shows what it showed when it decoded the JPEG), and
// bytes that hold no whole picture give none instead of reading or writing past their end.

#include "tests/support/suitemain.h"
#include "ui/widgets/packedpicture.h"

#include <QFile>
#include <QImageReader>
#include <QTest>

namespace {

QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray out;
    for (const int value : values)
        out.append(char(value));
    return out;
}

// "VRLE", width and height.
QByteArray header(int width, int height)
{
    return QByteArray("VRLE") + bytes({width & 0xff, width >> 8, height & 0xff, height >> 8});
}

} // namespace

class PackedPictureTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsThePixelsOfTheJpeg()
    {
        const QString art = QStringLiteral(VELDRANO_SOURCE_DIR "/assets/art/");
        QImageReader reader(art + QStringLiteral("infografica-irpef-2024.jpg"), "jpeg");
        const QImage decoded = reader.read();
        QVERIFY2(!decoded.isNull(), qPrintable(reader.errorString()));
        QFile packed(art + QStringLiteral("infografica-irpef-2024.vrle"));
        QVERIFY(packed.open(QIODevice::ReadOnly));
        const QImage unpacked = ui::unpackPicture(packed.readAll());
        QCOMPARE(unpacked.size(), QSize(768, 582));
        QCOMPARE(unpacked.format(), decoded.format());
        QVERIFY2(unpacked == decoded, "run assets/art/make-art.sh again after changing the JPEG");
    }

    void unpacksRunsAndLiterals()
    {
        // 3 x 2: a run of four red, then a literal of green and blue.
        const QByteArray packed =
            header(3, 2) + bytes({0x82, 255, 0, 0, 0x01, 0, 255, 0, 0, 0, 255});
        const QImage picture = ui::unpackPicture(packed);
        QCOMPARE(picture.size(), QSize(3, 2));
        const QRgb expected[2][3] = {{qRgb(255, 0, 0), qRgb(255, 0, 0), qRgb(255, 0, 0)},
                                     {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                QCOMPARE(picture.pixel(x, y), expected[y][x]);
    }

    void refusesBytesThatHoldNoPicture_data()
    {
        QTest::addColumn<QByteArray>("packed");
        QTest::newRow("nothing") << QByteArray();
        QTest::newRow("another start") << QByteArray("VRLF") + bytes({1, 0, 1, 0, 0, 1, 2, 3});
        QTest::newRow("header cut short") << QByteArray("VRLE") + bytes({1, 0});
        QTest::newRow("no pixels after the header") << header(2, 2);
        QTest::newRow("no width") << header(0, 2) + bytes({0, 1, 2, 3});
        QTest::newRow("a run past the last pixel") << header(2, 1) + bytes({0x81, 1, 2, 3});
        QTest::newRow("a literal past the last pixel")
            << header(1, 1) + bytes({0x01, 1, 2, 3, 4, 5, 6});
        QTest::newRow("a literal's bytes cut short") << header(2, 1) + bytes({0x01, 1, 2, 3, 4});
        QTest::newRow("a run's colour cut short") << header(2, 1) + bytes({0x80, 1, 2});
        QTest::newRow("too few pixels") << header(3, 1) + bytes({0x80, 1, 2, 3});
        QTest::newRow("bytes left over") << header(2, 1) + bytes({0x80, 1, 2, 3, 0});
    }
    void refusesBytesThatHoldNoPicture()
    {
        QFETCH(QByteArray, packed);
        QVERIFY(ui::unpackPicture(packed).isNull());
    }
};

SUITE_MAIN(PackedPictureTests)
#include "test_packedpicture.moc"
