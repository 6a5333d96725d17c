// Documents laid out on pages: the PDF holds every line, no block across two pages, each page
// numbered; a save that fails leaves neither a half file nor a changed old one.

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
#include <csignal>

#if defined(Q_OS_UNIX)
#include <sys/resource.h>
#endif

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
        const QString pdf = dir.filePath(QStringLiteral("scheda.pdf"));
        const print::PagedLayout layout(document());
        QVERIFY(layout.pageCount() >= 3);
        print::savePdf({&layout}, pdf, QStringLiteral("Scheda"));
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

    // The browser's download: the same pages and texts as the file, made in memory.
    void pdfInMemoryIsTheFilesPdf()
    {
#ifdef Q_OS_WIN
        QSKIP("the PDF is read back with poppler's tools, programs of the Linux build");
#endif
        QTemporaryDir dir;
        const print::PagedLayout sheet(document());
        const print::PagedLayout key(document(3, 4));
        const QString file = dir.filePath(QStringLiteral("file.pdf"));
        print::savePdf({&sheet, &key}, file, QStringLiteral("Scheda"));
        const QByteArray bytes = print::pdfBytes({&sheet, &key}, QStringLiteral("Scheda"));
        QVERIFY(bytes.startsWith("%PDF-"));
        const QString memory = dir.filePath(QStringLiteral("memory.pdf"));
        QFile out(memory);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        const int pages = sheet.pageCount() + key.pageCount();
        QCOMPARE(pdfPages(file), pages);
        QCOMPARE(pdfPages(memory), pages);
        for (int page = 1; page <= pages; ++page)
            QCOMPARE(pdfText(memory, page), pdfText(file, page));
        QVERIFY(pdfText(memory, pages).contains(QStringLiteral("fine dell'esercizio 3")));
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

    void failedSaveLeavesNoFileAndKeepsTheOldOne_data()
    {
        QTest::addColumn<QString>("where");
        QTest::newRow("folder removed") << QStringLiteral("gone/scheda.pdf");
        QTest::newRow("a file stands for the folder") << QStringLiteral("file.txt/scheda.pdf");
#if defined(Q_OS_UNIX)
        QTest::newRow("disk full") << QStringLiteral("full");
#endif
    }

    void failedSaveLeavesNoFileAndKeepsTheOldOne()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        QFile marker(dir.filePath(QStringLiteral("file.txt")));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        const QString old = dir.filePath(QStringLiteral("scheda.pdf"));
        QFile kept(old);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("the old sheet");
        kept.close();
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);

        const print::PagedLayout layout(document());
        bool failed = false;
#if defined(Q_OS_UNIX)
        // A write beyond this size fails as on a full disk (EFBIG instead of ENOSPC).
        rlimit saved{};
        const bool full = where == QLatin1String("full");
        if (full) {
            std::signal(SIGXFSZ, SIG_IGN);
            getrlimit(RLIMIT_FSIZE, &saved);
            rlimit small = saved;
            small.rlim_cur = 4096;
            setrlimit(RLIMIT_FSIZE, &small);
            where = QStringLiteral("scheda.pdf");
        }
#endif
        try {
            print::savePdf({&layout}, dir.filePath(where), QStringLiteral("Scheda"));
        } catch (const print::Error& e) {
            failed = true;
            QVERIFY(std::string(e.what()).size() > 0);
        }
#if defined(Q_OS_UNIX)
        if (full)
            setrlimit(RLIMIT_FSIZE, &saved);
#endif
        QVERIFY(failed);
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), QByteArray("the old sheet"));
    }
};

SUITE_MAIN(PagedTextTest)
#include "test_pagedtext.moc"
