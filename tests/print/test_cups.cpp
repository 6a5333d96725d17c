// Printing against a real print system: the private CUPS server of the fixture, whose default queue
// "veldrano" feeds a virtual printer that keeps every document as a PDF file.
//
// What is compared: device units are the printer's dots at QPrinter's resolution (1200 dpi); the
// PDF holds points (1/72 in), so every expected place is converted with 72 / resolution and offset
// by the printable area's top-left corner of the printer's default page layout. A row is the words
// poppler (pdftotext -bbox) finds on one baseline; its top is their box top, the baseline less the
// face's ascent, and its height the face's ascent plus descent.

#include "tests/support/printeddocument.h"
#include "tests/support/printerror.h"
#include "tests/support/reportlines.h"
#include "tests/support/silentprintserver.h"
#include "tests/support/suitemain.h"
#include "ui/print/printdialog.h"
#include "ui/print/reportprinter.h"

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QTest>
#include <cerrno>
#include <chrono>
#include <optional>
#include <system_error>

namespace {

const QString kQueue = QStringLiteral("veldrano");
const QString kOther = QStringLiteral("veldrano-altra");

// Where the default printer puts things, in its device units.
struct Geometry
{
    double resolution = 0; // dots per inch
    QPoint origin;         // the printable area's top-left corner on the page
    int cell = 0;          // the character cell height of 10-point Arial
    double points(double units) const { return units * 72.0 / resolution; }
};

Geometry defaultGeometry()
{
    const QPrinterInfo info = QPrinterInfo::printerInfo(kQueue);
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setPageSize(info.defaultPageSize());
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    Geometry g;
    g.resolution = printer.resolution();
    g.origin = printer.pageLayout().paintRectPixels(printer.resolution()).topLeft();
    g.cell = QFontMetrics(font, &printer).height();
    return g;
}

// Prints and returns the one document that arrived.
PrintedDocument printOne(print::ReportPrinter& printer, const QStringList& lines)
{
    return server::printAndRead([&] { printer.print(lines); });
}

// A second queue on the same virtual printer.
void addOtherQueue()
{
    const QString device = server::run(QStringLiteral("lpstat"), {QStringLiteral("-v"), kQueue})
                               .section(u' ', -1)
                               .trimmed();
    server::run(QStringLiteral("lpadmin"),
                {QStringLiteral("-p"), kOther, QStringLiteral("-E"), QStringLiteral("-v"), device,
                 QStringLiteral("-m"), QStringLiteral("everywhere")});
}

// Sets an environment variable for its lifetime.
class Environment
{
public:
    Environment(const char* name, const QByteArray& value) : name_(name)
    {
        if (qEnvironmentVariableIsSet(name))
            before_ = qgetenv(name);
        qputenv(name, value);
    }
    ~Environment()
    {
        if (before_)
            qputenv(name_, *before_);
        else
            qunsetenv(name_);
    }
    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> before_;
};

} // namespace

class CupsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void reportArrivesAsOnePage();
    void emptyReportStillSendsAPage();
    void emptyLineTakesItsPlace_data();
    void emptyLineTakesItsPlace();
    void overlongReportStaysOnOnePage();
    void printerIsChosenAtTheFirstJobAndKept();
    void dialogPrintsWhereItChoseAndOffersThatPrinterNext();
    void refusedJobIsReported();
    void removedPrinterIsNotValid();
    void errorWhileDrawingStillSendsThePage();
    void secondPressDuringAJobIsRefused();
    void unwritableSpoolIsReported();
    void fullSpoolIsReported();
    void keptPrinterOnASilentServerIsNotValid();
};

void CupsTest::init()
{
    QCOMPARE(QPrinterInfo::defaultPrinterName(), kQueue);
}

void CupsTest::cleanup()
{
    server::run(QStringLiteral("cupsaccept"), {kQueue});
    server::run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kQueue});
    if (QPrinterInfo::availablePrinterNames().contains(kOther))
        server::run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), kOther});
}

