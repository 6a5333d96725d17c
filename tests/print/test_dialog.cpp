// The system's print dialog of the pages' own prints, on a system without printers: it opens
// offering every page of the job and the choice of pages, and cancelled it prints nothing and
// reports nothing; the report's print opens none.

#include "tests/support/suitemain.h"
#include "ui/print/pagedtext.h"
#include "ui/print/printdialog.h"
#include "ui/print/reportprinter.h"

#include <QApplication>
#include <QPrintDialog>
#include <QTest>
#include <QTimer>

namespace {

std::shared_ptr<const print::PagedLayout> document(int blocks)
{
    print::PagedText text;
    text.title = QStringLiteral("Esercizi sull'IRPEF");
    for (int b = 1; b <= blocks; ++b) {
        QStringList block;
        for (int l = 0; l < 30; ++l)
            block << QStringLiteral("Esercizio %1, riga %2").arg(b).arg(l);
        text.blocks << block;
    }
    return std::make_shared<const print::PagedLayout>(text);
}

// What the dialog that opened while `print` ran offered; it is cancelled. Any other modal window
// is closed within 500 ms, so the test fails instead of hanging.
struct Seen
{
    bool dialog = false;
    int minPage = 0;
    int maxPage = 0;
    bool pageRange = false;
    QStringList others; // titles of other modal windows
};

template <typename Print> Seen cancelledDialog(Print print)
{
    Seen seen;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [&seen] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            seen.others << modal->windowTitle();
            modal->close();
        }
    });
    closer.start(500);
    QTimer::singleShot(0, &closer, [&seen] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.dialog = true;
        seen.minPage = dialog->minPage();
        seen.maxPage = dialog->maxPage();
        seen.pageRange = dialog->testOption(QAbstractPrintDialog::PrintPageRange);
        dialog->reject();
    });
    print();
    return seen;
}

} // namespace

class PrintDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void offersEveryPageOfTheJobAndCancelledPrintsNothing()
    {
        print::ReportPrinter printer;
        print::DialogPrinter asking(printer);
        const print::DialogPrinter::Documents documents{document(3), document(2)};
        const int pages = documents[0]->pageCount() + documents[1]->pageCount();
        QVERIFY(pages >= 5);
        const Seen seen = cancelledDialog([&] { asking.printDocuments(nullptr, documents); });
        QVERIFY(seen.dialog);
        QCOMPARE(seen.minPage, 1);
        QCOMPARE(seen.maxPage, pages);
        QVERIFY(seen.pageRange);
        QVERIFY2(seen.others.isEmpty(), qPrintable(seen.others.join(u',')));
    }

    void rowsOfferTheirOnePage()
    {
        print::ReportPrinter printer;
        print::DialogPrinter asking(printer);
        const Seen seen = cancelledDialog([&] {
            asking.printRows(nullptr, {QStringLiteral("PASSO PASSO"), QString()});
        });
        QVERIFY(seen.dialog);
        QCOMPARE(seen.maxPage, 1);
        QVERIFY(!seen.pageRange);
        QVERIFY2(seen.others.isEmpty(), qPrintable(seen.others.join(u',')));
    }

    // STAMPA goes to the default printer as it always did: no dialog, the missing printer's error.
    void theReportsPrintOpensNoDialog()
    {
        print::ReportPrinter printer;
        QString error;
        const Seen seen = cancelledDialog([&] {
            try {
                printer.print({QStringLiteral("Calcolo delle Imposte")});
            } catch (const print::Error& e) {
                error = QString::fromUtf8(e.what());
            }
        });
        QVERIFY(!seen.dialog);
        QVERIFY(seen.others.isEmpty());
        QCOMPARE(error, QStringLiteral("There is no default printer currently selected"));
    }
};

SUITE_MAIN(PrintDialogTest)
#include "test_dialog.moc"
