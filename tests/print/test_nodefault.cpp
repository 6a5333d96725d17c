// With no print server, and so no default printer: the press fails at the start of the job with
// the printing layer's text, opens nothing and leaves the memo as it was.

#include "tests/support/suitemain.h"
#include "ui/print/reportprinter.h"

#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QTest>

class NoDefaultPrinterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void reportsTheMissingPrinterAndLeavesTheMemo();
};

void NoDefaultPrinterTest::reportsTheMissingPrinterAndLeavesTheMemo()
{
    QVERIFY(QPrinterInfo::defaultPrinter().isNull());
    QPlainTextEdit memo;
    memo.setPlainText(QStringLiteral("Calcolo delle Imposte per un Reddito LORDO di €30000,00\n"));
    memo.document()->setModified(false);
    print::ReportPrinter printer;
    // Every press fails alike: no printer is kept from a failed one.
    for (int press = 0; press < 2; ++press) {
        try {
            printer.print(print::memoRows(memo));
            QFAIL("printed without a printer");
        } catch (const print::Error& e) {
            QCOMPARE(QString::fromUtf8(e.what()),
                     QStringLiteral("There is no default printer currently selected"));
        }
    }
    QCOMPARE(memo.toPlainText(),
             QStringLiteral("Calcolo delle Imposte per un Reddito LORDO di €30000,00\n"));
    QVERIFY(!memo.document()->isModified());
}

SUITE_MAIN(NoDefaultPrinterTest)
#include "test_nodefault.moc"