void CupsTest::reportArrivesAsOnePage()
{
    const QFontInfo face(QFont(QStringLiteral("Arial"), 10));
    QVERIFY2(face.family() == u"Arial" || face.family() == u"Liberation Sans",
             qPrintable(face.family()));

    print::ReportPrinter printer;
    const PrintedDocument document = printOne(printer, report30000Lines());
    const Geometry g = defaultGeometry();

    QCOMPARE(document.pages, 1);
    QCOMPARE(rowTexts(document), report30000Lines());
    // Possibly with a subset tag ("ABCDEF+").
    static const QRegularExpression arial(
        QStringLiteral("^([A-Z]{6}\\+)?(LiberationSans|Arial|ArialMT)$"));
    QVERIFY2(document.fonts.size() == 1 && arial.match(document.fonts.first()).hasMatch(),
             qPrintable(document.fonts.join(u',')));
    // The printer's default paper, not the toolkit's.
    const QSizeF paper = QPrinterInfo::printerInfo(kQueue).defaultPageSize().size(QPageSize::Point);
    QVERIFY2(qAbs(document.pageSize.width() - paper.width()) < 0.5 &&
                 qAbs(document.pageSize.height() - paper.height()) < 0.5,
             qPrintable(QStringLiteral("%1 x %2 pt")
                            .arg(document.pageSize.width())
                            .arg(document.pageSize.height())));

    // The print path moves the whole page by up to a fifth of a point (the server's pdftopdf
    // fitting it to the paper), and poppler puts a row's top at the baseline less the face's
    // ascent: so the first row's corner is compared within 0.25 pt (4 units at 1200 dpi, under
    // the 10-unit margin), and every further row to the first one, within a hundredth of a point.
    const PrintedRow& first = document.rows.first();
    QVERIFY2(qAbs(first.left - g.points(g.origin.x() + 10)) < 0.25,
             qPrintable(QStringLiteral("left %1 pt").arg(first.left)));
    QVERIFY2(qAbs(first.top - g.points(g.origin.y() + 10)) < 0.25,
             qPrintable(QStringLiteral("top %1 pt").arg(first.top)));
    const double step = g.points(g.cell + 5);
    for (qsizetype i = 0; i < document.rows.size(); ++i) {
        const PrintedRow& row = document.rows.at(i);
        const double top = first.top + static_cast<double>(i) * step;
        QVERIFY2(
            qAbs(row.top - top) < 0.01,
            qPrintable(
                QStringLiteral("row %1 top %2 pt, expected %3 pt").arg(i).arg(row.top).arg(top)));
        QVERIFY2(qAbs(row.left - first.left) < 0.01,
                 qPrintable(QStringLiteral("row %1 left %2 pt").arg(i).arg(row.left)));
        // The cell of a 10-point face, not of another size.
        QVERIFY2(qAbs(row.height - g.points(g.cell)) < 0.3,
                 qPrintable(QStringLiteral("row %1 height %2 pt").arg(i).arg(row.height)));
    }
}

void CupsTest::emptyReportStillSendsAPage()
{
    print::ReportPrinter printer;
    const PrintedDocument document = printOne(printer, {});
    QCOMPARE(document.pages, 1);
    QVERIFY(document.rows.isEmpty());
}

void CupsTest::emptyLineTakesItsPlace_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("slots"); // the place of each printed row, in lines
    QTest::newRow("inside") << QStringList{"uno", "", "tre"} << QList<int>{0, 2};
    QTest::newRow("several") << QStringList{"uno", "", "", "quattro"} << QList<int>{0, 3};
    QTest::newRow("first") << QStringList{"", "due"} << QList<int>{1};
    QTest::newRow("spaces only") << QStringList{"uno", "   ", "tre"} << QList<int>{0, 2};
}

// A line the pupil left empty advances by the height of an empty text (the font's cell) plus 5.
void CupsTest::emptyLineTakesItsPlace()
{
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, slots);
    print::ReportPrinter printer;
    const PrintedDocument document = printOne(printer, lines);
    const Geometry g = defaultGeometry();

    QCOMPARE(document.pages, 1);
    QCOMPARE(document.rows.size(), slots.size());
    for (qsizetype i = 0; i < slots.size(); ++i) {
        const PrintedRow& row = document.rows.at(i);
        QCOMPARE(row.text, lines.at(slots.at(i)));
        const double top = g.points(g.origin.y() + 10 + slots.at(i) * (g.cell + 5));
        QVERIFY2(
            qAbs(row.top - top) < 0.25,
            qPrintable(
                QStringLiteral("row %1 top %2 pt, expected %3 pt").arg(i).arg(row.top).arg(top)));
    }
}

