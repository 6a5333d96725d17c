// Hostile comparison tables on the curve page: a file that holds no table (random bytes named
// .ini, a table saved as UTF-16 big-endian, words for numbers) is refused with a notice that
// names it and its first fault, instead of being taken as the built-in table compared with
// itself; the comparison stays as it was.

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "tests/support/utf16.h"
#include "ui/curve/curveplot.h"
#include "ui/pages/curvepage.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/choosers/tabledropdown.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QLabel>
#include <QTableView>
#include <QTest>

namespace {

const QString kShipped2026 = QStringLiteral(VELDRANO_SOURCE_DIR "/data/tabelle/IRPEF 2026.ini");

QByteArray randomBytes(int size)
{
    QByteArray bytes(size, '\0');
    quint32 state = 12345;
    for (char& byte : bytes) {
        state = state * 1103515245u + 12345u; // the same bytes every run
        byte = char(state >> 24);
    }
    return bytes;
}

QByteArray bigEndian(const QByteArray& utf8)
{
    return QByteArray::fromStdString(utf16be(QString::fromUtf8(utf8).toStdU16String()));
}

} // namespace

class TablesTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    ui::CurvePage& showCurve()
    {
        T_PRINCIPALE& w = *started_->window;
        w.PageControl1->setCurrentWidget(w.TabSheetCurva);
        if (!w.CurvaImposte)
            qFatal("the curve page was not built");
        return *w.CurvaImposte;
    }
    static void pickFile(ui::CurvePage& page, const QString& path)
    {
        page.setTablePicker([path](QWidget*, const std::filesystem::path&, const QString&) {
            return ui::nativePath(path);
        });
        QTest::keyClick(page.ComboBoxConfronto, Qt::Key_End);    // "Altro file...", selected
        QTest::keyClick(page.ComboBoxConfronto, Qt::Key_Return); // opens the chooser
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void fileWithNoTableIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("cause");
        QFile shipped(kShipped2026);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        const QString noLimit =
            QStringLiteral("manca il valore di Limite1 nella sezione [Scaglioni]");
        QTest::newRow("random bytes") << "garbage.ini" << randomBytes(4096) << noLimit;
        QTest::newRow("the 2026 table as UTF-16 big-endian")
            << "IRPEF 2026 UTF-16BE.ini" << bigEndian(shipped.readAll()) << noLimit;
        QTest::newRow("keys whose values are no numbers")
            << "parole.ini"
            << QByteArray("[Scaglioni]\nLimite1=tanti\n[Aliquote]\nAliquota1=pochi\n")
            << QStringLiteral("Limite1 nella sezione [Scaglioni] vale \"tanti\", che non è un "
                              "numero");
    }
    void fileWithNoTableIsRefused()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, cause);
        ui::CurvePage& page = showCurve();
        pickFile(page, kShipped2026);
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2026"));

        started_->folder.addFile(name, content);
        const QString file = started_->folder.path() + name;
        pickFile(page, file);
        const auto& boxes = started_->boxes.boxes();
        QCOMPARE(boxes.size(), std::size_t(1));
        QCOMPARE(boxes[0].text, QStringLiteral("Tabella \"") + file +
                                    QStringLiteral("\" non usata: ") + cause +
                                    QStringLiteral(". Il confronto resta com'era."));
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2026"));
    }

    // Rates so large that their axis texts run to 300 digits: the numbers give way, written
    // short, and the plot keeps its share of the width.
    void curveOfHugeRatesIsDrawn()
    {
        started_.reset();
        started_ = std::make_unique<StartedWindow>(
            "[Scaglioni]\nLimite1=0\n[Aliquote]\nAliquota1=1E306\n");
        ui::CurvePage& page = showCurve();
        QVERIFY(started_->boxes.boxes().empty());
        curve::CurvePlot* plot = page.ChartCurva;
        QVERIFY(!plot->grab().isNull());
        // The table's marginal rate is written short, not in 300 digits.
        QCOMPARE(page.TabellaCurva->model()->index(0, 3).data().toString(),
                 QStringLiteral("1e+308 %"));
        const QRectF drawn = plot->frame().plot;
        QVERIFY2(
            drawn.width() >= plot->width() * 0.45,
            qPrintable(
                QStringLiteral("a plot %1 px wide in %2").arg(drawn.width()).arg(plot->width())));
    }
};

SUITE_MAIN(TablesTests)
#include "test_tables.moc"
