// A notice lies wholly on its screen, its OK button reachable, however long the path it keeps on
// one line: the box that widens for the path is placed again once wider. Run on a small screen.

#include "tests/support/suitemain.h"
#include "ui/widgets/messagebox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

struct Placed
{
    QRect box;    // frame, in screen coordinates
    QRect button; // the OK button
};

// Shows the notice, takes where it lies once shown, and closes it.
Placed place(const QString& text, const QString& whole)
{
    Placed placed;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&placed] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        placed.box = box->frameGeometry();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        placed.button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        box->done(0);
    });
    timer.start();
    ui::MessageBox::show(text, whole);
    return placed;
}

} // namespace

class PlacementTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noticeLiesWhollyOnItsScreen_data()
    {
        QTest::addColumn<int>("length"); // of the path kept whole
        QTest::newRow("short path") << 40;
        QTest::newRow("a path as wide as the screen") << 300;
        QTest::newRow("100,000 characters") << 100000;
    }
    void noticeLiesWhollyOnItsScreen()
    {
        QFETCH(int, length);
        QString path = QStringLiteral("/home/classe/");
        while (path.size() < length)
            path += QStringLiteral("Anno scolastico 2024-2025/");
        path.truncate(length);
        const Placed placed =
            place(QStringLiteral("La cartella specificata non esiste: ") + path, path);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(placed.box.isValid(), "no box was shown");
        QVERIFY2(area.contains(placed.box),
                 qPrintable(QStringLiteral("box %1,%2 %3x%4 on a screen of %5x%6")
                                .arg(placed.box.x())
                                .arg(placed.box.y())
                                .arg(placed.box.width())
                                .arg(placed.box.height())
                                .arg(area.width())
                                .arg(area.height())));
        QVERIFY(area.contains(placed.button));
    }
};

SUITE_MAIN(PlacementTests)
#include "test_placement.moc"
