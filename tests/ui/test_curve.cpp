// The page "CURVA DELLE IMPOSTE" in a started window: built at its first show, its values equal
// to the calculator's, the readout by mouse and keys, the upper income, a second table loaded
// through the file picker or handed over as the browser's picker hands it, and the table copied
// as tab-separated text.

#include "tax/notices.h"
#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "tests/support/utf16.h"
#include "ui/curve/curveplot.h"
#include "ui/pages/curvepage.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/choosers/tabledropdown.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace {

const QString kShipped2026 = QStringLiteral(VELDRANO_SOURCE_DIR "/data/tabelle/IRPEF 2026.ini");

} // namespace

class CurveTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    const std::vector<ui::ShownBox>& boxes() { return started_->boxes.boxes(); }

    // Types the income on the calculator page, one run per key, as a pupil does.
    void typeIncome(const QString& income)
    {
        w().PageControl1->setCurrentWidget(w().TabSheet2);
        QLineEdit* box = w().ComboBoxReddito->lineEdit();
        box->clear();
        QTest::keyClicks(box, income);
    }
    ui::CurvePage& showCurve()
    {
        w().PageControl1->setCurrentWidget(w().TabSheetCurva);
        ui::CurvePage* page = w().CurvaImposte;
        if (!page)
            qFatal("the curve page was not built");
        return *page;
    }
    // The value the readout shows for the gross tax of the first table.
    static QString readoutGross(const ui::CurvePage& page)
    {
        const QString text = page.LabelLettura->text();
        const qsizetype from = text.indexOf(QStringLiteral("imposta lorda €"));
        // The figure ends two digits after its decimal comma.
        const qsizetype to = text.indexOf(QLatin1Char(','), from) + 3;
        return from < 0 ? QString() : text.mid(from + 15, to - from - 15);
    }
    void setUpper(ui::CurvePage& page, const QString& text)
    {
        page.EditRedditoMassimo->setFocus();
        page.EditRedditoMassimo->clear();
        // Typed, or pasted where no key gives the character.
        bool ascii = true;
        for (QChar c : text)
            ascii = ascii && c.unicode() < 0x7F;
        if (ascii)
            QTest::keyClicks(page.EditRedditoMassimo, text);
        else
            page.EditRedditoMassimo->insert(text);
        QTest::keyClick(page.EditRedditoMassimo, Qt::Key_Return);
    }
    void pickFile(ui::CurvePage& page, const QString& path)
    {
        page.setTablePicker([path](QWidget*, const std::filesystem::path&, const QString&) {
            return ui::nativePath(path);
        });
        QTest::keyClick(page.ComboBoxConfronto, Qt::Key_End);    // "Altro file...", selected
        QTest::keyClick(page.ComboBoxConfronto, Qt::Key_Return); // opens the chooser
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void lastPageBuiltAtItsFirstShow()
    {
        QCOMPARE(w().PageControl1->indexOf(w().TabSheetCurva), 4);
        QCOMPARE(w().PageControl1->tabText(4), QStringLiteral("CURVA DELLE IMPOSTE"));
        QVERIFY(!w().CurvaImposte);
        QVERIFY(w().TabSheetCurva->children().isEmpty());
        ui::CurvePage& page = showCurve();
        QVERIFY(page.isVisible());
        QCOMPARE(page.EditRedditoMassimo->text(), QStringLiteral("100000"));
        QCOMPARE(page.ChartCurva->model().upper(), 100000.0);
        QVERIFY(!page.ButtonTogliConfronto->isEnabled());
        QCOMPARE(page.TabellaCurva->model()->rowCount(), 21);
        QCOMPARE(page.TabellaCurva->model()->columnCount(), 4);
        QVERIFY(boxes().empty());
    }

    // The readout's gross tax is the slices' to the cent; where the calculator's "Imposte
    // Totali" for the same income differs (each bracket rounded to the euro), the readout's next
    // line gives it, so the two pages never disagree without a word.
    void readoutBesideTheCalculator_data()
    {
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<bool>("differs");
        QTest::newRow("150") << "150"
                             << "34,50" << true; // 34,5 €: the calculator's 34
        QTest::newRow("10000") << "10000"
                               << "2.300,00" << false;
        QTest::newRow("28000") << "28000"
                               << "6.440,00" << false;
        QTest::newRow("28000,01") << "28000,01"
                                  << "6.440,00" << false;
        QTest::newRow("28030") << "28030"
                               << "6.450,50" << true;
        QTest::newRow("28050") << "28050"
                               << "6.457,50" << true;
        QTest::newRow("30000") << "30000"
                               << "7.140,00" << false;
        QTest::newRow("50000") << "50000"
                               << "14.140,00" << false;
        QTest::newRow("77777") << "77777"
                               << "26.084,11" << true;
        QTest::newRow("99999") << "99999"
                               << "35.639,57" << true;
    }
    void readoutBesideTheCalculator()
    {
        QFETCH(QString, income);
        QFETCH(QString, gross);
        QFETCH(bool, differs);
        typeIncome(income);
        const QString calculator = w().LabelRisultatoTasse->text();
        QVERIFY(calculator.startsWith(QStringLiteral("Imposte Totali: €")));
        ui::CurvePage& page = showCurve();
        // The plot takes the focus at the calculator's income.
        page.ChartCurva->setFocus(Qt::TabFocusReason);
        QCOMPARE(page.ChartCurva->readout(), page.ChartCurva->model().marked());
        QCOMPARE(readoutGross(page), gross);
        const QString said =
            QStringLiteral(" (sul calcolatore, con ogni scaglione arrotondato all'euro: €");
        const QString text = page.LabelLettura->text();
        const qsizetype at = text.indexOf(said);
        QCOMPARE(at >= 0, differs);
        const qsizetype end = text.indexOf(QLatin1Char(')'), at);
        QCOMPARE(
            QStringLiteral("Imposte Totali: €") +
                (differs ? text.mid(at + said.size(), end - at - said.size()) : readoutGross(page)),
            calculator);
        QCOMPARE(page.ChartCurva->accessibleDescription(), page.LabelLettura->text());
        // Every line of it in view.
        QVERIFY2(page.LabelLettura->heightForWidth(page.LabelLettura->width()) <=
                     page.LabelLettura->height(),
                 qPrintable(text));
    }

    void keysMoveTheReadoutBy1000()
    {
        typeIncome(QStringLiteral("30000"));
        ui::CurvePage& page = showCurve();
        curve::CurvePlot* plot = page.ChartCurva;
        plot->setFocus(Qt::TabFocusReason);
        QCOMPARE(plot->readout(), std::optional<double>(30000.0));
        const struct
        {
            Qt::Key key;
            double income;
        } steps[] = {{Qt::Key_Right, 31000}, {Qt::Key_Right, 32000},  {Qt::Key_Left, 31000},
                     {Qt::Key_End, 100000},  {Qt::Key_Right, 100000}, {Qt::Key_Home, 0},
                     {Qt::Key_Left, 0},      {Qt::Key_Right, 1000}};
        for (const auto& step : steps) {
            QTest::keyClick(plot, step.key);
            QCOMPARE(plot->readout(), std::optional<double>(step.income));
        }
        QCOMPARE(page.LabelLettura->text(),
                 QStringLiteral("Reddito €1.000,00: imposta lorda €230,00, aliquota media 23,00 "
                                "%, aliquota marginale 23,00 %"));
        // Back on the calculator 31000 gives what the readout gives.
        QTest::keyClick(plot, Qt::Key_Right);
        QTest::keyClick(plot, Qt::Key_End);
        for (int i = 0; i < 69; ++i)
            QTest::keyClick(plot, Qt::Key_Left);
        QCOMPARE(plot->readout(), std::optional<double>(31000.0));
        const QString gross = readoutGross(page);
        typeIncome(QStringLiteral("31000"));
        QCOMPARE(w().LabelRisultatoTasse->text(), QStringLiteral("Imposte Totali: €") + gross);
    }

    // The hint under the plot says what to do, and doing it works: a click on the plot, then
    // the arrows.
    void hintUnderThePlotWorksAsItSays()
    {
        ui::CurvePage& page = showCurve();
        QCOMPARE(page.LabelLettura->text(),
                 QStringLiteral("Muovere il mouse sul grafico, oppure fare clic sul grafico e "
                                "usare le frecce sinistra e destra."));
        curve::CurvePlot* plot = page.ChartCurva;
        QTRY_VERIFY(!plot->frame().plot.isEmpty()); // painted once
        const curve::CurveFrame& frame = plot->frame();
        QTest::mouseClick(plot, Qt::LeftButton, {},
                          QPoint(qRound(frame.xOf(40000)), qRound(frame.plot.center().y())));
        QCOMPARE(QApplication::focusWidget(), plot);
        const double clicked = plot->readout().value_or(-1.0);
        QVERIFY(std::abs(clicked - 40000) <= frame.upper / frame.plot.width());
        QTest::keyClick(plot, Qt::Key_Right);
        QCOMPARE(plot->readout(), std::optional<double>(clicked + 1000));
        QTest::keyClick(plot, Qt::Key_Left);
        QTest::keyClick(plot, Qt::Key_Left);
        QCOMPARE(plot->readout(), std::optional<double>(clicked - 1000));
        QVERIFY(page.LabelLettura->text().startsWith(QStringLiteral("Reddito €")));
    }

    void mouseMoveShowsTheIncomeUnderIt()
    {
        ui::CurvePage& page = showCurve();
        curve::CurvePlot* plot = page.ChartCurva;
        QTRY_VERIFY(!plot->frame().plot.isEmpty()); // painted once
        const curve::CurveFrame& frame = plot->frame();
        const QPoint at(qRound(frame.xOf(30000)), qRound(frame.plot.center().y()));
        QTest::mouseMove(plot, at);
        QVERIFY(plot->readout());
        const double perPixel = frame.upper / frame.plot.width();
        QVERIFY(std::abs(*plot->readout() - 30000) <= perPixel);
        QCOMPARE(*plot->readout(), std::round(*plot->readout())); // whole euros
        // Outside the plot the readout stays.
        const std::optional<double> before = plot->readout();
        QTest::mouseMove(plot, QPoint(2, 2));
        QCOMPARE(plot->readout(), before);
    }

    void upperIncomeFromTheBox_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("upper");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("box");
        const auto notANumber = [](const QString& typed) {
            return QString::fromStdString(
                       tax::notANumber("Il reddito massimo", typed.toStdString())) +
                   QStringLiteral(" Resta €100.000,00.");
        };
        const QString notPositive =
            QStringLiteral("Il reddito massimo deve essere maggiore di zero. Resta €100.000,00.");
        QTest::newRow("50000") << "50000" << 50000.0 << "50000"
                               << "";
        QTest::newRow("exponent") << "2,5E4" << 25000.0 << "2,5E4"
                                  << "";
        QTest::newRow("above the third limit")
            << "20000000" << 10000000.0 << "10000000"
            << "Il reddito massimo \"20000000\" supera il limite del terzo scaglione: la curva "
               "arriva fino a €10.000.000,00.";
        QTest::newRow("the third limit") << "10000000" << 10000000.0 << "10000000"
                                         << "";
        QTest::newRow("below a cent") << "1E-300" << 0.01 << "0,01"
                                      << "";
        QTest::newRow("thousands point")
            << "100.000" << 100000.0 << "100000" << notANumber("100.000");
        QTest::newRow("letters") << "tanto" << 100000.0 << "100000" << notANumber("tanto");
        QTest::newRow("empty") << "" << 100000.0 << "100000" << notANumber("");
        QTest::newRow("hidden mark") << QStringLiteral("5000\u200F") << 100000.0 << "100000"
                                     << notANumber(QStringLiteral("5000\u200F"));
        QTest::newRow("zero") << "0" << 100000.0 << "100000" << notPositive;
        QTest::newRow("negative") << "-5000" << 100000.0 << "100000" << notPositive;
    }
    void upperIncomeFromTheBox()
    {
        QFETCH(QString, typed);
        QFETCH(double, upper);
        QFETCH(QString, shown);
        QFETCH(QString, box);
        ui::CurvePage& page = showCurve();
        setUpper(page, typed);
        QCOMPARE(page.ChartCurva->model().upper(), upper);
        QCOMPARE(page.EditRedditoMassimo->text(), shown);
        if (box.isEmpty()) {
            QVERIFY(boxes().empty());
        } else {
            QCOMPARE(boxes().size(), std::size_t(1));
            QCOMPARE(boxes().front().text, box);
        }
        const int rows = static_cast<int>(std::floor(std::min(upper, 10000000.0) / 5000)) + 1;
        QCOMPARE(page.TabellaCurva->model()->rowCount(), rows);
        // Leaving the box afterwards changes nothing more.
        page.ChartCurva->setFocus();
        QCOMPARE(boxes().size(), box.isEmpty() ? std::size_t(0) : std::size_t(1));
    }

    // A calculator's table whose rows differ to the cent from its whole-euro figure: a last
    // column gives that figure, beside the comparison's too, and the copied table has it.
    void calculatorsFigureWhereSomeRowDiffers()
    {
        ui::CurvePage& page = showCurve();
        const QAbstractItemModel* table = page.TabellaCurva->model();
        page.setTable({{15000.5, 40000, 200000}, {0.235, 0.305, 0.415}});
        QCOMPARE(table->columnCount(), 5);
        QCOMPARE(table->headerData(4, Qt::Horizontal).toString(),
                 QStringLiteral("Calcolatore\n(all'euro)"));
        QCOMPARE(table->headerData(4, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Imposta lorda della pagina del calcolatore, che arrotonda ogni "
                                "scaglione all'euro"));
        // 20000: 15.000,50 × 23,5 % = 3.525,12 and 4.999,50 × 30,5 % = 1.524,85.
        QCOMPARE(table->index(4, 1).data().toString(), QStringLiteral("€5.049,97"));
        QCOMPARE(table->index(4, 4).data().toString(), QStringLiteral("€5.050,00"));
        QCOMPARE(table->index(1, 4).data().toString(), QStringLiteral("€1.175,00"));

        pickFile(page, kShipped2026);
        QCOMPARE(table->columnCount(), 7);
        QCOMPARE(table->index(4, 6).data().toString(), QStringLiteral("€5.050,00"));
        QCOMPARE(table->index(4, 4).data().toString(), QStringLiteral("€4.600,00"));
        page.ChartCurva->setReadout(20000.0);
        const QString text = page.LabelLettura->text();
        QCOMPARE(text.count(QLatin1Char('\n')), 1);
        QVERIFY(text.startsWith(QStringLiteral(
            "Reddito €20.000,00: imposta lorda €5.049,97 (sul calcolatore, con ogni scaglione "
            "arrotondato all'euro: €5.050,00), aliquota media 25,25 %")));
        QVERIFY2(page.LabelLettura->heightForWidth(page.LabelLettura->width()) <=
                     page.LabelLettura->height(),
                 qPrintable(text));
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(page.ButtonCopiaTabella, Qt::LeftButton);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QVERIFY(lines[0].endsWith(
            QStringLiteral("\tImposta lorda del calcolatore, ogni scaglione all'euro (€)")));
        QCOMPARE(lines[5],
                 QStringLiteral("20000,00\t5049,97\t25,25\t30,50\t4600,00\t-449,97\t5050,00"));

        // The built-in table again: every row agrees, the column goes.
        page.setTable(tax::bracketTable(tax::ModuleState{}));
        QCOMPARE(table->columnCount(), 6);
    }

    void secondTableFromTheShippedFile()
    {
        ui::CurvePage& page = showCurve();
        pickFile(page, kShipped2026);
        QVERIFY(boxes().empty());
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2026"));
        QVERIFY(page.ButtonTogliConfronto->isEnabled());
        const QAbstractItemModel* table = page.TabellaCurva->model();
        QCOMPARE(table->columnCount(), 6);
        QCOMPARE(table->headerData(4, Qt::Horizontal).toString(),
                 QStringLiteral("Imposta lorda\nIRPEF 2026"));
        // 30000: 6440 + 2000 x 33 % = 7100, 40 less than in 2024.
        const QStringList row30000{"€30.000,00", "€7.140,00", "23,80 %",
                                   "35,00 %",    "€7.100,00", "€-40,00"};
        for (int column = 0; column < 6; ++column)
            QCOMPARE(table->index(6, column).data().toString(), row30000[column]);
        page.ChartCurva->setReadout(30000.0);
        QVERIFY(page.LabelLettura->text().endsWith(
            QStringLiteral("\nIRPEF 2026: imposta lorda €7.100,00, aliquota media 23,67 %, "
                           "aliquota marginale 33,00 %; differenza €-40,00")));

        QTest::mouseClick(page.ButtonTogliConfronto, Qt::LeftButton);
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Nessun confronto"));
        QVERIFY(!page.LabelLettura->text().contains(QLatin1Char('\n')));
    }

    // The drop-down lists no comparison, the calculator's table, the tables of tabelle in year
    // order and "Altro file..."; a table listed there is compared at once, whatever its number of
    // brackets; a file there that is not a whole table gives its notice when chosen and the
    // comparison stays.
    void dropDownListsTheYearsInOrder()
    {
        started_->folder.addFolder(QStringLiteral("tabelle"));
        started_->folder.addFile(QStringLiteral("tabelle/IRPEF 2026.ini"),
                                 "[Scaglioni]\nLimite1=28000\nLimite2=50000\nLimite3=10000000\n"
                                 "[Aliquote]\nAliquota1=23E-2\nAliquota2=33E-2\nAliquota3=43E-2\n");
        started_->folder.addFile(QStringLiteral("tabelle/b2022.ini"),
                                 "[Tabella]\nNome=IRPEF 2022\n[Scaglioni]\nLimite1=15000\n"
                                 "Limite2=50000\nLimite3=10000000\n[Aliquote]\nAliquota1=23E-2\n"
                                 "Aliquota2=35E-2\nAliquota3=43E-2\n");
        // A whole table of five brackets.
        started_->folder.addFile(QStringLiteral("tabelle/IRPEF 2021.ini"),
                                 "[Scaglioni]\nLimite1=15000\nLimite2=28000\nLimite3=55000\n"
                                 "Limite4=75000\nLimite5=10000000\n[Aliquote]\nAliquota1=0,23\n"
                                 "Aliquota2=0,27\nAliquota3=0,38\nAliquota4=0,41\n"
                                 "Aliquota5=0,43\n");
        started_->folder.addFile(QStringLiteral("tabelle/Proposta.ini"),
                                 "[Aliquote]\nAliquota1=20E-2\n");
        started_->folder.addFolder(QStringLiteral("tabelle/archivio.ini"));
        started_->folder.addFile(QStringLiteral("tabelle/note.txt"));
        ui::CurvePage& page = showCurve();
        ui::TableDropDown* combo = page.ComboBoxConfronto;
        QStringList entries;
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
        QCOMPARE(entries, QStringList({"Nessun confronto", "Calcolatore (config.ini)", "IRPEF 2021",
                                       "IRPEF 2022", "IRPEF 2026", "Proposta", "Altro file..."}));
        QCOMPARE(combo->currentText(), QStringLiteral("Nessun confronto"));

        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down); // the calculator's own table
        QCOMPARE(page.LabelConfronto->text(),
                 QStringLiteral("Confronto con: Calcolatore (config.ini)"));
        QCOMPARE(page.TabellaCurva->model()->index(6, 5).data().toString(),
                 QStringLiteral("€0,00"));
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2021"));
        // 30000: 15000 x 23 % + 13000 x 27 % + 2000 x 38 %
        QCOMPARE(page.TabellaCurva->model()->index(6, 4).data().toString(),
                 QStringLiteral("€7.720,00"));
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2022"));
        // 30000: 15000 x 23 % + 15000 x 35 %
        QCOMPARE(page.TabellaCurva->model()->index(6, 4).data().toString(),
                 QStringLiteral("€8.700,00"));
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2026"));
        QCOMPARE(page.TabellaCurva->model()->index(6, 4).data().toString(),
                 QStringLiteral("€7.100,00"));
        QTest::keyClick(combo, Qt::Key_Down); // Proposta: no Limite1, only selected
        QVERIFY(boxes().empty());
        QCOMPARE(combo->currentText(), QStringLiteral("Proposta"));
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2026"));
        QTest::keyClick(combo, Qt::Key_Return); // taken: why it is not used
        QCOMPARE(boxes().size(), std::size_t(1));
        QVERIFY(boxes().back().text.startsWith(QStringLiteral("Tabella \"")));
        QVERIFY(boxes().back().text.endsWith(
            QStringLiteral("Proposta.ini\" non usata: manca il valore di Limite1 nella sezione "
                           "[Scaglioni]. Il confronto resta com'era.")));
        QCOMPARE(combo->currentText(), QStringLiteral("IRPEF 2026"));
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2026"));

        // A file from elsewhere joins the list before "Altro file..."; a cancel keeps the choice.
        pickFile(page, QString());
        QCOMPARE(combo->currentText(), QStringLiteral("IRPEF 2026"));
        started_->folder.addFile(QStringLiteral("altrove.ini"),
                                 "[Scaglioni]\nLimite1=10000000\n[Aliquote]\nAliquota1=25E-2\n");
        pickFile(page, started_->folder.path() + QStringLiteral("altrove.ini"));
        QCOMPARE(combo->currentText(), QStringLiteral("altrove"));
        QCOMPARE(combo->itemText(combo->count() - 2), QStringLiteral("altrove"));
        QCOMPARE(combo->itemText(combo->count() - 1), QStringLiteral("Altro file..."));
        QTest::mouseClick(page.ButtonTogliConfronto, Qt::LeftButton);
        QCOMPARE(combo->currentText(), QStringLiteral("Nessun confronto"));
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Nessun confronto"));
        QCOMPARE(boxes().size(), std::size_t(1));
    }

    // A file that is not a whole table, or cannot be read, leaves the comparison as it was, with
    // the file's notice.
    void secondTableLoadingErrors()
    {
        ui::CurvePage& page = showCurve();
        pickFile(page, kShipped2026);
        const QString folder = started_->folder.path();
        const QString kept = QStringLiteral(" Il confronto resta com'era.");

        pickFile(page, QString()); // the chooser cancelled
        QVERIFY(boxes().empty());

        pickFile(page, folder + QStringLiteral("assente.ini"));
        QCOMPARE(boxes().size(), std::size_t(1));
        // The cause in Italian, whatever the system's language.
        QCOMPARE(boxes().back().text,
                 QStringLiteral("Tabella \"") + folder +
                     QStringLiteral("assente.ini\" non usata: file o cartella non trovati.") +
                     kept);
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2026"));

        started_->folder.addFolder(QStringLiteral("cartella.ini"));
        pickFile(page, folder + QStringLiteral("cartella.ini"));
        QCOMPARE(boxes().size(), std::size_t(2));
        QVERIFY(boxes().back().text.contains(
            QStringLiteral("non usata: file o cartella non trovati.")));
#ifndef _WIN32
        const QString fifo = folder + QStringLiteral("tubo.ini");
        QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        pickFile(page, fifo);
        QCOMPARE(boxes().size(), std::size_t(3));
        QCOMPARE(boxes().back().text,
                 QStringLiteral("Tabella \"") + fifo +
                     QStringLiteral("\" non usata: non è un file normale (è una pipe, un "
                                    "dispositivo o simili).") +
                     kept);
#endif
        // A key missing, and the 2026 table saved as UTF-16 big-endian, which is no table text.
        started_->folder.addFile(QStringLiteral("solo limite.ini"), "[Scaglioni]\nLimite1=30000\n");
        QFile shipped(kShipped2026);
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        started_->folder.addFile(QStringLiteral("2026 utf16be.ini"),
                                 QByteArray::fromStdString(utf16be(
                                     QString::fromUtf8(shipped.readAll()).toStdU16String())));
        const std::pair<const char*, const char*> refused[] = {
            {"solo limite.ini", "manca il valore di Aliquota1 nella sezione [Aliquote]."},
            {"2026 utf16be.ini", "manca il valore di Limite1 nella sezione [Scaglioni]."},
        };
        for (const auto& [file, reason] : refused) {
            const std::size_t before = boxes().size();
            pickFile(page, folder + QString::fromUtf8(file));
            QCOMPARE(boxes().size(), before + 1);
            QCOMPARE(boxes().back().text,
                     QStringLiteral("Tabella \"") + folder + QString::fromUtf8(file) +
                         QStringLiteral("\" non usata: ") + QString::fromUtf8(reason) + kept);
        }
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2026"));
        QCOMPARE(page.TabellaCurva->model()->index(6, 4).data().toString(),
                 QStringLiteral("€7.100,00"));
    }

    // A table whose bracket tax leaves 64 bits (config.ini's, read without checks as the
    // calculator reads it): the engine's error in the readout, nothing drawn or listed that the
    // engine could not compute, and no box per paint.
    void tableBeyondTheEngineIsReported()
    {
        started_.reset();
        started_ = std::make_unique<StartedWindow>("[Aliquote]\nAliquota1=1E300\n");
        ui::CurvePage& page = showCurve();
        QVERIFY(boxes().empty());
        page.ChartCurva->setReadout(30000.0);
        QCOMPARE(page.LabelLettura->text(),
                 QStringLiteral("La curva non si può calcolare: Invalid floating point operation"));
        QCOMPARE(page.TabellaCurva->model()->rowCount(), 0);
        QVERIFY(!page.ChartCurva->grab().isNull());
        QVERIFY(boxes().empty());
    }

    void ctrlCCopiesTheWholeTable()
    {
        ui::CurvePage& page = showCurve();
        setUpper(page, QStringLiteral("10000"));
        QGuiApplication::clipboard()->clear();
        page.TabellaCurva->setFocus();
        page.TabellaCurva->selectRow(1); // a selection does not narrow what is copied
        QTest::keyClick(page.TabellaCurva, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Reddito (€)\tImposta lorda (€)\tAliquota media (%)\tAliquota "
                                "marginale (%)\n"
                                "0,00\t0,00\t0,00\t23,00\n"
                                "5000,00\t1150,00\t23,00\t23,00\n"
                                "10000,00\t2300,00\t23,00\t23,00\n"));

        pickFile(page, kShipped2026);
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(page.ButtonCopiaTabella, Qt::LeftButton);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 5); // header, three rows, nothing after the last line end
        QCOMPARE(lines[0], QStringLiteral("Reddito (€)\tImposta lorda (€)\tAliquota media (%)\t"
                                          "Aliquota marginale (%)\tImposta lorda IRPEF 2026 "
                                          "(€)\tDifferenza (€)"));
        QCOMPARE(lines[3], QStringLiteral("10000,00\t2300,00\t23,00\t23,00\t2300,00\t0,00"));
        QCOMPARE(lines[4], QString());
    }

    void marksTheCalculatorsIncome()
    {
        typeIncome(QStringLiteral("42000"));
        ui::CurvePage& page = showCurve();
        QCOMPARE(page.ChartCurva->model().marked(), std::optional<double>(42000.0));
        typeIncome(QStringLiteral("42.000")); // not a number: nothing to mark
        started_->boxes.clear();
        showCurve();
        QCOMPARE(page.ChartCurva->model().marked(), std::nullopt);
    }

    // Screen readers: each control named by its caption and explained; the plot by its page,
    // described by the readout; the table by what it holds.
    void namedForScreenReaders()
    {
        ui::CurvePage& page = showCurve();
        const std::pair<QWidget*, QString> named[] = {
            {page.EditRedditoMassimo, QStringLiteral("Reddito massimo (€)")},
            {page.ButtonDisegna, QStringLiteral("Disegna")},
            {page.ComboBoxConfronto, QStringLiteral("Confronta con")},
            {page.ButtonTogliConfronto, QStringLiteral("Togli confronto")},
            {page.ButtonCopiaTabella, QStringLiteral("Copia tabella")},
        };
        for (const auto& [control, name] : named) {
            QCOMPARE(control->accessibleName(), name);
            QVERIFY2(!control->accessibleDescription().isEmpty(), qPrintable(name));
        }
        QCOMPARE(page.LabelRedditoMassimo->buddy(), page.EditRedditoMassimo);
        QCOMPARE(page.ChartCurva->accessibleName(), QStringLiteral("Curva delle imposte"));
        QCOMPARE(page.TabellaCurva->accessibleName(),
                 QStringLiteral("Valori ogni €5.000 di reddito"));
        page.ChartCurva->setReadout(30000.0);
        QCOMPARE(page.ChartCurva->accessibleDescription(), page.LabelLettura->text());
        QVERIFY(page.LabelLettura->text().startsWith(QStringLiteral("Reddito €30.000,00:")));
    }

    // An upper income above what the curve takes is cut to it with a notice saying why: the
    // third limit, or the highest income the curve draws when the limit is beyond that.
    void upperAboveTheCapIsExplained_data()
    {
        QTest::addColumn<QByteArray>("configIni");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("notice");
        const QString third = QStringLiteral("il limite del terzo scaglione");
        const QString highest = QStringLiteral("il reddito più alto che la curva può disegnare");
        QTest::newRow("a cent above") << QByteArray() << "10000000,01"
                                      << "10000000"
                                      << third + ": la curva arriva fino a "
                                                 "€10.000.000,00.";
        QTest::newRow("config.ini's limit")
            << QByteArray("[Scaglioni]\nLimite3=60000\n") << "70000"
            << "60000" << third + ": la curva arriva fino a €60.000,00.";
        QTest::newRow("a limit beyond the curve")
            << QByteArray("[Scaglioni]\nLimite3=1E18\n") << "1E18"
            << "1000000000000" << highest + ": la curva arriva fino a €1.000.000.000.000,00.";
    }
    void upperAboveTheCapIsExplained()
    {
        QFETCH(QByteArray, configIni);
        QFETCH(QString, typed);
        QFETCH(QString, box);
        QFETCH(QString, notice);
        started_.reset();
        started_ = std::make_unique<StartedWindow>(configIni);
        ui::CurvePage& page = showCurve();
        QVERIFY(boxes().empty());
        // Typing alone says nothing; Enter draws up to the cap and says why.
        page.EditRedditoMassimo->setFocus();
        page.EditRedditoMassimo->clear();
        QTest::keyClicks(page.EditRedditoMassimo, typed);
        QVERIFY(boxes().empty());
        QTest::keyClick(page.EditRedditoMassimo, Qt::Key_Return);
        QCOMPARE(page.EditRedditoMassimo->text(), box);
        QCOMPARE(boxes().size(), std::size_t(1));
        QCOMPARE(boxes().front().text, QStringLiteral("Il reddito massimo \"") + typed +
                                           QStringLiteral("\" supera ") + notice);
        QCOMPARE(page.ChartCurva->model().upper(), box.toDouble());
        // Leaving the box, or "Disegna", with the cut value says nothing more.
        QTest::mouseClick(page.ButtonDisegna, Qt::LeftButton);
        page.ChartCurva->setFocus();
        QCOMPARE(boxes().size(), std::size_t(1));
    }

    // A file the browser's picker hands over (its name and bytes) is read as a file chosen
    // through "Altro file..." is: listed before that entry, chosen, compared; the same name again
    // is read again in its place; a broken one gives its notice, naming the file by its name.
    void handedOverFileLoadedLikeAFile()
    {
        ui::CurvePage& page = showCurve();
        ui::TableDropDown* combo = page.ComboBoxConfronto;
        const int entries = combo->count();
        const QByteArray flat = "[Tabella]\nNome=Aliquota unica\n[Scaglioni]\nLimite1=10000000\n"
                                "[Aliquote]\nAliquota1=25E-2\n";
        combo->loadContent(QStringLiteral("piatta.ini"), flat);
        QVERIFY(boxes().empty());
        QCOMPARE(combo->count(), entries + 1);
        QCOMPARE(combo->currentText(), QStringLiteral("Aliquota unica"));
        QCOMPARE(combo->itemText(combo->count() - 1), ui::TableDropDown::kOther);
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: Aliquota unica"));
        QCOMPARE(page.TabellaCurva->model()->index(6, 4).data().toString(),
                 QStringLiteral("€7.500,00")); // 30000 x 25 %

        // Saved again with another rate, under the same name: one entry, read anew.
        QByteArray changed = flat;
        changed.replace("25E-2", "20E-2");
        combo->loadContent(QStringLiteral("piatta.ini"), changed);
        QCOMPARE(combo->count(), entries + 1);
        QCOMPARE(page.TabellaCurva->model()->index(6, 4).data().toString(),
                 QStringLiteral("€6.000,00"));

        // UTF-16 as Windows editors save it; named like a shipped table, listed apart from it.
        combo->loadContent(
            QStringLiteral("IRPEF 2026.ini"),
            QByteArray::fromStdString(
                utf16le(u"[Scaglioni]\r\nLimite1=10000000\r\n[Aliquote]\r\nAliquota1=1E-1\r\n")));
        QCOMPARE(combo->count(), entries + 2);
        QCOMPARE(combo->currentText(), QStringLiteral("IRPEF 2026"));
        QCOMPARE(page.TabellaCurva->model()->index(6, 4).data().toString(),
                 QStringLiteral("€3.000,00"));

        combo->loadContent(QStringLiteral("rotta.ini"), "[Scaglioni]\nLimite1=28.000\n");
        QCOMPARE(boxes().size(), std::size_t(1));
        QCOMPARE(boxes().back().text,
                 QStringLiteral("Tabella \"rotta.ini\" non usata: Limite1 nella sezione "
                                "[Scaglioni] vale \"28.000\", che non è un numero. Il confronto "
                                "resta com'era."));
        QCOMPARE(boxes().back().whole, QStringLiteral("rotta.ini"));
        QCOMPARE(combo->count(), entries + 2);
        QCOMPARE(page.LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2026"));
    }

    // A config.ini whose third limit is below 100000 ends the curve there.
    void thirdLimitBoundsTheUpperIncome()
    {
        started_.reset();
        started_ = std::make_unique<StartedWindow>("[Scaglioni]\nLimite3=60000\n");
        ui::CurvePage& page = showCurve();
        QCOMPARE(page.ChartCurva->model().upper(), 60000.0);
        QCOMPARE(page.EditRedditoMassimo->text(), QStringLiteral("60000"));
        QCOMPARE(page.ChartCurva->model().primary().name, QStringLiteral("config.ini"));
        QVERIFY(boxes().empty());
    }
};

SUITE_MAIN(CurveTests)
#include "test_curve.moc"
