// "STAMPA" in the window, against the private print server: what the memo shows after a
// calculation, and after the pupil's own edits, is what arrives at the printer; the exercise
// sheet and its key go the same way, every page of them, through the print dialog (answered as
// offered: the default printer), and 25 versions as one job each.

#include "tests/support/printeddocument.h"
#include "tests/support/reportlines.h"
#include "tests/support/suitemain.h"
#include "tests/support/windowsteps.h"
#include "ui/pages/esercizipage.h"
#include "ui/print/reportprinter.h"

#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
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
    void printsTheExerciseSheetAndItsKey();
    void printsTwentyFiveVersionsAsOneJobEach();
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

void WindowCupsTest::printsTheExerciseSheetAndItsKey()
{
    T_PRINCIPALE& window = *started_->window;
    window.PageControl1->setCurrentWidget(window.TabSheetEsercizi);
    ui::EserciziPage& page = *window.Esercizi;
    page.EditNumeroEsercizi->setValue(20);
    page.EditNumeroScheda->setValue(48213);
    const auto printed = [&](QPushButton* button) {
        return server::printAndRead([button] { button->click(); });
    };
    const PrintedDocument sheet = printed(page.ButtonStampaScheda);
    QVERIFY(started_->boxes.boxes().empty());
    QVERIFY2(sheet.pages >= 3, qPrintable(QString::number(sheet.pages)));
    QCOMPARE(sheet.pages, started_->printDialogs.dialogs().back().pageCount); // every page
    // The reader joins the rows of every page that stand at the same height.
    const QString text = rowTexts(sheet).join(u' ');
    QVERIFY(text.contains(QStringLiteral("Esercizi sull'IRPEF")));
    QVERIFY(text.contains(QStringLiteral("Esercizio 20")));
    QVERIFY(text.contains(QStringLiteral("1/%1").arg(sheet.pages)));
    QVERIFY(text.contains(QStringLiteral("%1/%1").arg(sheet.pages)));
    const PrintedDocument key = printed(page.ButtonStampaSoluzioni);
    QVERIFY(rowTexts(key).join(u' ').contains(QStringLiteral("Soluzioni")));
    QCOMPARE(key.pages, started_->printDialogs.dialogs().back().pageCount);
}

// The sheet numbers that head the documents of a printed job, in order: the line under each
// page's title that starts a document ("1/n" at its foot).
QStringList numbersIn(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    tool.waitForFinished(30000);
    QStringList numbers;
    for (const QString& page : QString::fromUtf8(tool.readAllStandardOutput()).split(u'\f')) {
        const QStringList lines = page.split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() > 2 && lines.last().trimmed().startsWith(QStringLiteral("1/")))
            numbers << lines[1].trimmed().section(QStringLiteral(" · "), 0, 0);
    }
    return numbers;
}

void WindowCupsTest::printsTwentyFiveVersionsAsOneJobEach()
{
    T_PRINCIPALE& window = *started_->window;
    window.PageControl1->setCurrentWidget(window.TabSheetEsercizi);
    ui::EserciziPage& page = *window.Esercizi;
    page.EditNumeroEsercizi->setValue(2);
    page.EditNumeroScheda->setValue(48213);
    page.EditVersioni->setValue(25);
    QStringList expected;
    for (int n = 48213; n < 48213 + 25; ++n)
        expected << QStringLiteral("Scheda n. %1").arg(n);
    for (QPushButton* button : {page.ButtonStampaScheda, page.ButtonStampaSoluzioni}) {
        const QString pdf = server::printedFile([button] { button->click(); });
        QVERIFY(started_->boxes.boxes().empty());
        QCOMPARE(numbersIn(pdf), expected);
        QCOMPARE(readDocument(pdf).pages, started_->printDialogs.dialogs().back().pageCount);
        QCOMPARE(started_->printDialogs.dialogs().back().printer, QStringLiteral("veldrano"));
    }
}

SUITE_MAIN(WindowCupsTest)
#include "test_window_cups.moc"
