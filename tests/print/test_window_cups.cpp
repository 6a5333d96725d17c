// "STAMPA" in the window, against the private print server: what the memo shows after a
// calculation, and after the pupil's own edits, is what arrives at the printer.

#include "tests/support/printeddocument.h"
#include "tests/support/reportlines.h"
#include "tests/support/suitemain.h"
#include "tests/support/windowsteps.h"
#include "ui/print/reportprinter.h"

#include <QTextCursor>

class WindowCupsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    // Presses "STAMPA" and returns the one document that arrived.
    PrintedDocument pressAndRead()
    {
        return server::printAndRead([this] { pressStampa(*started_); });
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void printsTheReportOf30000();
    void printsTheMemoAsItShowsIt();
};

void WindowCupsTest::printsTheReportOf30000()
{
    calculate(*started_, QStringLiteral("30000"));
    const QString report = memoOf(*started_)->toPlainText();

    const PrintedDocument document = pressAndRead();
    QVERIFY(started_->boxes.boxes().empty());
    QCOMPARE(document.pages, 1);
    QCOMPARE(rowTexts(document), report30000Lines());
    QCOMPARE(memoOf(*started_)->toPlainText(), report);

    // A second press with nothing changed prints the same page again.
    QCOMPARE(rowTexts(pressAndRead()), report30000Lines());
}

void WindowCupsTest::printsTheMemoAsItShowsIt()
{
    calculate(*started_, QStringLiteral("30000"));
    QPlainTextEdit* memo = memoOf(*started_);
    QString note;
    for (int i = 0; i < 12; ++i)
        note += QStringLiteral("nota dell'alunno %1 ").arg(i);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, note.trimmed());

    const QStringList rows = print::memoRows(*memo);
    QVERIFY2(rows.size() > report30000Lines().size() + 1, "the typed line should wrap");
    const PrintedDocument document = pressAndRead();
    QCOMPARE(document.pages, 1);
    QStringList expected;
    for (const QString& row : rows)
        expected << row.trimmed(); // poppler keeps no space at a row's ends
    QCOMPARE(rowTexts(document), expected);
}

SUITE_MAIN(WindowCupsTest)
#include "test_window_cups.moc"