void CupsTest::overlongReportStaysOnOnePage()
{
    // Rows past the page's bottom are lost; a row wider than the page runs off its right edge.
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("riga %1").arg(i);
    lines[3] = QStringLiteral("larga ") + QString(400, u'x');

    print::ReportPrinter printer;
    const PrintedDocument document = printOne(printer, lines);
    const Geometry g = defaultGeometry();

    QCOMPARE(document.pages, 1);
    const qsizetype shown = document.rows.size();
    QVERIFY2(shown > 10 && shown < lines.size(), qPrintable(QString::number(shown)));
    QCOMPARE(rowTexts(document).mid(4), lines.mid(4, shown - 4));
    QCOMPARE(rowTexts(document).mid(0, 3), lines.mid(0, 3));
    QVERIFY(document.rows.at(3).text.startsWith(QStringLiteral("larga xxx")));
    QVERIFY(document.rows.at(3).text.size() < lines.at(3).size());
    // Rows go on down to the paper's edge: the next one would not fit on the page whole.
    const double lastTop = document.rows.last().top;
    QVERIFY(lastTop + g.points(g.cell) <= document.pageSize.height());
    QVERIFY(lastTop + g.points(g.cell + 5) + g.points(g.cell) > document.pageSize.height());
}

void CupsTest::printerIsChosenAtTheFirstJobAndKept()
{
    addOtherQueue();
    const int firstJobs = server::jobCount(kQueue);

    print::ReportPrinter early; // made before the default changes, first job after
    print::ReportPrinter kept;
    printOne(kept, report30000Lines());
    QCOMPARE(server::jobCount(kQueue), firstJobs + 1);

    server::run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kOther});
    QCOMPARE(QPrinterInfo::defaultPrinterName(), kOther);
    printOne(kept, report30000Lines());
    QCOMPARE(server::jobCount(kQueue), firstJobs + 2);
    QCOMPARE(server::jobCount(kOther), 0);

    printOne(early, report30000Lines());
    QCOMPARE(server::jobCount(kOther), 1);
    QCOMPARE(server::jobCount(kQueue), firstJobs + 2);
}

// The print dialog's printer takes the job, its rows drawn as STAMPA draws them; the next
// dialog opens on it, while the default printer stays the default.
void CupsTest::dialogPrintsWhereItChoseAndOffersThatPrinterNext()
{
    addOtherQueue();
    const int defaultJobs = server::jobCount(kQueue);
    print::ReportPrinter printer;
    print::DialogPrinter asking(printer);
    print::DialogLog log;
    log.setAnswer([](QPrinter& chosen) {
        chosen.setPrinterName(kOther);
        return true;
    });
    const QStringList rows = report30000Lines();
    const PrintedDocument first = server::printAndRead([&] { asking.printRows(nullptr, rows); });
    QCOMPARE(rowTexts(first), rows);
    QCOMPARE(server::jobCount(kOther), 1);
    log.setAnswer([](QPrinter&) { return true; });
    server::printAndRead([&] { asking.printRows(nullptr, rows); });
    QCOMPARE(server::jobCount(kOther), 2);
    QCOMPARE(server::jobCount(kQueue), defaultJobs);
    QCOMPARE(log.dialogs().size(), std::size_t(2));
    QCOMPARE(log.dialogs()[0].printer, kQueue);
    QCOMPARE(log.dialogs()[1].printer, kOther);
    QCOMPARE(QPrinterInfo::defaultPrinterName(), kQueue);
}

void CupsTest::refusedJobIsReported()
{
    print::ReportPrinter printer;
    printOne(printer, report30000Lines());

    server::run(QStringLiteral("cupsreject"), {kQueue});
    const QStringList before = server::documents();
    QCOMPARE(errorOf(printer, report30000Lines()),
             QStringLiteral("Printer is not currently printing"));
    QVERIFY(server::arrivedSince(before).isEmpty());

    // The kept printer takes jobs again once its queue does.
    server::run(QStringLiteral("cupsaccept"), {kQueue});
    QCOMPARE(rowTexts(printOne(printer, report30000Lines())), report30000Lines());
}

