// Text boxes that lay their text out in their own font only when they first show: shown, each
// draws, places its caret and wraps its lines as a box given its font at once; a font changed
// while the box is hidden (the zoom) is the one it shows with, and a font changed once it has
// shown applies at once.

#include "tests/support/suitemain.h"
#include "ui/print/reportprinter.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/fontwhenshown.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <memory>

namespace {

// A box as the window makes one: its place first, then (deferred or not) its font.
template <typename Box> std::unique_ptr<Box> made(bool deferred, const QList<int>& pixelSizes)
{
    auto box = std::make_unique<Box>();
    box->setGeometry(40, 40, 220, 60);
    if (deferred)
        ui::layOutFontWhenShown(box.get());
    for (const int pixels : pixelSizes)
        box->setFont(ui::windowFont(pixels));
    return box;
}

bool shown(QWidget& box)
{
    box.show();
    return QTest::qWaitForWindowExposed(&box);
}

QRect caret(const QWidget& box)
{
    return box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
}

const QString kLongLine =
    QStringLiteral("REDDITO TOTALE(Imponibile) - eventuali DEDUZIONI : 1.234.567 euro, "
                   "scaglione per scaglione fino all'ultimo");

} // namespace

class FontWhenShownTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boxesShowAsIfGivenTheirFontAtOnce_data()
    {
        QTest::addColumn<QList<int>>("pixelSizes");
        QTest::newRow("the income box's 24 px") << QList<int>{24};
        QTest::newRow("zoomed twice while hidden") << QList<int>{24, 30, 48};
        QTest::newRow("back to the window's font") << QList<int>{24, 12};
    }
    void boxesShowAsIfGivenTheirFontAtOnce()
    {
        QFETCH(QList<int>, pixelSizes);
        const auto deferred = made<QLineEdit>(true, pixelSizes);
        const auto plain = made<QLineEdit>(false, pixelSizes);
        for (QLineEdit* box : {deferred.get(), plain.get()})
            ui::setBoxText(box, QStringLiteral("1000000"));
        QVERIFY(shown(*deferred));
        QVERIFY(shown(*plain));
        QCOMPARE(deferred->font(), plain->font());
        QCOMPARE(caret(*deferred), caret(*plain));
        QCOMPARE(deferred->grab().toImage(), plain->grab().toImage());
    }

    void aFontChangedOnceShownAppliesAtOnce()
    {
        const auto deferred = made<QLineEdit>(true, {24});
        const auto plain = made<QLineEdit>(false, {24});
        QVERIFY(shown(*deferred));
        QVERIFY(shown(*plain));
        deferred->setFont(ui::windowFont(36));
        plain->setFont(ui::windowFont(36));
        QCOMPARE(caret(*deferred), caret(*plain));
        QVERIFY(caret(*deferred).height() > QFontMetrics(ui::windowFont(24)).height());
    }

    void reportShowsAsIfGivenItsFontAtOnce()
    {
        // A run writes the report before its page is first shown.
        const auto deferred = made<QPlainTextEdit>(true, {16});
        const auto plain = made<QPlainTextEdit>(false, {16});
        for (QPlainTextEdit* memo : {deferred.get(), plain.get()}) {
            memo->appendPlainText(kLongLine);
            memo->appendPlainText(QStringLiteral("IMPOSTA LORDA"));
        }
        QVERIFY(shown(*deferred));
        QVERIFY(shown(*plain));
        const QStringList rows = print::memoRows(*plain);
        QVERIFY2(rows.size() > 2, "the long line wraps at 16 px in the box");
        QCOMPARE(print::memoRows(*deferred), rows);
        QCOMPARE(caret(*deferred), caret(*plain));
        QCOMPARE(deferred->grab().toImage(), plain->grab().toImage());
    }
};

SUITE_MAIN(FontWhenShownTests)
#include "test_fontwhenshown.moc"
