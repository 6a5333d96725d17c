// With no print server, and so no default printer: the press fails at the start of the job with
// the printing layer's text (in Italian for the added pages), opens nothing and leaves the memo as
// it was.

#include "tests/support/suitemain.h"
#include "ui/print/errorwords.h"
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
            // The added pages tell it in Italian, the summary's "STAMPA" in the layer's words.
            QCOMPARE(print::italianText(e),
                     QStringLiteral("Nessuna stampante predefinita: sceglierne una nelle "
                                    "impostazioni del sistema, poi stampare di nuovo."));
        }
    }
    QCOMPARE(memo.toPlainText(),
             QStringLiteral("Calcolo delle Imposte per un Reddito LORDO di €30000,00\n"));
    QVERIFY(!memo.document()->isModified());
}

SUITE_MAIN(NoDefaultPrinterTest)
#include "test_nodefault.moc"
