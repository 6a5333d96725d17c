// A box lies wholly on its screen, its OK button reachable: a notice however long the path it
// keeps on one line (the box that widens for the path is placed again once wider), a message
// however long the text it shows, its details opened too. Run on a small screen.

#include "tests/support/programfolder.h"
#include "tests/support/suitemain.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/window/Unit1.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

struct Placed
{
    QRect box;    // frame, in screen coordinates
    QRect button; // the OK button
    QRect opened; // the frame with the details shown, when the box has them
    QString text; // as shown
    QString details;
};

// Runs `open`, which shows a box, takes where the box lies once shown, with its details shown
// too, and closes it.
Placed place(const std::function<void()>& open)
{
    Placed placed;
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, &timer, [&placed, &timer] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        timer.stop();
        placed.box = box->frameGeometry();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        placed.button = QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size());
        placed.text = box->text();
        placed.details = box->detailedText();
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QMessageBox::ActionRole)
                button->click(); // the details' button
        QTest::qWait(20);
        placed.opened = box->frameGeometry();
        box->done(0);
    });
    timer.start();
    open();
    return placed;
}

Placed place(const QString& text, const QString& whole)
{
    return place([&] { ui::MessageBox::show(text, whole); });
}

QString describe(const QRect& box, const QRect& area)
{
    return QStringLiteral("box %1,%2 %3x%4 on a screen of %5x%6")
        .arg(box.x())
        .arg(box.y())
        .arg(box.width())
        .arg(box.height())
        .arg(area.width())
        .arg(area.height());
}

QString repeated(const QString& part, qsizetype size)
{
    QString text;
    text.reserve(size + part.size());
    while (text.size() < size)
        text += part;
    text.truncate(size);
    return text;
}

const QString kNotANumber = QStringLiteral("' is not a valid floating point value");

} // namespace

class PlacementTests : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void noticeLiesWhollyOnItsScreen_data()
    {
        QTest::addColumn<int>("length"); // of the path kept whole
        // The whole text in the details (1) where the path is wider than the screen, none (0),
        // or either, as the screen is wide (-1).
        QTest::addColumn<int>("details");
        QTest::newRow("short path") << 40 << 0;
        QTest::newRow("a path as wide as the screen") << 300 << -1;
        QTest::newRow("100,000 characters") << 100000 << 1;
    }
    void noticeLiesWhollyOnItsScreen()
    {
        QFETCH(int, length);
        QFETCH(int, details);
        QString path = QStringLiteral("/home/classe/");
        while (path.size() < length)
            path += QStringLiteral("Anno scolastico 2024-2025/");
        path.truncate(length);
        const QString text = QStringLiteral("La cartella specificata non esiste: ") + path;
        const Placed placed = place(text, path);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(placed.box.isValid(), "no box was shown");
        QVERIFY2(area.contains(placed.box), qPrintable(describe(placed.box, area)));
        QVERIFY(area.contains(placed.button));
        if (details >= 0)
            QCOMPARE(placed.details, details ? text : QString());
        else
            QVERIFY(placed.details.isEmpty() || placed.details == text);
        QVERIFY2(area.contains(placed.opened), qPrintable(describe(placed.opened, area)));
    }

    // A text pasted into the income box: an ordinary one is shown letter for letter; one too
    // long for the screen shows its beginning and end, the whole of it in the details.
    void typedTextLiesWhollyOnItsScreen_data()
    {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("whole"); // shown as it is
        QTest::newRow("a word") << QStringLiteral("abc") << true;
        QTest::newRow("a sentence") << QStringLiteral("trentamila euro lordi") << true;
        QTest::newRow("10 MB of words") << repeated("reddito annuo lordo ", 10'000'000) << false;
        QTest::newRow("10 MB in one word") << repeated("x", 10'000'000) << false;
    }
    void typedTextLiesWhollyOnItsScreen()
    {
        QFETCH(QString, pasted);
        QFETCH(bool, whole);
        ProgramFolder folder;
        folder.addStartupFiles("");
        tax::ModuleState state;
        T_PRINCIPALE window(state, folder.path());
        window.show();
        window.PageControl1->setCurrentWidget(window.TabSheet2);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QApplication::clipboard()->setText(pasted);
        QLineEdit* income = window.ComboBoxReddito->lineEdit();
        income->clear();
        // The pasted text runs the calculation, which shows the box.
        const Placed placed = place([income] { income->paste(); });
        const QString typed = income->text();
        const QString message = "Errore: '" + typed + kNotANumber;
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(placed.box.isValid(), "no box was shown");
        QVERIFY2(area.contains(placed.box), qPrintable(describe(placed.box, area)));
        QVERIFY(area.contains(placed.button));
        if (whole) {
            QCOMPARE(placed.text, message);
            QCOMPARE(placed.details, QString());
            return;
        }
        QVERIFY(placed.text.startsWith("Errore: '" + typed.left(8)));
        QVERIFY(placed.text.endsWith(typed.right(8) + kNotANumber));
        QVERIFY(placed.text.contains(QChar(0x2026)));
        QVERIFY(placed.text.size() < message.size());
        QCOMPARE(placed.details, message);
        QVERIFY2(area.contains(placed.opened), qPrintable(describe(placed.opened, area)));
    }

    // Messages that are no typed text: many short lines, an error of one long line.
    void longMessageLiesWhollyOnItsScreen_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("100,000 lines") << repeated("Riga di un file.\n", 1'700'000);
        QTest::newRow("one line of 1 MB") << repeated("Aliquota1=1E306 ", 1'000'000);
    }
    void longMessageLiesWhollyOnItsScreen()
    {
        QFETCH(QString, text);
        const Placed placed = place(text, QString());
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(area.contains(placed.box), qPrintable(describe(placed.box, area)));
        QVERIFY(area.contains(placed.button));
        QVERIFY2(area.contains(placed.opened), qPrintable(describe(placed.opened, area)));
        QVERIFY(placed.text.startsWith(text.left(40)));
        QVERIFY(placed.text.endsWith(text.right(10)));
        QCOMPARE(placed.details, text);
    }
};

SUITE_MAIN(PlacementTests)
#include "test_placement.moc"
