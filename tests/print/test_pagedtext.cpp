// Documents laid out on pages: the PDF holds every line, no block across two pages, each page
// numbered, several documents one after the other. (Writing it to a file whole or not at all is
// tax::writeWholeFile's, tested in tests/tax/test_textfile.cpp.)

#include "tests/support/suitemain.h"
#include "ui/print/pagedtext.h"
#include "ui/print/reportprinter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString pdfText(const QString& pdf, int page)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                QString::number(page), QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        qFatal("pdftotext failed on %s", qPrintable(pdf));
    return QString::fromUtf8(tool.readAllStandardOutput());
}

int pdfPages(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdfinfo"), {pdf});
    tool.waitForFinished(30000);
    const QString info = QString::fromUtf8(tool.readAllStandardOutput());
    for (const QString& line : info.split(u'\n'))
        if (line.startsWith(QLatin1String("Pages:")))
            return line.mid(6).trimmed().toInt();
    return 0;
}

// The documents' PDF in a file, for poppler's tools to read.
QString pdfFile(const QTemporaryDir& dir, const QString& name,
                const QList<const print::PagedLayout*>& documents)
{
    const QString pdf = dir.filePath(name);
    QFile out(pdf);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(print::pdfBytes(documents, QStringLiteral("Scheda"))) < 0)
        qFatal("cannot write %s", qPrintable(pdf));
    return pdf;
}

// Twenty blocks of ten lines, each opened and closed by a line naming it.
print::PagedText document(int blocks = 20, int lines = 10)
{
    print::PagedText text;
    text.title = QStringLiteral("Esercizi sull'IRPEF");
    text.header = {QStringLiteral("Scheda n. 48213 · IRPEF 2024 · 10.000–80.000 €")};
    for (int b = 1; b <= blocks; ++b) {
        QStringList block{QStringLiteral("Esercizio %1").arg(b)};
        for (int l = 1; l < lines - 1; ++l)
            block << QStringLiteral("riga %1 dell'esercizio %2: 7.000,00 € × 35 % = 2.450,00 €")
                         .arg(l)
                         .arg(b);
        block << QStringLiteral("fine dell'esercizio %1").arg(b);
        text.blocks << block;
    }
    return text;
}

} // namespace

class PagedTextTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pdfHoldsEveryBlockWholeOnOnePage()
    {
#ifdef Q_OS_WIN
        QSKIP("the PDF is read back with poppler's tools, programs of the Linux build");
#endif
        QTemporaryDir dir;
        const print::PagedLayout layout(document());
        QVERIFY(layout.pageCount() >= 3);
        const QString pdf = pdfFile(dir, QStringLiteral("scheda.pdf"), {&layout});
        QCOMPARE(pdfPages(pdf), layout.pageCount());
        QList<int> pageOf(21, 0);
        for (int page = 1; page <= layout.pageCount(); ++page) {
            const QString text = pdfText(pdf, page);
            QVERIFY2(text.contains(QStringLiteral("%1/%2").arg(page).arg(layout.pageCount())),
                     qPrintable(text));
            for (int b = 1; b <= 20; ++b) {
                const bool opens = text.contains(QStringLiteral("Esercizio %1\n").arg(b)) ||
                                   text.contains(QStringLiteral("Esercizio %1 ").arg(b));
                const bool closes =
                    text.contains(QStringLiteral("fine dell'esercizio %1\n").arg(b));
                QCOMPARE(opens, closes); // both ends of a block on the same page, or neither
                if (opens) {
                    QCOMPARE(pageOf[b], 0);
                    pageOf[b] = page;
                }
            }
        }
        for (int b = 1; b <= 20; ++b)
            QVERIFY2(pageOf[b] > 0, qPrintable(QString::number(b)));
        QVERIFY(pdfText(pdf, 1).contains(QStringLiteral("Scheda n. 48213 · IRPEF 2024")));
    }

    // The sheet and its key in one PDF: the sheet's pages, then the key's, each as it is alone.
    void documentsFollowOneAnother()
    {
#ifdef Q_OS_WIN
        QSKIP("the PDF is read back with poppler's tools, programs of the Linux build");
#endif
        QTemporaryDir dir;
        const print::PagedLayout sheet(document());
        const print::PagedLayout key(document(3, 4));
        const QString both = pdfFile(dir, QStringLiteral("both.pdf"), {&sheet, &key});
        const QString sheetAlone = pdfFile(dir, QStringLiteral("sheet.pdf"), {&sheet});
        const QString keyAlone = pdfFile(dir, QStringLiteral("key.pdf"), {&key});
        const int pages = sheet.pageCount() + key.pageCount();
        QCOMPARE(pdfPages(both), pages);
        for (int page = 1; page <= sheet.pageCount(); ++page)
            QCOMPARE(pdfText(both, page), pdfText(sheetAlone, page));
        for (int page = 1; page <= key.pageCount(); ++page)
            QCOMPARE(pdfText(both, sheet.pageCount() + page), pdfText(keyAlone, page));
        QVERIFY(pdfText(both, pages).contains(QStringLiteral("fine dell'esercizio 3")));
    }

    // Several documents as one print job: the pages chosen counted across them, a range over
    // the border of two, the run once per copy; each page keeps its own document's number.
    void pagesChosenAcrossDocumentsAndCopies_data()
    {
        QTest::addColumn<QString>("ranges");
        QTest::addColumn<int>("copies");
        QTest::addColumn<QStringList>("feet"); // each printed page's "page/pages"
        const print::PagedLayout sheet(document());
        const int last = sheet.pageCount();
        const QString ofSheet = QStringLiteral("%1/") + QString::number(last);
        QStringList all;
        for (int page = 1; page <= last; ++page)
            all << ofSheet.arg(page);
        QTest::newRow("all") << QString() << 1 << (all << "1/1");
        QTest::newRow("over the border")
            << QStringLiteral("%1-%2").arg(last).arg(last + 1) << 2
            << QStringList{ofSheet.arg(last), "1/1", ofSheet.arg(last), "1/1"};
        QTest::newRow("first and last")
            << QStringLiteral("1,%1").arg(last + 1) << 1 << QStringList{ofSheet.arg(1), "1/1"};
    }
    void pagesChosenAcrossDocumentsAndCopies()
    {
#ifdef Q_OS_WIN
        QSKIP("the PDF is read back with poppler's tools, programs of the Linux build");
#endif
        QFETCH(QString, ranges);
        QFETCH(int, copies);
        QFETCH(QStringList, feet);
        const print::PagedLayout sheet(document());
        const print::PagedLayout key(document(3, 4));
        QCOMPARE(key.pageCount(), 1);
        const QList<const print::PagedLayout*> documents{&sheet, &key};
        QCOMPARE(print::pageCount(documents), sheet.pageCount() + 1);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("lavoro.pdf"));
        {
            QPdfWriter writer(pdf);
            writer.setPageSize(QPageSize(print::PagedLayout::kA4, QPageSize::Point));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            QPainter painter(&writer);
            print::paintPages(painter, writer, documents, QPageRanges::fromString(ranges), copies);
        }
        QCOMPARE(pdfPages(pdf), feet.size());
        for (int page = 1; page <= feet.size(); ++page) {
            const QString text = pdfText(pdf, page).trimmed(); // its form feed too
            QCOMPARE(text.section(u'\n', -1).trimmed(), feet[page - 1]);
        }
    }

    void longLinesWrapInsideThePage()
    {
        print::PagedText text;
        text.blocks << QStringList{QString(40, u'x') + QStringLiteral(" parola").repeated(40)};
        const print::PagedLayout layout(text);
        const QStringList lines = layout.pageLines(0);
        QVERIFY(lines.size() > 3);
        QCOMPARE(lines.join(u' ').count(QStringLiteral("parola")), 40);
    }
};

SUITE_MAIN(PagedTextTest)
#include "test_pagedtext.moc"
