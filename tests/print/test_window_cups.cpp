// "STAMPA" in the window, against the private print server: what the memo shows after a
// calculation, and after the pupil's own edits, is what arrives at the printer.

#include "tests/print/printeddocument.h"
#include "tests/print/report30000.h"
#include "tests/print/windowsteps.h"
#include "ui/print/reportprinter.h"

#include <QTextCursor>

namespace {

QStringList rowTexts(const PrintedDocument& document)
{
    QStringList texts;
    for (const PrintedRow& row : document.rows)
        texts << row.text;
    return texts;
}

} // namespace

class WindowCupsTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    // Presses "STAMPA" and returns the one document that arrived.
    PrintedDocument pressAndRead()
    {
        const QStringList before = server::documents();
        pressStampa(*started_);
        const QStringList arrived = server::arrivedSince(before);
        if (arrived.size() != 1)
            throw std::runtime_error("expected one document, got " +
                                     std::to_string(arrived.size()));
        return readDocument(arrived.first());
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
    QCOMPARE(rowTexts(document), report30000());
    QCOMPARE(memoOf(*started_)->toPlainText(), report);

    // A second press with nothing changed prints the same page again.
    QCOMPARE(rowTexts(pressAndRead()), report30000());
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
    QVERIFY2(rows.size() > report30000().size() + 1, "the typed line should wrap");
    const PrintedDocument document = pressAndRead();
    QCOMPARE(document.pages, 1);
    QStringList expected;
    for (const QString& row : rows)
        expected << row.trimmed(); // poppler keeps no space at a row's ends
    QCOMPARE(rowTexts(document), expected);
}

QTEST_MAIN(WindowCupsTest)
#include "test_window_cups.moc"
