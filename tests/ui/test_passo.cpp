// The page "PASSO PASSO" in a started window with the shipped year tables: built at its first
// show after the curve page, each classic example step by step with the engine's figures, the
// unused detractions against the calculator's plain difference, B − A, the copied text, the bar of
// slices as painted, an income that is no number, the work-type rule and printing's errors.

#include "tests/support/slicearithmetic.h"
#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "ui/chart/bracketbars.h"
#include "ui/pages/curvepage.h"
#include "ui/pages/passopassobar.h"
#include "ui/pages/passopassopage.h"
#include "ui/platform/localesettings.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/choosers/tabledropdown.h"
#include "ui/widgets/zoom/zoom.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <memory>

class PassoTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    const std::vector<ui::ShownBox>& boxes() { return started_->boxes.boxes(); }

    ui::PassoPassoPage& showPasso()
    {
        started_->folder.addTables(QStringLiteral(VELDRANO_SOURCE_DIR "/data/tabelle"));
        w().PageControl1->setCurrentWidget(w().TabSheetPasso);
        if (!w().PassoPasso)
            qFatal("the page was not built");
        return *w().PassoPasso;
    }
    // A table drop-down's entries: the calculator's table, each shipped year table by its name
    // ("IRPEF 2024.ini" is named "IRPEF 2024") in year order, then the entry for another file.
    static QStringList tableEntries()
    {
        QStringList entries{QStringLiteral("Calcolatore (config.ini)")};
        const QDir shipped(QStringLiteral(VELDRANO_SOURCE_DIR "/data/tabelle"));
        for (const QFileInfo& file :
             shipped.entryInfoList({QStringLiteral("*.ini")}, QDir::Files, QDir::Name))
            entries << file.completeBaseName();
        return entries << QStringLiteral("Altro file...");
    }
    // The example at `index` (1 for the first), chosen with the keys.
    static void chooseExample(ui::PassoPassoPage& page, int index)
    {
        page.ComboBoxEsempi->setFocus();
        page.ComboBoxEsempi->setCurrentIndex(index - 1);
        QTest::keyClick(page.ComboBoxEsempi, Qt::Key_Down);
    }
    // The shown line of a column that starts with `label`, with the B − A beside it.
    static std::pair<QString, QString> line(const ui::PassoPassoPage& page,
                                            const ui::PassoColumn& column, const QString& label)
    {
        for (std::size_t i = 0; i < column.LabelPassi.size(); ++i)
            if (column.LabelPassi[i]->isVisible() && column.LabelPassi[i]->text().startsWith(label))
                return {column.LabelPassi[i]->text(), page.LabelDifferenze[i]->text()};
        return {};
    }
    static QStringList entries(const ui::TableDropDown& combo)
    {
        QStringList shown;
        for (int i = 0; i < combo.count(); ++i)
            shown << combo.itemText(i);
        return shown;
    }
    // The shipped table of that year with another first rate, keeping its name.
    static QByteArray shippedWithRate(int year, const char* rate)
    {
        QFile shipped(QStringLiteral(VELDRANO_SOURCE_DIR "/data/tabelle/IRPEF %1.ini").arg(year));
        if (!shipped.open(QIODevice::ReadOnly))
            qFatal("no shipped table of %d", year);
        return shipped.readAll().replace("Aliquota1=23E-2", QByteArray("Aliquota1=") + rate);
    }
    // Opens the list (its folder read again) and takes the entry of that text there, as Enter in
    // the open list does.
    static void pickFromList(ui::TableDropDown& combo, const QString& text)
    {
        combo.showPopup();
        QAbstractItemView* list = combo.view();
        list->setCurrentIndex(combo.model()->index(combo.findText(text), 0));
        QTest::keyClick(list, Qt::Key_Return);
    }
    static QStringList shownLines(const ui::PassoColumn& column)
    {
        QStringList lines;
        for (QLabel* label : column.LabelPassi)
            if (label->isVisible())
                lines << label->text();
        return lines;
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void builtAtItsFirstShowAfterTheCurve()
    {
        QCOMPARE(w().PageControl1->indexOf(w().TabSheetPasso),
                 w().PageControl1->indexOf(w().TabSheetCurva) + 1);
        QCOMPARE(w().PageControl1->tabText(w().PageControl1->indexOf(w().TabSheetPasso)),
                 QStringLiteral("PASSO PASSO"));
        QVERIFY(!w().PassoPasso);
        QVERIFY(w().TabSheetPasso->children().isEmpty());
        ui::PassoPassoPage& page = showPasso();
        QVERIFY(page.isVisible());
        for (const ui::PassoColumn* column : {&page.A, &page.B}) {
            QStringList entries;
            for (int i = 0; i < column->ComboBoxTabella->count(); ++i)
                entries << column->ComboBoxTabella->itemText(i);
            QCOMPARE(entries, tableEntries());
        }
        QCOMPARE(shownLines(page.A).first(), QStringLiteral("Reddito: 30.000,00 €"));
        QVERIFY(boxes().empty());
    }

    // Each case of the lesson: both tables, and the lines that make its point, as the engine
    // gives them.
    void examplesStepByStep_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("tableA");
        QTest::addColumn<QString>("tableB");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("lineA");
        QTest::addColumn<QString>("lineB");
        QTest::addColumn<QString>("difference");
        QTest::newRow("28000 and 28001") << 1 << "IRPEF 2024"
                                         << "IRPEF 2024"
                                         << "Reddito dopo l'imposta"
                                         << "Reddito dopo l'imposta: 21.560,00 €"
                                         << "Reddito dopo l'imposta: 21.560,65 €"
                                         << "+0,65 €";
        QTest::newRow("2024 and 2026") << 2 << "IRPEF 2024"
                                       << "IRPEF 2026"
                                       << "= Imposta netta"
                                       << "= Imposta netta: 10.640,00 €"
                                       << "= Imposta netta: 10.400,00 €"
                                       << "-240,00 €";
        QTest::newRow("2021 and 2024")
            << 3 << "IRPEF 2021"
            << "IRPEF 2024"
            << "da 15.000"
            << "da 15.000 a 20.000: 5.000,00 € × 27 % = 1.350,00 €" << QString() << "-1.350,00 €";
        QTest::newRow("employee and self-employed") << 4 << "IRPEF 2024"
                                                    << "IRPEF 2024"
                                                    << "= Imposta netta"
                                                    << "= Imposta netta: 5.338,64 €"
                                                    << "= Imposta netta: 6.685,45 €"
                                                    << "+1.346,81 €";
        QTest::newRow("a deduction at 20000 and 80000") << 5 << "IRPEF 2024"
                                                        << "IRPEF 2024"
                                                        << "Aliquota marginale"
                                                        << "Aliquota marginale: 23,00 %"
                                                        << "Aliquota marginale: 43,00 %"
                                                        << "+20,00 punti";
    }
    void examplesStepByStep()
    {
        QFETCH(int, index);
        QFETCH(QString, tableA);
        QFETCH(QString, tableB);
        QFETCH(QString, label);
        QFETCH(QString, lineA);
        QFETCH(QString, lineB);
        QFETCH(QString, difference);
        ui::PassoPassoPage& page = showPasso();
        chooseExample(page, index);
        QVERIFY(boxes().empty());
        QCOMPARE(page.A.ComboBoxTabella->currentText(), tableA);
        QCOMPARE(page.B.ComboBoxTabella->currentText(), tableB);
        const auto [shownA, differenceA] = line(page, page.A, label);
        QCOMPARE(shownA, lineA);
        QCOMPARE(differenceA, difference);
        if (!lineB.isEmpty())
            QCOMPARE(line(page, page.B, label).first, lineB);
        // Never both work types, whatever an example ticks.
        for (const ui::PassoColumn* c : {&page.A, &page.B})
            QVERIFY(!(c->CheckDetrazioni[0]->isChecked() && c->CheckDetrazioni[4]->isChecked()));
    }

    // An example sets every field of both columns it shows: its table, its income, each item
    // ticked with its amount or unticked with the page's own amount, whatever the teacher typed
    // or the example chosen before left.
    void examplesSetEveryField_data()
    {
        QTest::addColumn<int>("before"); // an example chosen first, 0 for the teacher's figures
        QTest::addColumn<int>("index");
        for (int index = 1; index <= int(tax::examples().size()); ++index)
            for (int before : {0, 4, 5})
                if (before != index)
                    QTest::addRow("example %d after %d", index, before) << before << index;
    }
    void examplesSetEveryField()
    {
        QFETCH(int, before);
        QFETCH(int, index);
        ui::PassoPassoPage& page = showPasso();
        const auto amounts = [](const ui::PassoColumn& c) {
            QStringList texts;
            for (const QLineEdit* edit : c.EditDetrazioni)
                texts << edit->text();
            for (const QLineEdit* edit : c.EditDeduzioni)
                texts << edit->text();
            return texts;
        };
        const QStringList start = amounts(page.A);
        if (before > 0) {
            chooseExample(page, before);
        } else {
            for (ui::PassoColumn* c : {&page.A, &page.B}) {
                for (QLineEdit* edit : c->EditDetrazioni) {
                    edit->selectAll();
                    QTest::keyClicks(edit, QStringLiteral("4321"));
                }
                for (QLineEdit* edit : c->EditDeduzioni) {
                    edit->selectAll();
                    QTest::keyClicks(edit, QStringLiteral("765"));
                }
                for (QCheckBox* check : c->CheckDetrazioni)
                    check->setChecked(true);
                for (QCheckBox* check : c->CheckDeduzioni)
                    check->setChecked(true);
                c->EditReddito->selectAll();
                QTest::keyClicks(c->EditReddito, QStringLiteral("123456"));
            }
        }
        chooseExample(page, index);
        QVERIFY(boxes().empty());
        const tax::Example& example = tax::examples()[std::size_t(index - 1)];
        const auto text = [](double amount) {
            return QString::fromStdString(tax::floatToStr(amount, ui::localeSettings()));
        };
        for (const auto& [c, shown] :
             {std::pair{&page.A, &example.a}, std::pair{&page.B, &example.b}}) {
            // The shipped files are named after their tables.
            QCOMPARE(c->ComboBoxTabella->currentText(),
                     QFileInfo(QString::fromUtf8(shown->file)).completeBaseName());
            QCOMPARE(c->EditReddito->text(), text(shown->reddito));
            QStringList expected;
            for (std::size_t i = 0; i < shown->detrazioni.size(); ++i) {
                QCOMPARE(c->CheckDetrazioni[i]->isChecked(), shown->detrazioni[i].has_value());
                expected << (shown->detrazioni[i] ? text(*shown->detrazioni[i]) : start[int(i)]);
            }
            for (std::size_t i = 0; i < shown->deduzioni.size(); ++i) {
                QCOMPARE(c->CheckDeduzioni[i]->isChecked(), shown->deduzioni[i].has_value());
                expected << (shown->deduzioni[i] ? text(*shown->deduzioni[i])
                                                 : start[int(shown->detrazioni.size() + i)]);
            }
            QCOMPARE(amounts(*c), expected);
        }
    }

    // Detractions beyond the gross tax: 0 € here, the rest unused, and the plain difference that
    // the calculator shows for the same taxpayer.
    void incapienzaBesideTheCalculator()
    {
        typeOnTheCalculator();
        const QString calculator = w().LabelRisultatoTasse->text();
        QCOMPARE(calculator, QStringLiteral("Imposte Totali: €-700,00"));

        ui::PassoPassoPage& page = showPasso();
        page.A.EditReddito->selectAll();
        QTest::keyClicks(page.A.EditReddito, QStringLiteral("5000"));
        page.A.EditDetrazioni[0]->selectAll();
        QTest::keyClicks(page.A.EditDetrazioni[0], QStringLiteral("1850"));
        QTest::mouseClick(page.A.CheckDetrazioni[0], Qt::LeftButton);
        QCOMPARE(line(page, page.A, QStringLiteral("= Imposta netta")).first,
                 QStringLiteral("= Imposta netta: 0,00 €"));
        QCOMPARE(line(page, page.A, QStringLiteral("Detrazioni non utilizzate")).first,
                 QStringLiteral("Detrazioni non utilizzate (incapienza): 700,00 €"));
        QCOMPARE(line(page, page.A, QStringLiteral("Il calcolatore")).first,
                 QStringLiteral("Il calcolatore mostra la differenza semplice: -700,00 €"));
        QCOMPARE(line(page, page.B, QStringLiteral("Detrazioni non utilizzate")).first,
                 QStringLiteral("Detrazioni non utilizzate (incapienza): 0,00 €"));
        // Unticked, the two lines go.
        QTest::mouseClick(page.A.CheckDetrazioni[0], Qt::LeftButton);
        QVERIFY(line(page, page.A, QStringLiteral("Detrazioni non utilizzate")).first.isEmpty());
    }
    void typeOnTheCalculator()
    {
        QLineEdit* amount = w().EditLavoroDipendente;
        amount->selectAll();
        QTest::keyClicks(amount, QStringLiteral("1850"));
        w().ChecklavoroDipendente->setChecked(true);
        QLineEdit* box = w().ComboBoxReddito->lineEdit();
        box->clear();
        QTest::keyClicks(box, QStringLiteral("5000"));
    }

    // Slices to the cent as the law reckons them, every one true arithmetic; the calculator's
    // table gives its page's whole-euro gross tax on a line of its own where it differs, and the
    // calculator page indeed shows that figure.
    void slicesToTheCentBesideTheCalculatorsFigure_data()
    {
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("slice");
        QTest::addColumn<QString>("gross");
        QTest::addColumn<QString>("calculator"); // empty where the two agree
        QTest::newRow("28050") << "28050"
                               << "da 28.000 a 28.050: 50,00 € × 35 % = 17,50 €"
                               << "6.457,50 €"
                               << "6.458,00 €";
        QTest::newRow("28001") << "28001"
                               << "da 28.000 a 28.001: 1,00 € × 35 % = 0,35 €"
                               << "6.440,35 €"
                               << "6.440,00 €";
        QTest::newRow("28000,01") << "28000,01"
                                  << "da 28.000 a 28.000,01: 0,01 € × 35 % = 0,00 €"
                                  << "6.440,00 €" << QString();
        QTest::newRow("50000,37") << "50000,37"
                                  << "da 50.000 a 50.000,37: 0,37 € × 43 % = 0,16 €"
                                  << "14.140,16 €"
                                  << "14.140,00 €";
        QTest::newRow("30000") << "30000"
                               << "da 28.000 a 30.000: 2.000,00 € × 35 % = 700,00 €"
                               << "7.140,00 €" << QString();
    }
    void slicesToTheCentBesideTheCalculatorsFigure()
    {
        QFETCH(QString, income);
        QFETCH(QString, slice);
        QFETCH(QString, gross);
        QFETCH(QString, calculator);
        QLineEdit* box = w().ComboBoxReddito->lineEdit();
        box->clear();
        QTest::keyClicks(box, income);
        const QString shownByTheCalculator = w().LabelRisultatoTasse->text();

        ui::PassoPassoPage& page = showPasso();
        page.A.EditReddito->selectAll();
        QTest::keyClicks(page.A.EditReddito, income);
        page.B.ComboBoxTabella->setFocus();
        page.B.ComboBoxTabella->setCurrentIndex(0);
        QTest::keyClick(page.B.ComboBoxTabella, Qt::Key_Down); // "IRPEF 2021"
        QCOMPARE(page.B.ComboBoxTabella->currentText(), QStringLiteral("IRPEF 2021"));
        page.B.EditReddito->selectAll();
        QTest::keyClicks(page.B.EditReddito, income);

        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(page.ButtonCopia, Qt::LeftButton);
        const QStringList copied = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        const auto row = [&copied](const QString& label) {
            for (const QString& line : copied)
                if (line.startsWith(label + u'\t'))
                    return line.split(QLatin1Char('\t'));
            return QStringList();
        };
        QVERIFY2(QGuiApplication::clipboard()->text().contains(slice),
                 qPrintable(copied.join(u'\n')));
        QCOMPARE(row(QStringLiteral("Imposta lorda")).value(1), gross);
        const QString label =
            QStringLiteral("La pagina del calcolatore arrotonda ogni scaglione all'euro");
        const QStringList told = row(label);
        QCOMPARE(told.value(1), calculator);
        if (!calculator.isEmpty()) {
            QCOMPARE(told.value(2), QString()); // IRPEF 2021 is not the calculator's table
            QCOMPARE(shownByTheCalculator,
                     QStringLiteral("Imposte Totali: €") + calculator.chopped(2));
            QCOMPARE(line(page, page.A, label).first, label + QStringLiteral(": ") + calculator);
        } else {
            QCOMPARE(shownByTheCalculator, QStringLiteral("Imposte Totali: €") + gross.chopped(2));
        }
        // Every slice either column shows is true arithmetic.
        for (const ui::PassoColumn* c : {&page.A, &page.B}) {
            for (const QString& shown : shownLines(*c)) {
                if (shown.startsWith(QStringLiteral("da ")))
                    QVERIFY2(slicecheck::errorOf(shown.toStdString(), tax::kItalian).empty(),
                             qPrintable(shown));
            }
        }
        QVERIFY(boxes().empty());
    }

    // Far above the last limit the untaxed line names the table's own limit.
    void hugeIncomeNamesTheTablesLastLimit()
    {
        ui::PassoPassoPage& page = showPasso();
        for (const QString& income : {QStringLiteral("1e19"), QStringLiteral("1E20")}) {
            page.A.EditReddito->selectAll();
            QTest::keyClicks(page.A.EditReddito, income);
            const QString above = line(page, page.A, QStringLiteral("oltre ")).first;
            QVERIFY2(above.startsWith(QStringLiteral("oltre 10.000.000: ")), qPrintable(above));
            QVERIFY(above.endsWith(
                QStringLiteral(" € senza imposta (oltre l'ultimo limite della tabella)")));
            QCOMPARE(line(page, page.A, QStringLiteral("Imposta lorda")).first,
                     QStringLiteral("Imposta lorda: 4.292.640,00 €"));
        }
    }

    void copiesBothColumnsAsTabSeparatedText()
    {
        ui::PassoPassoPage& page = showPasso();
        chooseExample(page, 2);
        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(page.ButtonCopia, Qt::LeftButton);
        const QStringList lines = QGuiApplication::clipboard()->text().split(QLatin1Char('\n'));
        QCOMPARE(lines.first(), QStringLiteral("Passo\tA: IRPEF 2024\tB: IRPEF 2026\tB − A"));
        QVERIFY(lines.contains(QStringLiteral("Scaglione 2\tda 28.000 a 40.000: 12.000,00 € × 35 "
                                              "% = 4.200,00 €\tda 28.000 a 40.000: 12.000,00 € × "
                                              "33 % = 3.960,00 €\t-240,00 €")));
        QVERIFY(
            lines.contains(QStringLiteral("= Imposta netta\t10.640,00 €\t10.400,00 €\t-240,00 €")));
        QCOMPARE(lines.size(), shownLines(page.A).size() + 2); // the header, the last line end
        QCOMPARE(lines.last(), QString());
    }

    // The painted bar: each slice in its bracket's colour, as wide as its share.
    void barPaintsTheSlicesInProportion()
    {
        ui::PassoPassoPage& page = showPasso();
        chooseExample(page, 3); // A: 2021 at 20.000 = 15.000 at 23 % + 5.000 at 27 %
        ui::SliceBar* bar = page.A.ChartFette;
        QCOMPARE(bar->slices().size(), std::size_t(2));
        const QImage image = bar->grab().toImage();
        const int y = 2 * image.height() / 10; // above the labels, below the frame
        int red = 0, blue = 0, other = 0;
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == chart::bracketColour(0))
                ++red;
            else if (c == chart::bracketColour(1))
                ++blue;
            else
                ++other;
        }
        QCOMPARE(chart::bracketColour(0), QColor(255, 0, 0));
        QCOMPARE(chart::bracketColour(1), QColor(0, 0, 255));
        // The frame, and a device pixel either way at each edge of a slice.
        const int slack = 4 * static_cast<int>(image.devicePixelRatio());
        QVERIFY2(other <= slack, qPrintable(QString::number(other)));
        QVERIFY2(std::abs(red - 3 * blue) <= slack,
                 qPrintable(QStringLiteral("%1 %2").arg(red).arg(blue)));
        QCOMPARE(bar->accessibleDescription(),
                 QStringLiteral("da 0 a 15.000: 15.000,00 € × 23 % = 3.450,00 €; da 15.000 a "
                                "20.000: 5.000,00 € × 27 % = 1.350,00 €"));
        // Five brackets: every slice has a colour of its own.
        page.A.EditReddito->selectAll();
        QTest::keyClicks(page.A.EditReddito, QStringLiteral("100000"));
        QCOMPARE(bar->slices().size(), std::size_t(5));
        for (std::size_t i = 1; i < 5; ++i)
            QVERIFY(chart::bracketColour(i) != chart::bracketColour(i - 1));
    }

    // An income that is no number: its column says so and has no figures, nor B − A.
    void incomeThatIsNoNumber()
    {
        ui::PassoPassoPage& page = showPasso();
        page.A.EditReddito->selectAll();
        QTest::keyClicks(page.A.EditReddito, QStringLiteral("30.000"));
        QVERIFY(page.A.LabelErrore->text().startsWith(
            QStringLiteral("Il reddito \"30.000\" non è un numero")));
        QVERIFY(shownLines(page.A).join(QString()).isEmpty());
        QCOMPARE(line(page, page.B, QStringLiteral("Reddito:")).first,
                 QStringLiteral("Reddito: 30.000,00 €"));
        for (QLabel* d : page.LabelDifferenze)
            QVERIFY(d->text().isEmpty());
        QVERIFY(page.A.ChartFette->slices().empty());
        page.A.EditReddito->selectAll();
        QTest::keyClicks(page.A.EditReddito, QStringLiteral("30000"));
        QCOMPARE(page.A.LabelErrore->text(), QString());
        QVERIFY(boxes().empty());
    }

    void workTypeRuleAsOnTheCalculator()
    {
        ui::PassoPassoPage& page = showPasso();
        QCheckBox* dipendente = page.B.CheckDetrazioni[0];
        QCheckBox* autonomo = page.B.CheckDetrazioni[4];
        QTest::mouseClick(dipendente, Qt::LeftButton);
        QTest::mouseClick(autonomo, Qt::LeftButton);
        QVERIFY(autonomo->isChecked() && !dipendente->isChecked());
        QTest::mouseClick(dipendente, Qt::LeftButton);
        QVERIFY(dipendente->isChecked() && !autonomo->isChecked());
        QVERIFY(!page.A.CheckDetrazioni[0]->isChecked()); // the other column untouched
        QCOMPARE(line(page, page.B, QStringLiteral("− Detrazioni")).first,
                 QStringLiteral("− Detrazioni: 1.000,00 €"));
    }

    // "Stampa" asks the print dialog for its one page, then takes the printing path of "STAMPA":
    // cancelled, nothing; here no print server, so its error box, in Italian where "STAMPA" gives
    // the printing layer's words; the rows fit one page.
    void printsThroughTheReportsPrinter()
    {
        ui::PassoPassoPage& page = showPasso();
        chooseExample(page, 3);
        const QStringList rows = page.righeStampa();
        QCOMPARE(rows.first(), QStringLiteral("PASSO PASSO"));
        QVERIFY(rows.contains(QStringLiteral("A: IRPEF 2021")));
        QVERIFY(rows.contains(QStringLiteral("  = Imposta netta: +200,00 €")
                                  .replace(QStringLiteral("+200"), QStringLiteral("-200"))));
        QVERIFY(rows.size() < 60);
        started_->printDialogs.setAnswer([](QPrinter&) { return false; });
        QTest::mouseClick(page.ButtonStampa, Qt::LeftButton);
        QVERIFY(boxes().empty());
        started_->printDialogs.setAnswer([](QPrinter&) { return true; });
        QTest::mouseClick(page.ButtonStampa, Qt::LeftButton);
        QCOMPARE(boxes().size(), std::size_t(1));
        QCOMPARE(boxes().back().kind, ui::BoxKind::Error);
        QCOMPARE(started_->printDialogs.dialogs().size(), std::size_t(2));
        QCOMPARE(started_->printDialogs.dialogs().back().pageCount, 1);
        QCOMPARE(boxes().back().text,
                 QStringLiteral("Nessuna stampante predefinita: sceglierne una nelle "
                                "impostazioni del sistema, poi stampare di nuovo."));
    }

    // Zoomed before and after the page is built: the step lines the page stacks itself follow,
    // each as high as its words need at the new width, B − A level with its line.
    void stepLinesFollowTheZoom()
    {
        auto* zoom = w().findChild<ui::Zoom*>();
        QVERIFY(zoom);
        zoom->setPercent(150);
        ui::PassoPassoPage& page = showPasso();
        chooseExample(page, 3);
        zoom->setPercent(200);
        QCoreApplication::processEvents(); // the page stacks its lines once every font is set
        for (std::size_t i = 0; i < page.A.LabelPassi.size(); ++i) {
            QLabel* a = page.A.LabelPassi[i];
            if (!a->isVisible())
                continue;
            QCOMPARE(a->x(), 16);
            QCOMPARE(a->width(), 728);
            QVERIFY(a->height() >= a->heightForWidth(a->width()));
            QCOMPARE(page.LabelDifferenze[i]->y(), a->y());
            QCOMPARE(page.B.LabelPassi[i]->y(), a->y());
        }
        QCOMPARE(page.A.LabelPassi[0]->y(), 580);
        QCOMPARE(page.A.ChartFette->width(), 728);
        zoom->setPercent(100);
        QCoreApplication::processEvents();
        QCOMPARE(page.A.LabelPassi[0]->geometry(), QRect(8, 290, 364, 15));
    }

    // "Altro file..." takes a whole table from elsewhere, of any length, into its column only.
    void otherFileIntoOneColumn()
    {
        ui::PassoPassoPage& page = showPasso();
        started_->folder.addFile(QStringLiteral("flat.ini"),
                                 "[Tabella]\nNome=Aliquota unica\n[Scaglioni]\nLimite1=10000000\n"
                                 "[Aliquote]\nAliquota1=20E-2\n");
        const QString path = started_->folder.path() + QStringLiteral("flat.ini");
        page.setTablePicker([path](QWidget*, const std::filesystem::path&, const QString&) {
            return ui::nativePath(path);
        });
        QTest::keyClick(page.B.ComboBoxTabella, Qt::Key_End);    // "Altro file...", selected
        QTest::keyClick(page.B.ComboBoxTabella, Qt::Key_Return); // opens the chooser
        QVERIFY(boxes().empty());
        QCOMPARE(page.B.ComboBoxTabella->currentText(), QStringLiteral("Aliquota unica"));
        QCOMPARE(page.A.ComboBoxTabella->currentText(), QStringLiteral("Calcolatore (config.ini)"));
        QCOMPARE(line(page, page.B, QStringLiteral("da 0")).first,
                 QStringLiteral("da 0 a 30.000: 30.000,00 € × 20 % = 6.000,00 €"));
        QCOMPARE(line(page, page.A, QStringLiteral("= Imposta netta")).second,
                 QStringLiteral("-1.140,00 €")); // 6.000 against 7.140
        QCOMPARE(page.B.ChartFette->slices().size(), std::size_t(1));
    }

    // A teacher's copy of the 2024 table under the same name, with a first rate of 50 %: both
    // told apart by their file in the list, on screen, in the copied text and on paper; the
    // example takes the shipped table, by its file.
    void tablesOfOneNameToldApart()
    {
        started_->folder.addTables(QStringLiteral(VELDRANO_SOURCE_DIR "/data/tabelle"));
        started_->folder.addFile(QStringLiteral("tabelle/IRPEF 2024 prova.ini"),
                                 shippedWithRate(2024, "5E-1"));
        ui::PassoPassoPage& page = showPasso();
        const QString shipped = QStringLiteral("IRPEF 2024 (IRPEF 2024.ini)");
        const QString copy = QStringLiteral("IRPEF 2024 (IRPEF 2024 prova.ini)");
        QCOMPARE(entries(*page.B.ComboBoxTabella),
                 QStringList({"Calcolatore (config.ini)", "IRPEF 2021", "IRPEF 2022", "IRPEF 2023",
                              copy, shipped, "IRPEF 2025", "IRPEF 2026", "Altro file..."}));
        chooseExample(page, 3); // IRPEF 2021 against IRPEF 2024 at 20.000 €
        QVERIFY(boxes().empty());
        QCOMPARE(page.B.ComboBoxTabella->currentText(), shipped);
        QCOMPARE(line(page, page.B, QStringLiteral("da 0")).first,
                 QStringLiteral("da 0 a 20.000: 20.000,00 € × 23 % = 4.600,00 €"));
        QVERIFY(page.testoColonne().startsWith(QStringLiteral("Passo\tA: IRPEF 2021\tB: ") +
                                               shipped + QLatin1Char('\t')));
        QVERIFY(page.righeStampa().contains(QStringLiteral("B: ") + shipped));

        ui::TableDropDown* combo = page.B.ComboBoxTabella;
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Up); // the copy, just above
        QCOMPARE(combo->currentText(), copy);
        QCOMPARE(line(page, page.B, QStringLiteral("da 0")).first,
                 QStringLiteral("da 0 a 20.000: 20.000,00 € × 50 % = 10.000,00 €"));
        QVERIFY(page.righeStampa().contains(QStringLiteral("B: ") + copy));
    }

    // A table changed during the lesson: read again when chosen and when a list opens, every page
    // then using what its drop-down shows; a file deleted gives the reader's notice when chosen
    // again, and leaves the lists that do not use it.
    void aTableChangedDuringTheLessonIsReadAgain()
    {
        started_->folder.addTables(QStringLiteral(VELDRANO_SOURCE_DIR "/data/tabelle"));
        w().PageControl1->setCurrentWidget(w().TabSheetCurva);
        ui::CurvePage* curve = w().CurvaImposte;
        QVERIFY(curve);
        QVERIFY(curve->ComboBoxConfronto->chooseFile("IRPEF 2026.ini"));
        curve->ComboBoxConfrontoChange();
        const auto comparedAt20000 = [curve] {
            return curve->TabellaCurva->model()->index(4, 4).data().toString();
        };
        QCOMPARE(comparedAt20000(), QStringLiteral("€4.600,00"));

        started_->folder.addFile(QStringLiteral("tabelle/IRPEF 2026.ini"),
                                 shippedWithRate(2026, "5E-1"));
        w().PageControl1->setCurrentWidget(w().TabSheetPasso); // built: the folder read now
        QVERIFY(w().PassoPasso);
        ui::PassoPassoPage& page = *w().PassoPasso;
        QCOMPARE(comparedAt20000(), QStringLiteral("€10.000,00"));
        QCOMPARE(curve->LabelConfronto->text(), QStringLiteral("Confronto con: IRPEF 2026"));
        chooseExample(page, 2); // IRPEF 2024 against IRPEF 2026
        page.B.EditReddito->setText(QStringLiteral("20000"));
        page.ricalcola();
        QCOMPARE(line(page, page.B, QStringLiteral("da 0")).first,
                 QStringLiteral("da 0 a 20.000: 20.000,00 € × 50 % = 10.000,00 €"));

        // Written again while in use on both pages: the next read, here on opening a list,
        // reaches both.
        started_->folder.addFile(QStringLiteral("tabelle/IRPEF 2026.ini"),
                                 shippedWithRate(2026, "10E-2"));
        page.A.ComboBoxTabella->showPopup();
        page.A.ComboBoxTabella->hidePopup();
        QCOMPARE(line(page, page.B, QStringLiteral("da 0")).first,
                 QStringLiteral("da 0 a 20.000: 20.000,00 € × 10 % = 2.000,00 €"));
        QCOMPARE(comparedAt20000(), QStringLiteral("€2.000,00"));
        QVERIFY(boxes().empty());

        // Deleted: column A, which does not use it, no longer lists it once its list opens;
        // column B keeps its table until another is chosen, and choosing it again says why not.
        QVERIFY(QFile::remove(started_->folder.path() + QStringLiteral("tabelle/IRPEF 2026.ini")));
        page.A.ComboBoxTabella->showPopup();
        page.A.ComboBoxTabella->hidePopup();
        QVERIFY(!entries(*page.A.ComboBoxTabella).contains(QStringLiteral("IRPEF 2026")));
        ui::TableDropDown* combo = page.B.ComboBoxTabella;
        pickFromList(*combo, QStringLiteral("IRPEF 2026"));
        QCOMPARE(boxes().size(), std::size_t(1));
        QCOMPARE(boxes()[0].text,
                 QStringLiteral("Tabella \"") +
                     QDir::toNativeSeparators(started_->folder.path() +
                                              QStringLiteral("tabelle/IRPEF 2026.ini")) +
                     QStringLiteral("\" non usata: file o cartella non trovati. La colonna B "
                                    "resta com'era."));
        QCOMPARE(combo->currentText(), QStringLiteral("IRPEF 2026"));
        QCOMPARE(line(page, page.B, QStringLiteral("da 0")).first,
                 QStringLiteral("da 0 a 20.000: 20.000,00 € × 10 % = 2.000,00 €"));
    }

    // A table whose file is refused: listed by its file's name, only selected by the arrows, its
    // notice when taken with Enter, the column keeping its table.
    void refusedTableGivesItsNotice()
    {
        started_->folder.addFolder(QStringLiteral("tabelle"));
        started_->folder.addFile(QStringLiteral("tabelle/IRPEF 2030.ini"),
                                 "[Scaglioni]\nLimite1=30000\n");
        ui::PassoPassoPage& page = showPasso();
        ui::TableDropDown* combo = page.A.ComboBoxTabella;
        const int refused = combo->findText(QStringLiteral("IRPEF 2030"));
        QVERIFY(refused > 0);
        combo->setFocus();
        combo->setCurrentIndex(refused - 1);
        QTest::keyClick(combo, Qt::Key_Down);
        QVERIFY(boxes().empty());
        QCOMPARE(combo->currentIndex(), refused);
        QTest::keyClick(combo, Qt::Key_Return);
        QCOMPARE(boxes().size(), std::size_t(1));
        QVERIFY2(boxes().back().text.contains(QStringLiteral("non usata")) &&
                     boxes().back().text.endsWith(QStringLiteral("La colonna A resta com'era.")),
                 qPrintable(boxes().back().text));
        QCOMPARE(combo->currentText(), QStringLiteral("Calcolatore (config.ini)"));
    }
};

SUITE_MAIN(PassoTests)
#include "test_passo.moc"