void CupsTest::removedPrinterIsNotValid()
{
    addOtherQueue();
    server::run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kOther});
    print::ReportPrinter printer;
    printOne(printer, report30000Lines());

    server::run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), kOther});
    server::run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), kQueue});
    const QStringList before = server::documents();
    QCOMPARE(errorOf(printer, report30000Lines()), QStringLiteral("Printer selected is not valid"));
    QVERIFY(server::arrivedSince(before).isEmpty());
}

void CupsTest::errorWhileDrawingStillSendsThePage()
{
    print::ReportPrinter printer;
    printer.setRowDrawnHook([](int row) {
        if (row == 2)
            throw std::runtime_error("guasto");
    });
    const QStringList before = server::documents();
    QCOMPARE(errorOf(printer, report30000Lines()), QStringLiteral("guasto"));
    const QStringList arrived = server::arrivedSince(before);
    QCOMPARE(arrived.size(), 1);
    const PrintedDocument document = readDocument(arrived.first());
    QCOMPARE(document.pages, 1);
    QCOMPARE(rowTexts(document), report30000Lines().mid(0, 3));
}

void CupsTest::secondPressDuringAJobIsRefused()
{
    print::ReportPrinter printer;
    QString refusal;
    printer.setRowDrawnHook([&](int row) {
        if (row == 0)
            refusal = errorOf(printer, {QStringLiteral("seconda")});
    });
    const PrintedDocument document = printOne(printer, report30000Lines());
    QCOMPARE(refusal, QStringLiteral("Printing in progress"));
    QCOMPARE(rowTexts(document), report30000Lines());
}

// The job is written to a file in $TMPDIR before it goes to the queue; where that cannot be done
// the box says so, with the reason, instead of blaming the printer.
void CupsTest::unwritableSpoolIsReported()
{
    print::ReportPrinter printer;
    const QStringList before = server::documents();
    {
        const Environment spool("TMPDIR", "/nonexistent-veldrano-spool");
        // The cause in the system's own words, which follow its language.
        QCOMPARE(errorOf(printer, report30000Lines()),
                 QStringLiteral("Cannot write the print job to \"/nonexistent-veldrano-spool\". ") +
                     QString::fromLocal8Bit(std::generic_category().message(ENOENT)));
        // The added pages tell it in Italian.
        QCOMPARE(italianErrorOf(printer, report30000Lines()),
                 QStringLiteral("La stampa non si può preparare nella cartella "
                                "\"/nonexistent-veldrano-spool\": la cartella non esiste."));
    }
    QVERIFY(server::arrivedSince(before).isEmpty());
    QCOMPARE(rowTexts(printOne(printer, report30000Lines())), report30000Lines());
}

// The job's folder on a full file system (full_spool.sh mounts one and names it): the press says
// so, where the printing layer would report a printer that is not printing.
void CupsTest::fullSpoolIsReported()
{
    const QByteArray full = qgetenv("VELDRANO_FULL_SPOOL");
    if (full.isEmpty())
        QSKIP("no full file system named in VELDRANO_FULL_SPOOL (full_spool.sh)");
    print::ReportPrinter printer;
    const QStringList before = server::documents();
    {
        const Environment spool("TMPDIR", full);
        QCOMPARE(errorOf(printer, report30000Lines()),
                 QStringLiteral("Cannot write the print job to \"") + QString::fromLocal8Bit(full) +
                     QStringLiteral("\". ") +
                     QString::fromLocal8Bit(std::generic_category().message(ENOSPC)));
        QCOMPARE(italianErrorOf(printer, report30000Lines()),
                 QStringLiteral("La stampa non si può preparare nella cartella \"") +
                     QString::fromLocal8Bit(full) + QStringLiteral("\": il disco è pieno."));
    }
    QVERIFY(server::arrivedSince(before).isEmpty());
    QCOMPARE(rowTexts(printOne(printer, report30000Lines())), report30000Lines());
}

// The server went silent after the first job: the check of the kept printer gives up at the limit.
void CupsTest::keptPrinterOnASilentServerIsNotValid()
{
    using namespace std::chrono_literals;
    print::ReportPrinter printer;
    printOne(printer, report30000Lines());
    const SilentPrintServer silent;
    const Environment server("CUPS_SERVER", QFile::encodeName(silent.path()));
    printer.setTimeLimit(300ms);
    QCOMPARE(errorOf(printer, report30000Lines()), QStringLiteral("Printer selected is not valid"));
}

SUITE_MAIN(CupsTest)
#include "test_cups.moc"
