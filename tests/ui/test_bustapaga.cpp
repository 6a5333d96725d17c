// The page "BUSTA PAGA" in a started window with the shipped rules and tables: built at its
// first show after ESERCIZI, driven by its controls' names and keys: the steps as the engine
// gives them, a wrong input told beside the controls, the year's regions, the days, the copied
// text, the printed rows, the curve as painted with its cliffs and a second year, the zoom, and
// a broken rules file's notice.

#include "tax/payslip_curve.h"
#include "tax/payslip_text.h"
#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "ui/curve/curvepainter.h"
#include "ui/pages/bustapagapage.h"
#include "ui/pages/bustapagapage_curve.h"
#include "ui/widgets/zoom/zoom.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <memory>

class BustaPagaTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    const std::vector<ui::ShownBox>& boxes() { return started_->boxes.boxes(); }

    // The shipped rules and tables in the Program folder, as installed; `edit` changes a file's
    // text on the way.
    void addShipped(const std::function<QByteArray(const QString&, QByteArray)>& edit = {})
    {
        for (const QString& folder : {QStringLiteral("tabelle"), QStringLiteral("bustapaga")})
            started_->folder.addDataFolder(QStringLiteral(VELDRANO_SOURCE_DIR "/data"), folder,
                                           edit);
    }
    ui::BustaPagaPage& showPage()
    {
        w().PageControl1->setCurrentWidget(w().TabSheetBustaPaga);
        if (!w().BustaPaga)
            qFatal("the page was not built");
        return *w().BustaPaga;
    }
    ui::BustaPagaPage& shown()
    {
        addShipped();
        return showPage();
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    static void pick(QComboBox* box, const QString& entry)
    {
        const int index = box->findText(entry);
        if (index < 0)
            qFatal("no entry %s", qPrintable(entry));
        box->setFocus();
        box->setCurrentIndex(index == 0 ? 1 : index - 1);
        QTest::keyClick(box, index == 0 ? Qt::Key_Up : Qt::Key_Down);
    }
    // The table's step rows: what, amount, source.
    static QList<QStringList> steps(const ui::BustaPagaPage& page)
    {
        QList<QStringList> rows;
        for (int r = 0; r < page.TabellaPassi->rowCount(); ++r)
            if (page.TabellaPassi->columnSpan(r, 0) == 1)
                rows << QStringList{page.TabellaPassi->item(r, 0)->text(),
                                    page.TabellaPassi->item(r, 1)->text(),
                                    page.TabellaPassi->item(r, 2)->text()};
        return rows;
    }
    static QString amount(const ui::BustaPagaPage& page, const QString& label)
    {
        for (const QStringList& row : steps(page))
            if (row[0] == label)
                return row[1];
        return {};
    }
    static QStringList workings(const ui::BustaPagaPage& page)
    {
        QStringList rows;
        for (int r = 0; r < page.TabellaPassi->rowCount(); ++r)
            if (page.TabellaPassi->columnSpan(r, 0) == 3)
                rows << page.TabellaPassi->item(r, 0)->text().trimmed();
        return rows;
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void builtAtItsFirstShowAfterEsercizi()
    {
        const int index = w().PageControl1->indexOf(w().TabSheetBustaPaga);
        QCOMPARE(index, w().PageControl1->indexOf(w().TabSheetEsercizi) + 1);
        QCOMPARE(w().PageControl1->tabText(index), QStringLiteral("BUSTA PAGA"));
        QVERIFY(!w().BustaPaga);
        QVERIFY(w().TabSheetBustaPaga->children().isEmpty());
        ui::BustaPagaPage& page = shown();
        QVERIFY(page.isVisible());
        QStringList years;
        for (int i = 0; i < page.ComboBoxAnno->count(); ++i)
            years << page.ComboBoxAnno->itemText(i);
        QCOMPARE(years, QStringList({"2024", "2025", "2026"}));
        QCOMPARE(page.ComboBoxAnno->currentText(), QStringLiteral("2026"));
        QCOMPARE(page.ComboBoxConfrontoAnno->currentText(), QStringLiteral("2025"));
        QStringList regions;
        for (int i = 0; i < page.ComboBoxRegione->count(); ++i)
            regions << page.ComboBoxRegione->itemText(i);
        QCOMPARE(regions, QStringList({"nessuna", "Emilia-Romagna", "Lombardia"}));
        QVERIFY(page.LabelErroreBusta->text().isEmpty());
        QVERIFY(boxes().empty());
    }

    void controlsHaveTheirNamesAndTabOrder()
    {
        ui::BustaPagaPage& page = shown();
        QCOMPARE(page.ComboBoxAnno->accessibleName(), QStringLiteral("Anno"));
        QCOMPARE(page.EditRAL->accessibleName(), QStringLiteral("RAL (€)"));
        QCOMPARE(page.ComboBoxMensilita->accessibleName(), QStringLiteral("Mensilità"));
        QCOMPARE(page.EditGiorni->accessibleName(), QStringLiteral("Giorni di lavoro"));
        QCOMPARE(page.ButtonCopiaBusta->accessibleName(), QStringLiteral("Copia"));
        QCOMPARE(page.ButtonStampaBusta->accessibleName(), QStringLiteral("Stampa"));
        // Tab from the page's first control walks the chain and back.
        const QList<QWidget*> chain = page.tabChain();
        chain.first()->setFocus(Qt::TabFocusReason);
        for (int i = 1; i < chain.size(); ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QVERIFY2(QApplication::focusWidget() == chain[i], qPrintable(chain[i]->objectName()));
        }
    }

    // 2025, RAL typed key by key: each step as the engine gives it, with its source.
    void stepsOfARalTyped()
    {
        ui::BustaPagaPage& page = shown();
        pick(page.ComboBoxAnno, QStringLiteral("2025"));
        type(page.EditRAL, QStringLiteral("30000"));
        const QList<QStringList> rows = steps(page);
        QStringList labels;
        for (const QStringList& row : rows)
            labels << row[0];
        QCOMPARE(
            labels,
            QStringList({"RAL", "Contributi INPS", "Reddito imponibile", "Imposta lorda",
                         "Detrazione per lavoro dipendente", "Ulteriore detrazione",
                         "Imposta netta", "Trattamento integrativo", "Somma esente", "Netto annuo",
                         "Netto mensile", "Aliquota media sul RAL", "(RAL − netto) / RAL"}));
        QCOMPARE(rows[1], QStringList({"Contributi INPS", "2.757,00 €",
                                       "INPS, Fondo pensioni lavoratori dipendenti; D.L. "
                                       "384/1992, art. 3-ter"}));
        QCOMPARE(amount(page, QStringLiteral("Detrazione per lavoro dipendente")),
                 QStringLiteral("2.044,26 €"));
        QCOMPARE(amount(page, QStringLiteral("Netto annuo")), QStringLiteral("24.021,37 €"));
        QVERIFY(workings(page).contains(QStringLiteral("da 0 a 27.243: 27.243,00 € × 23 % = "
                                                       "6.265,89 €")));
        QCOMPARE(page.LabelMargine->text(),
                 QStringLiteral("Di 100 € lordi in più restano 61,59 € (aliquota marginale "
                                "effettiva 38,41 %)"));
        QVERIFY(boxes().empty());
    }

    // 2024, a cent past the cut's monthly 2.692 €: the contributions of the whole year.
    void cutOf2024AndFourteenInstalments()
    {
        ui::BustaPagaPage& page = shown();
        pick(page.ComboBoxAnno, QStringLiteral("2024"));
        type(page.EditRAL, QStringLiteral("34996"));
        QCOMPARE(amount(page, QStringLiteral("Contributi INPS")), QStringLiteral("1.277,89 €"));
        type(page.EditRAL, QStringLiteral("34996,01"));
        QCOMPARE(amount(page, QStringLiteral("Contributi INPS")), QStringLiteral("3.216,13 €"));
        QCOMPARE(amount(page, QStringLiteral("Netto annuo")), QStringLiteral("25.663,59 €"));
        pick(page.ComboBoxMensilita, QStringLiteral("14"));
        QCOMPARE(amount(page, QStringLiteral("Contributi INPS")), QStringLiteral("1.416,34 €"));
        QVERIFY(workings(page).contains(
            QStringLiteral("tredicesima e quattordicesima: 4.999,43 € × 9,19 % (senza esonero) = "
                           "459,45 €")));
    }

    void daysOfWork()
    {
        ui::BustaPagaPage& page = shown();
        pick(page.ComboBoxAnno, QStringLiteral("2025"));
        type(page.EditRAL, QStringLiteral("12000"));
        type(page.EditGiorni, QStringLiteral("100"));
        QCOMPARE(amount(page, QStringLiteral("Detrazione per lavoro dipendente")),
                 QStringLiteral("690,00 €"));
        QVERIFY(workings(page).contains(QStringLiteral("mai meno di 690,00 €: 690,00 €")));
    }

    void wrongInputsAreToldBesideTheControls_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::addColumn<QString>("good");
        QTest::newRow("RAL no number")
            << "EditRAL"
            << "30.000"
            << "La RAL \"30.000\" non è un numero: scrivere solo cifre, senza punti delle "
               "migliaia."
            << "30000";
        QTest::newRow("RAL too high") << "EditRAL"
                                      << "20000000"
                                      << "La RAL va da 0 a 10.000.000 €."
                                      << "30000";
        QTest::newRow("days 0") << "EditGiorni"
                                << "0"
                                << "I giorni di lavoro \"0\" non vanno: un numero intero da 1 a "
                                   "365."
                                << "365";
        QTest::newRow("days a fraction")
            << "EditGiorni"
            << "100,5"
            << "I giorni di lavoro \"100,5\" non vanno: un numero intero da 1 a 365."
            << "365";
        QTest::newRow("municipal rate")
            << "EditComunale"
            << "1,5"
            << "L'addizionale comunale \"1,5\" non va: un'aliquota in percento da 0 a 1 % (art. "
               "1 D.Lgs. 360/1998)."
            << "0,8";
        QTest::newRow("curve's upper RAL") << "EditFinoA"
                                           << "0"
                                           << "La RAL più alta della curva va da 1 a 10.000.000 €."
                                           << "40000";
    }
    void wrongInputsAreToldBesideTheControls()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, error);
        QFETCH(QString, good);
        ui::BustaPagaPage& page = shown();
        auto* edit = page.findChild<QLineEdit*>(box);
        QVERIFY(edit);
        type(edit, text);
        QCOMPARE(page.LabelErroreBusta->text(), error);
        QCOMPARE(page.TabellaPassi->rowCount(), 0);
        QVERIFY(page.LabelMargine->text().isEmpty());
        QVERIFY(boxes().empty());
        type(edit, good);
        QVERIFY(page.LabelErroreBusta->text().isEmpty());
        QVERIFY(page.TabellaPassi->rowCount() > 0);
    }

    // The regions of the year chosen; a region kept through a change of year; the municipal
    // surcharge above its threshold.
    void surcharges()
    {
        ui::BustaPagaPage& page = shown();
        pick(page.ComboBoxAnno, QStringLiteral("2025"));
        pick(page.ComboBoxRegione, QStringLiteral("Emilia-Romagna"));
        QCOMPARE(amount(page, QStringLiteral("Addizionale regionale")), QStringLiteral("435,79 €"));
        pick(page.ComboBoxAnno, QStringLiteral("2024"));
        QCOMPARE(page.ComboBoxRegione->currentText(), QStringLiteral("Emilia-Romagna"));
        QCOMPARE(amount(page, QStringLiteral("Addizionale regionale")), QStringLiteral("468,76 €"));
        pick(page.ComboBoxAnno, QStringLiteral("2025"));
        pick(page.ComboBoxRegione, QStringLiteral("nessuna"));
        type(page.EditComunale, QStringLiteral("0,8"));
        type(page.EditSogliaComunale, QStringLiteral("10000"));
        QCOMPARE(amount(page, QStringLiteral("Addizionale comunale")), QStringLiteral("217,94 €"));
        QCOMPARE(amount(page, QStringLiteral("Netto annuo")), QStringLiteral("23.803,43 €"));
    }

    // "Copia": the steps, each opened by its words, then what 100 € more leave and the curve's
    // table every 1.000 € for both years.
    void copiesStepsAndCurveTable()
    {
        ui::BustaPagaPage& page = shown();
        pick(page.ComboBoxAnno, QStringLiteral("2025"));
        pick(page.ComboBoxConfrontoAnno, QStringLiteral("2024"));
        type(page.EditFinoA, QStringLiteral("50000"));
        QTest::mouseClick(page.ButtonCopiaBusta, Qt::LeftButton);
        const QString text = QGuiApplication::clipboard()->text();
        const QStringList rows = text.split(u'\n');
        QCOMPARE(rows.first(), QStringLiteral("Voce\tValore\tUnità\tFonte\tCalcolo"));
        QStringList first;
        for (const QString& row : rows)
            if (!row.startsWith(u'\t') && row.contains(u'\t'))
                first << row.section(u'\t', 0, 0);
        for (const char* words :
             {"Contributi INPS", "Reddito imponibile", "Imposta lorda",
              "Detrazione per lavoro dipendente", "Imposta netta", "Netto annuo"})
            QVERIFY2(first.contains(words), qPrintable(words));
        QVERIFY(rows.contains(QStringLiteral("Netto annuo\t24021,37\t€\tRAL − contributi − "
                                             "imposte + trattamento integrativo + somma "
                                             "esente\t")));
        const int header = int(rows.indexOf(QStringLiteral(
            "RAL\tNetto 2025\tAliquota marginale effettiva 2025 (%)\tNetto 2024\tAliquota "
            "marginale effettiva 2024 (%)")));
        QVERIFY(header > 0);
        QCOMPARE(rows[header + 1], QStringLiteral("0,00\t0,00\t2,74\t0,00\t2,73"));
        QCOMPARE(rows[header + 51].section(u'\t', 0, 0), QStringLiteral("50000,00"));
        QCOMPARE(rows[header + 31].section(u'\t', 0, 1), QStringLiteral("30000,00\t24021,37"));
    }

    // "Stampa" asks the print dialog for its page, as PASSO PASSO's does: cancelled, nothing; here
    // no print server, so its error box, in Italian.
    void printsTheStepsAndCliffs()
    {
        ui::BustaPagaPage& page = shown();
        const QStringList rows = page.righeStampa();
        QCOMPARE(rows.first(), QStringLiteral("BUSTA PAGA 2026"));
        QVERIFY(rows.contains(QStringLiteral("Netto annuo: 24.021,37 € (RAL − contributi − "
                                             "imposte + trattamento integrativo + somma esente)")));
        QVERIFY(rows.contains(QStringLiteral("Gradini 2026 (righe numerate):")));
        QVERIFY(rows.size() < 70);
        started_->printDialogs.setAnswer([](QPrinter&) { return false; });
        QTest::mouseClick(page.ButtonStampaBusta, Qt::LeftButton);
        QVERIFY(boxes().empty());
        started_->printDialogs.setAnswer([](QPrinter&) { return true; });
        QTest::mouseClick(page.ButtonStampaBusta, Qt::LeftButton);
        QCOMPARE(started_->printDialogs.dialogs().size(), std::size_t(2));
        QCOMPARE(boxes().size(), std::size_t(1));
        QCOMPARE(boxes().back().kind, ui::BoxKind::Error);
        QVERIFY2(boxes().back().text.startsWith(QStringLiteral("Nessuna stampante")),
                 qPrintable(boxes().back().text));
    }

    // The curve as painted: both years' net lines, the first's cliffs numbered and listed, the
    // RAL typed marked; without a second year no dashed colours.
    void curveShowsCliffsAndTwoYears()
    {
        ui::BustaPagaPage& page = shown();
        pick(page.ComboBoxAnno, QStringLiteral("2024"));
        pick(page.ComboBoxConfrontoAnno, QStringLiteral("2025"));
        const QStringList listed = page.TestoGradini->toPlainText().split(u'\n');
        QCOMPARE(listed.first(), QStringLiteral("Gradini 2024 (righe numerate):"));
        QCOMPARE(listed[3], QStringLiteral("3. 24.999,01 €: -156,62 € (esonero contributivo da 7 "
                                           "punti a 6 punti)"));
        QVERIFY(listed.contains(QStringLiteral("Gradini 2025 (tacche in basso):")));
        ui::BustaPagaCurve* chart = page.ChartBustaPaga;
        const QImage image = chart->grab().toImage();
        const auto has = [&image](const QColor& colour) {
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixelColor(x, y) == colour)
                        return true;
            return false;
        };
        QVERIFY(has(curve::lineColours(0).gross));
        QVERIFY(has(curve::lineColours(1).gross));
        QVERIFY(has(curve::kMarkedColour));
        QVERIFY(chart->sampledSteps() >= int(chart->plotArea().width()));
        QCOMPARE(chart->cliffs(0).size(), std::size_t(6));
        QVERIFY(chart->accessibleDescription().startsWith(QStringLiteral("Di 100 € lordi")));
        pick(page.ComboBoxConfrontoAnno, QStringLiteral("nessuno"));
        QCOMPARE(chart->seriesCount(), std::size_t(1));
        const QImage alone = chart->grab().toImage();
        bool second = false;
        for (int y = 0; y < alone.height() && !second; ++y)
            for (int x = 0; x < alone.width() && !second; ++x)
                second = alone.pixelColor(x, y) == curve::lineColours(1).gross;
        QVERIFY(!second);
    }

    // Typing the RAL moves the mark only: the curve is not computed again.
    void ralMovesTheMarkOnly()
    {
        ui::BustaPagaPage& page = shown();
        page.ChartBustaPaga->grab();
        const tax::Cents firstCliff = page.ChartBustaPaga->cliffs(0).front().ral;
        type(page.EditRAL, QStringLiteral("45000"));
        QCOMPARE(page.ChartBustaPaga->cliffs(0).front().ral, firstCliff);
        type(page.EditGiorni, QStringLiteral("200"));
        QVERIFY(page.ChartBustaPaga->cliffs(0).front().ral != firstCliff);
    }

    // Zoomed after the page is built: the table's columns fill it, its rows grow with the font.
    void followsTheZoom()
    {
        ui::BustaPagaPage& page = shown();
        auto* zoom = w().findChild<ui::Zoom*>();
        QVERIFY(zoom);
        const int rowBefore = page.TabellaPassi->rowHeight(0);
        zoom->setPercent(200);
        QTest::qWait(50);
        QCoreApplication::processEvents();
        QVERIFY(page.TabellaPassi->rowHeight(0) >= rowBefore * 3 / 2);
        const int columns = page.TabellaPassi->columnWidth(0) + page.TabellaPassi->columnWidth(1) +
                            page.TabellaPassi->columnWidth(2);
        QCOMPARE(columns, page.TabellaPassi->viewport()->width());
        QVERIFY(page.ChartBustaPaga->grab().toImage().width() >= 2 * 386);
        zoom->setPercent(100);
    }

    // With its eighth tab the tab bar still shows every tab whole at 100 % in the window's usual
    // width, no scroll arrows, each caption parted from its tab's edges. The window's own font
    // (Segoe UI) leaves the padding to what room there is.
    void eightTabsFitWithTheirPadding()
    {
        shown();
        QTabBar* bar = w().PageControl1->tabBar();
        QCOMPARE(w().width(), 884);
        QCOMPARE(bar->count(), 8);
        QCoreApplication::processEvents();
        for (const QToolButton* arrow : bar->findChildren<QToolButton*>())
            QVERIFY(!arrow->isVisible());
        QVERIFY(bar->tabRect(bar->count() - 1).right() < w().width());
        if (bar->font().family() == QStringLiteral("Segoe UI"))
            return;
            // The fallback font as Linux and the browser draw it leaves 6 pixels; Wine's copy of
            // it, wider, 4 (a Windows that has no Segoe UI is Wine's alone).
#ifdef Q_OS_WIN
        const int least = 4;
#else
        const int least = 6;
#endif
        for (int i = 0; i < bar->count(); ++i) {
            const int padding =
                bar->tabRect(i).width() - bar->fontMetrics().horizontalAdvance(bar->tabText(i));
            QVERIFY2(padding >= least,
                     qPrintable(bar->tabText(i) + QStringLiteral(": %1").arg(padding)));
        }
    }

    // A rules file with a key missing is not used: its notice at the page's first show, the
    // other years still there.
    void brokenRulesFileIsNotUsed()
    {
        addShipped([](const QString& relative, QByteArray bytes) {
            if (relative.endsWith(QStringLiteral("Busta paga 2025.ini")))
                bytes.replace("Limite2=28000\n", "");
            return bytes;
        });
        ui::BustaPagaPage& page = showPage();
        QCOMPARE(boxes().size(), std::size_t(1));
        QVERIFY2(boxes().back().text.contains(QStringLiteral(
                     "non usate: manca il valore di Limite2 nella sezione [Detrazione].")),
                 qPrintable(boxes().back().text));
        QCOMPARE(page.ComboBoxAnno->count(), 2);
        QCOMPARE(page.ComboBoxAnno->findText(QStringLiteral("2025")), -1);
    }

    // No rules at all: the page says so and shows nothing.
    void noRulesFolder()
    {
        ui::BustaPagaPage& page = showPage();
        QCOMPARE(page.ComboBoxAnno->count(), 0);
        QCOMPARE(page.LabelErroreBusta->text(),
                 QStringLiteral("Nessuna regola: la cartella bustapaga non ha un file di regole "
                                "che si possa usare."));
        QCOMPARE(page.TabellaPassi->rowCount(), 0);
        QVERIFY(boxes().empty());
    }
};

SUITE_MAIN(BustaPagaTests)
#include "test_bustapaga.moc"
