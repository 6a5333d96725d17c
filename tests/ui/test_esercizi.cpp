// The page "ESERCIZI" in a started window: built at its first show with the calculator's amounts,
// the same number making the same sheet, choices that make none said in words, the PDF saved
// whole or not at all, "Versioni" printed and saved as one document, the print dialog's choices,
// and a pupil's answers checked against the key; sheets of pay slips with the shipped rules.

#include "tax/notices.h"
#include "tax/payslip_rules.h"
#include "tax/sheet.h"
#include "tests/support/printeddocument.h"
#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "ui/pages/esercizipage.h"
#include "ui/pages/exercisetrial.h"
#include "ui/pages/sheetpreview.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/choosers/tabledropdown.h"
#include "ui/widgets/zoom/zoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString pdfText(const QString& pdf)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    tool.waitForFinished(30000);
    return QString::fromUtf8(tool.readAllStandardOutput());
}

// The PDF's pages' texts, as pdftotext ends each with a form feed.
QStringList pdfPages(const QString& pdf)
{
    QStringList pages = pdfText(pdf).split(u'\f');
    pages.removeLast(); // after the last form feed
    return pages;
}

// The first line of each page that starts a document, with the page's own "1/n" at its foot:
// each document's title, then its sheet number.
QStringList documentsIn(const QStringList& pages)
{
    QStringList heads;
    for (const QString& page : pages) {
        const QStringList lines = page.split(u'\n', Qt::SkipEmptyParts);
        if (lines.size() < 3 || !lines.last().trimmed().startsWith(QStringLiteral("1/")))
            continue;
        heads << lines[0].trimmed() + QStringLiteral(" | ") +
                     lines[1].trimmed().section(QStringLiteral(" · "), 0, 0);
    }
    return heads;
}

QStringList expectedHeads(const QString& title, int first, int versions)
{
    QStringList heads;
    for (const std::uint32_t n : tax::versionNumbers(std::uint32_t(first), versions))
        heads << title + QStringLiteral(" | Scheda n. %1").arg(n);
    return heads;
}

} // namespace

class EserciziTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    const std::vector<ui::ShownBox>& boxes() { return started_->boxes.boxes(); }
    ui::EserciziPage& show()
    {
        w().PageControl1->setCurrentWidget(w().TabSheetEsercizi);
        if (!w().Esercizi)
            qFatal("the exercise page was not built");
        w().Esercizi->setDate(QStringLiteral("21/12/2026"));
        return *w().Esercizi;
    }
    QCheckBox* question(ui::EserciziPage& page, const char* id)
    {
        auto* check = page.findChild<QCheckBox*>(QStringLiteral("Check") + QLatin1String(id));
        if (!check)
            qFatal("no question %s", id);
        return check;
    }
    // The print dialog's answer: print into a PDF at `path`, with `choose` setting pages and
    // copies as a teacher would.
    void printTo(const QString& path, std::function<void(QPrinter&)> choose = {})
    {
        started_->printDialogs.setAnswer([path, choose](QPrinter& printer) {
            printer.setOutputFileName(path);
            if (choose)
                choose(printer);
            return true;
        });
    }
    // "Busta paga" chosen as a teacher does, from the keyboard, with the shipped rules.
    ui::EserciziPage& showPayslips()
    {
        started_->folder.addPayslipRules(QStringLiteral(VELDRANO_SOURCE_DIR "/data"));
        ui::EserciziPage& page = show();
        page.ComboBoxTipo->setFocus();
        QTest::keyClick(page.ComboBoxTipo, Qt::Key_Down);
        if (page.ComboBoxTipo->currentText() != QStringLiteral("Busta paga"))
            qFatal("the type is not Busta paga");
        return page;
    }
    void chooseYear(ui::EserciziPage& page, const QString& year)
    {
        const int index = page.ComboBoxAnno->findText(year);
        if (index < 0)
            qFatal("no year %s", qPrintable(year));
        page.ComboBoxAnno->setCurrentIndex(index);
    }
    void saveTo(ui::EserciziPage& page, const QString& path, bool replace = true)
    {
        page.setSavePicker([path](QWidget*) { return ui::nativePath(path); });
        page.setOverwriteQuestion([replace](QWidget*, const QString&) { return replace; });
        QTest::mouseClick(page.ButtonSalvaPdf, Qt::LeftButton);
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void builtAtItsFirstShowAfterPassoPassoWithTheCalculatorsAmounts()
    {
        const int after = w().PageControl1->indexOf(w().TabSheetPasso) + 1;
        QCOMPARE(w().PageControl1->widget(after), w().TabSheetEsercizi);
        QCOMPARE(w().PageControl1->tabText(after), QStringLiteral("ESERCIZI"));
        QVERIFY(!w().Esercizi);
        w().EditSpeseMediche->setText(QStringLiteral("777"));
        ui::EserciziPage& page = show();
        page.ComboBoxVoci->setCurrentIndex(2); // detractions
        page.EditNumeroEsercizi->setValue(20);
        QVERIFY(page.AnteprimaScheda->pageCount() >= 2);
        const QString sheet = page.sheetText(false);
        QVERIFY2(sheet.contains(QStringLiteral("Scheda n. 1 · Calcolatore (config.ini) · "
                                               "10.000–80.000 €")),
                 qPrintable(sheet));
        QVERIFY(sheet.contains(QStringLiteral("Spese Mediche 777,00 €")));
        QVERIFY(sheet.contains(QStringLiteral("Esercizio 20")));
        QVERIFY(sheet.contains(QStringLiteral("Nome e cognome:")));
        QVERIFY(page.AnteprimaScheda->readingText().contains(QStringLiteral("Esercizio 20")));
        QVERIFY(boxes().empty());
    }

    void sameNumberSameSheetAnotherNumberAnother()
    {
        ui::EserciziPage& page = show();
        page.EditNumeroScheda->setValue(48213);
        const QString sheet = page.sheetText(false);
        const QString key = page.sheetText(true);
        QVERIFY(key.contains(QStringLiteral("= Imposta netta: ")));
        page.EditNumeroScheda->setValue(48214);
        QVERIFY(page.sheetText(false) != sheet);
        page.EditNumeroScheda->setValue(48213);
        QCOMPARE(page.sheetText(false), sheet);
        QCOMPARE(page.sheetText(true), key);
        QTest::mouseClick(page.ButtonNuovaScheda, Qt::LeftButton);
        QVERIFY(page.EditNumeroScheda->value() != 48213);
    }

    void choicesThatMakeNoSheetSayWhy_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("why");
        QTest::newRow("not a number")
            << "EditRedditoDa"
            << "10.000"
            << QString::fromStdString(tax::notANumber("Il reddito più basso", "10.000"));
        QTest::newRow("from above to") << "EditRedditoDa"
                                       << "90000"
                                       << "Il reddito minimo non può superare il reddito massimo.";
        QTest::newRow("no step") << "EditPasso"
                                 << "0"
                                 << "Il passo deve essere di almeno un centesimo.";
    }
    void choicesThatMakeNoSheetSayWhy()
    {
        QFETCH(QString, box);
        QFETCH(QString, text);
        QFETCH(QString, why);
        ui::EserciziPage& page = show();
        page.findChild<QLineEdit*>(box)->setText(text);
        QVERIFY2(page.LabelErrore->text().startsWith(why), qPrintable(page.LabelErrore->text()));
        QCOMPARE(page.AnteprimaScheda->pageCount(), 0);
        for (QPushButton* button : {page.ButtonStampaScheda, page.ButtonStampaSoluzioni,
                                    page.ButtonSalvaPdf, page.ButtonProva})
            QVERIFY(!button->isEnabled());
        page.findChild<QLineEdit*>(box)->setText(box == "EditPasso" ? "500" : "10000");
        QVERIFY(page.LabelErrore->text().isEmpty());
        QVERIFY(page.ButtonSalvaPdf->isEnabled());
    }

    // The range and step read to the cent once: the header prints what is drawn, and typing
    // the printed range again makes the same sheet.
    void rangeToTheCentPrintsWhatItDraws()
    {
        ui::EserciziPage& page = show();
        page.EditRedditoDa->setText(QStringLiteral("0,005"));
        page.EditRedditoFinoA->setText(QStringLiteral("0,015"));
        page.EditPasso->setText(QStringLiteral("0,01"));
        QVERIFY2(page.LabelErrore->text().isEmpty(), qPrintable(page.LabelErrore->text()));
        const QString sheet = page.sheetText(false);
        QVERIFY2(sheet.contains(QStringLiteral("· 0,01–0,02 €")), qPrintable(sheet));
        QVERIFY(sheet.contains(QStringLiteral("redditi a passi di 0,01 €")));
        for (const QString& line : sheet.split(u'\n')) {
            if (line.startsWith(QStringLiteral("Reddito: ")))
                QVERIFY2(line == QStringLiteral("Reddito: 0,01 €") ||
                             line == QStringLiteral("Reddito: 0,02 €"),
                         qPrintable(line));
        }
        page.EditRedditoDa->setText(QStringLiteral("0,01"));
        page.EditRedditoFinoA->setText(QStringLiteral("0,02"));
        QCOMPARE(page.sheetText(false), sheet);
        // Half a cent of a step is a cent; less is none.
        page.EditPasso->setText(QStringLiteral("0,005"));
        QCOMPARE(page.sheetText(false), sheet);
        page.EditPasso->setText(QStringLiteral("0,004"));
        QCOMPARE(page.LabelErrore->text(),
                 QStringLiteral("Il passo deve essere di almeno un centesimo."));
    }

    // A pupil right to the cent is right: at 28.050 € the calculator's table gives 17,50 € in
    // the second bracket and 6.457,50 € in all, and the key says what the calculator page shows.
    void trialExpectsTheFiguresToTheCent()
    {
        ui::EserciziPage& page = show();
        QCOMPARE(page.ComboBoxTabella->currentText(), QStringLiteral("Calcolatore (config.ini)"));
        page.EditRedditoDa->setText(QStringLiteral("28050"));
        page.EditRedditoFinoA->setText(QStringLiteral("28050"));
        page.EditPasso->setText(QStringLiteral("1"));
        for (QCheckBox* check : page.CheckDomande)
            check->setChecked(false);
        page.findChild<QCheckBox*>(QStringLiteral("CheckScaglioni"))->setChecked(true);
        page.findChild<QCheckBox*>(QStringLiteral("CheckLorda"))->setChecked(true);
        QVERIFY(page.sheetText(true).contains(
            QStringLiteral("La pagina del calcolatore arrotonda ogni scaglione all'euro: "
                           "6.458,00 €")));
        QTest::mouseClick(page.ButtonProva, Qt::LeftButton);
        ui::ExerciseTrial& trial = *page.Prova;
        QCOMPARE(trial.answerBoxes().size(), std::size_t(4)); // three brackets and the gross tax
        const QStringList right{"6.440,00", "17,50", "0", "6.457,50"};
        for (int i = 0; i < right.size(); ++i)
            QTest::keyClicks(trial.answerBoxes()[std::size_t(i)], right[i]);
        QTest::mouseClick(trial.ButtonControlla, Qt::LeftButton);
        for (QLabel* mark : trial.marks())
            QCOMPARE(mark->text(), QStringLiteral("Giusto"));
        // The calculator page's whole euros are not the key's.
        QTest::mouseClick(trial.ButtonProssimo, Qt::LeftButton);
        const QStringList rounded{"6.440", "18", "0", "6.458"};
        for (int i = 0; i < rounded.size(); ++i)
            QTest::keyClicks(trial.answerBoxes()[std::size_t(i)], rounded[i]);
        QTest::mouseClick(trial.ButtonControlla, Qt::LeftButton);
        QCOMPARE(trial.marks()[1]->text(), QStringLiteral("Sbagliato"));
        QCOMPARE(trial.marks()[3]->text(), QStringLiteral("Sbagliato"));
    }

    void noQuestionNoSheet()
    {
        ui::EserciziPage& page = show();
        for (QCheckBox* check : page.CheckDomande)
            check->setChecked(false);
        QCOMPARE(page.LabelErrore->text(), QStringLiteral("Scegliere almeno una domanda."));
        page.CheckDomande[0]->setChecked(true);
        QVERIFY(page.LabelErrore->text().isEmpty());
    }

    void pdfHoldsTheSheetAndTheKey()
    {
#ifdef Q_OS_WIN
        QSKIP("the PDF is read back with poppler's pdftotext, a program of the Linux build");
#endif
        ui::EserciziPage& page = show();
        page.EditNumeroEsercizi->setValue(20);
        page.ComboBoxAnteprima->setCurrentIndex(2); // sheet and key
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("scheda.pdf"));
        saveTo(page, pdf);
        QVERIFY(boxes().empty());
        const QString text = pdfText(pdf);
        QVERIFY(text.contains(QStringLiteral("Esercizi sull'IRPEF")));
        QVERIFY(text.contains(QStringLiteral("Soluzioni")));
        QCOMPARE(text.count(QStringLiteral("Esercizio 20")), 2);
        QVERIFY(text.contains(QStringLiteral("= Imposta netta:")));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"scheda.pdf"});
    }

    void anExistingFileIsReplacedOnlyWhenTheTeacherSaysSo()
    {
        ui::EserciziPage& page = show();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("scheda.pdf"));
        QFile old(pdf);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        saveTo(page, pdf, false);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("old"));
        old.close();
        saveTo(page, pdf, true);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QVERIFY(old.readAll().startsWith("%PDF-"));
    }

    // Each failure names the path and says why in Italian, and leaves the folder as it was.
    void aFailedSaveSaysWhyAndLeavesNoFile_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("why");
        QTest::newRow("folder removed") << "rimossa/scheda.pdf"
                                        << "file o cartella non trovati";
        QTest::newRow("a folder stands for the file") << "cartella.pdf"
                                                      << "al suo posto c'è una cartella";
#ifndef Q_OS_WIN
        QTest::newRow("a name too long")
            << QString(300, u'n') + QStringLiteral(".pdf") << "il nome è troppo lungo";
#endif
    }
    void aFailedSaveSaysWhyAndLeavesNoFile()
    {
        QFETCH(QString, name);
        QFETCH(QString, why);
        ui::EserciziPage& page = show();
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("cartella.pdf")));
        const QString pdf = dir.filePath(name);
        saveTo(page, pdf);
        QCOMPARE(boxes().size(), std::size_t(1));
        const QString where = ui::shownPath(ui::nativePath(pdf));
        QCOMPARE(boxes()[0].text, QStringLiteral("Il PDF non si può salvare in ") + where +
                                      QStringLiteral(": ") + why + QLatin1Char('.'));
        QCOMPARE(boxes()[0].whole, where);
        QCOMPARE(QDir(dir.path())
                     .entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList{"cartella.pdf"});
    }

    // A full and a read-only disk, where the suite runs under tests/support/disks.sh: a new file
    // and a replaced one refused in Italian, the old file whole.
    void saveOnFullAndReadOnlyDisks()
    {
        const QString full = qEnvironmentVariable("VELDRANO_FULL_DISK");
        const QString readOnly = qEnvironmentVariable("VELDRANO_READONLY_DISK");
        if (full.isEmpty() || readOnly.isEmpty())
            QSKIP("run by disks.sh only");
        ui::EserciziPage& page = show();
        page.EditNumeroEsercizi->setValue(20);
        for (const auto& [folder, why] :
             {std::pair{full, QStringLiteral("il disco è pieno")},
              std::pair{readOnly, QStringLiteral("il disco è in sola lettura")}}) {
            for (const QString& name :
                 {QStringLiteral("nuova.pdf"), QStringLiteral("vecchia.pdf")}) {
                started_->boxes.clear();
                const QString pdf = folder + QLatin1Char('/') + name;
                saveTo(page, pdf);
                QCOMPARE(boxes().size(), std::size_t(1));
                QCOMPARE(boxes()[0].text, QStringLiteral("Il PDF non si può salvare in ") +
                                              ui::shownPath(ui::nativePath(pdf)) +
                                              QStringLiteral(": ") + why + QLatin1Char('.'));
            }
            QVERIFY(!QFile::exists(folder + QStringLiteral("/nuova.pdf")));
            QFile old(folder + QStringLiteral("/vecchia.pdf"));
            QVERIFY(old.open(QIODevice::ReadOnly));
            QCOMPARE(old.readAll(), QByteArray("la scheda di ieri\n"));
        }
    }

    // With no print server there is no default printer: "Stampa scheda" and "Stampa soluzioni"
    // say so in Italian.
    void printingWithoutAPrinterIsToldInItalian()
    {
        ui::EserciziPage& page = show();
        for (QPushButton* button : {page.ButtonStampaScheda, page.ButtonStampaSoluzioni}) {
            started_->boxes.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(boxes().size(), std::size_t(1));
            QCOMPARE(boxes()[0].kind, ui::BoxKind::Error);
            QCOMPARE(boxes()[0].text,
                     QStringLiteral("Nessuna stampante predefinita: sceglierne una nelle "
                                    "impostazioni del sistema, poi stampare di nuovo."));
        }
    }

    // A mark that says the solution was shown, whether it was shown before the answers were
    // checked or after, and a "%" written where euros are asked not read as euros.
    void aShownSolutionNoLongerCountsAndPercentIsNoEuro()
    {
        ui::EserciziPage& page = show();
        for (QCheckBox* check : page.CheckDomande)
            check->setChecked(false);
        for (const char* id : {"Imponibile", "Netta", "Media"})
            question(page, id)->setChecked(true);
        const tax::SheetDefinition definition = *page.definition().sheet;
        const auto exercises = tax::drawExercises(definition.number, definition.choices);
        QTest::mouseClick(page.ButtonProva, Qt::LeftButton);
        ui::ExerciseTrial& trial = *page.Prova;
        const auto fill = [&trial](const std::vector<QString>& texts) {
            for (std::size_t i = 0; i < texts.size(); ++i)
                trial.answerBoxes()[i]->setText(texts[i]); // "€" is no key of QTest's
        };
        const auto figures = [](const tax::SheetDefinition& d, const tax::Exercise& e) {
            std::vector<QString> out;
            for (const tax::Answer& a : tax::answers(d, e, tax::kItalian))
                out.push_back(QString::fromStdString(tax::moneyText(a.expected, tax::kItalian)));
            return out;
        };

        // The solution first, then the right answers copied from it: none counts.
        QTest::mouseClick(trial.ButtonMostraSoluzione, Qt::LeftButton);
        QVERIFY(trial.LabelSoluzione->text().startsWith(
            QStringLiteral("Soluzione mostrata: le risposte di questo esercizio non contano")));
        QCOMPARE(trial.LabelPunteggio->text(),
                 QStringLiteral("Punteggio: 0 su 3 (soluzione mostrata: esercizio 1)"));
        fill(figures(definition, exercises[0]));
        QTest::mouseClick(trial.ButtonControlla, Qt::LeftButton);
        for (QLabel* mark : trial.marks())
            QCOMPARE(mark->text(), QStringLiteral("Giusto, ma dopo la soluzione: non conta"));
        QCOMPARE(trial.LabelPunteggio->text(),
                 QStringLiteral("Punteggio: 0 su 3 (soluzione mostrata: esercizio 1)"));

        // The next exercise counts again; euros written with "%" are a slip, not a figure.
        QTest::mouseClick(trial.ButtonProssimo, Qt::LeftButton);
        std::vector<QString> answers = figures(definition, exercises[1]);
        answers[1] += QStringLiteral(" %");
        answers[2] += QStringLiteral(" €");
        fill(answers);
        QTest::mouseClick(trial.ButtonControlla, Qt::LeftButton);
        QCOMPARE(trial.marks()[0]->text(), QStringLiteral("Giusto"));
        QCOMPARE(trial.marks()[1]->text(),
                 QStringLiteral("Scritto con %: qui va un importo in euro, senza %"));
        QCOMPARE(trial.marks()[2]->text(),
                 QStringLiteral("Scritto con €: qui va un'aliquota in %, senza €"));
        QCOMPARE(trial.LabelPunteggio->text(),
                 QStringLiteral("Punteggio: 1 su 6 (soluzione mostrata: esercizio 1)"));
        QVERIFY(boxes().empty());
    }

    // "Versioni": 25 sheets with consecutive numbers, past the last number from the first again,
    // and their keys, each document on pages of its own headed by its number, in one PDF saved
    // and in one print each.
    void versionsPrintAndSaveAsOneDocument()
    {
#ifdef Q_OS_WIN
        QSKIP("the PDF is read back with poppler's pdftotext, a program of the Linux build");
#endif
        ui::EserciziPage& page = show();
        QCOMPARE(page.EditVersioni->minimum(), 1);
        QCOMPARE(page.EditVersioni->maximum(), tax::kMaxVersions);
        QCOMPARE(page.EditVersioni->accessibleName(), QStringLiteral("Versioni"));
        page.EditNumeroEsercizi->setValue(3);
        page.EditNumeroScheda->setValue(99990);
        page.EditVersioni->setValue(25);
        const QString preview = page.sheetText(false);
        QVERIFY(preview.contains(QStringLiteral("Scheda n. 99990 ·")));
        QVERIFY(!preview.contains(QStringLiteral("Scheda n. 99991 ·"))); // the one shown only
        const QStringList sheets = expectedHeads(QStringLiteral("Esercizi sull'IRPEF"), 99990, 25);
        const QStringList keys = expectedHeads(QStringLiteral("Soluzioni"), 99990, 25);
        QCOMPARE(sheets.last(), QStringLiteral("Esercizi sull'IRPEF | Scheda n. 15"));

        QTemporaryDir dir;
        page.ComboBoxAnteprima->setCurrentIndex(2); // sheets and keys
        const QString saved = dir.filePath(QStringLiteral("classe.pdf"));
        saveTo(page, saved);
        const QStringList savedPages = pdfPages(saved);
        QCOMPARE(documentsIn(savedPages), sheets + keys);
        QCOMPARE(readDocument(saved).pages, savedPages.size());

        for (const auto& [button, heads] : {std::pair{page.ButtonStampaScheda, sheets},
                                            std::pair{page.ButtonStampaSoluzioni, keys}}) {
            const QString printed = dir.filePath(button->objectName() + QStringLiteral(".pdf"));
            printTo(printed);
            QTest::mouseClick(button, Qt::LeftButton);
            QVERIFY2(boxes().empty(), qPrintable(boxes().empty() ? QString() : boxes()[0].text));
            const QStringList pages = pdfPages(printed);
            QCOMPARE(documentsIn(pages), heads);
            // The dialog offered every page of the one job.
            QCOMPARE(started_->printDialogs.dialogs().back().pageCount, pages.size());
        }
        QCOMPARE(started_->printDialogs.dialogs().size(), std::size_t(2));
    }

    // "Stampa scheda" asks the print dialog first: cancelled, nothing is printed; the pages and
    // copies chosen in it are what prints; accepted on a system without printers, the print's
    // error in Italian.
    void printDialogChoosesPagesAndCopies()
    {
#ifdef Q_OS_WIN
        QSKIP("the PDF is read back with poppler's pdftotext, a program of the Linux build");
#endif
        ui::EserciziPage& page = show();
        page.EditNumeroEsercizi->setValue(6);
        const int pages = page.AnteprimaScheda->pageCount();
        QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("scheda.pdf"));

        started_->printDialogs.setAnswer([](QPrinter&) { return false; });
        QTest::mouseClick(page.ButtonStampaScheda, Qt::LeftButton);
        QCOMPARE(started_->printDialogs.dialogs().size(), std::size_t(1));
        QCOMPARE(started_->printDialogs.dialogs()[0].pageCount, pages);
        QVERIFY(boxes().empty());
        QVERIFY(QDir(dir.path()).isEmpty());

        printTo(pdf, [](QPrinter& printer) {
            printer.setPrintRange(QPrinter::PageRange);
            printer.setFromTo(2, 3);
            printer.setCopyCount(2);
        });
        QTest::mouseClick(page.ButtonStampaScheda, Qt::LeftButton);
        QVERIFY(boxes().empty());
        const QStringList printed = pdfPages(pdf);
        QCOMPARE(printed.size(), 4); // pages 2 and 3, twice
        for (int i = 0; i < 4; ++i)
            QVERIFY2(printed[i].contains(QStringLiteral("%1/%2").arg(2 + i % 2).arg(pages)),
                     qPrintable(printed[i]));
        QCOMPARE(printed[0], printed[2]);

        started_->printDialogs.setAnswer([](QPrinter&) { return true; }); // as offered
        QTest::mouseClick(page.ButtonStampaSoluzioni, Qt::LeftButton);
        QCOMPARE(started_->printDialogs.dialogs().back().printer, QString()); // no printer here
        QCOMPARE(boxes().size(), std::size_t(1));
        QCOMPARE(boxes()[0].kind, ui::BoxKind::Error);
        QCOMPARE(boxes()[0].text,
                 QStringLiteral("Nessuna stampante predefinita: sceglierne una nelle "
                                "impostazioni del sistema, poi stampare di nuovo."));
    }

    // "Controlla" with right, wrong, badly written and empty answers, the score over the
    // exercises checked, the worked steps, and the next exercise.
    void pupilsCheckTheirAnswers()
    {
        ui::EserciziPage& page = show();
        for (QCheckBox* check : page.CheckDomande)
            check->setChecked(false);
        for (const char* id : {"Imponibile", "Lorda", "Netta", "Media"})
            question(page, id)->setChecked(true);
        const tax::SheetDefinition definition = *page.definition().sheet;
        const auto exercises = tax::drawExercises(definition.number, definition.choices);
        QTest::mouseClick(page.ButtonProva, Qt::LeftButton);
        QCOMPARE(page.Pagine->currentWidget(), page.Prova);
        ui::ExerciseTrial& trial = *page.Prova;
        QVERIFY(trial.LabelEsercizio->text().startsWith(QStringLiteral("Esercizio 1 di 10")));
        const auto key = tax::answers(definition, exercises[0], tax::kItalian);
        QCOMPARE(trial.answerBoxes().size(), key.size());
        QCOMPARE(QApplication::focusWidget(), trial.answerBoxes()[0]);

        const auto written = [](double v) {
            return QString::fromStdString(tax::moneyText(v, tax::kItalian));
        };
        QTest::keyClicks(trial.answerBoxes()[0], written(key[0].expected)); // "13.500,00"
        QTest::keyClicks(trial.answerBoxes()[1], written(key[1].expected + 1));
        QTest::keyClicks(trial.answerBoxes()[2], QStringLiteral("3.10.5"));
        QTest::mouseClick(trial.ButtonControlla, Qt::LeftButton);
        QCOMPARE(trial.marks()[0]->text(), QStringLiteral("Giusto"));
        QCOMPARE(trial.marks()[1]->text(), QStringLiteral("Sbagliato"));
        QCOMPARE(trial.marks()[2]->text(), QStringLiteral("Non è un numero scritto bene"));
        QCOMPARE(trial.marks()[3]->text(), QStringLiteral("Nessuna risposta"));
        QCOMPARE(trial.LabelPunteggio->text(), QStringLiteral("Punteggio: 1 su 4"));
        QCOMPARE(trial.answerBoxes()[1]->accessibleDescription(), QStringLiteral("Sbagliato"));

        QTest::mouseClick(trial.ButtonMostraSoluzione, Qt::LeftButton);
        QVERIFY(trial.LabelSoluzione->text().contains(QStringLiteral("= Imposta netta: ") +
                                                      written(key[2].expected)));
        // Once the solution is shown the exercise counts, with no answer right.
        QCOMPARE(trial.marks()[0]->text(),
                 QStringLiteral("Giusto, ma dopo la soluzione: non conta"));
        QCOMPARE(trial.LabelPunteggio->text(),
                 QStringLiteral("Punteggio: 0 su 4 (soluzione mostrata: esercizio 1)"));
        // Under the line that says the solution was shown, the steps start from the income, as
        // the calculation does.
        QCOMPARE(trial.LabelSoluzione->text().section(u'\n', 1, 1),
                 QStringLiteral("Reddito: ") +
                     QString::fromStdString(tax::euroText(exercises[0].income, tax::kItalian)));
        QTest::mouseClick(trial.ButtonProssimo, Qt::LeftButton);
        QCOMPARE(trial.current(), 1);
        QVERIFY(trial.LabelSoluzione->text().isEmpty());
        const auto second = tax::answers(definition, exercises[1], tax::kItalian);
        for (std::size_t i = 0; i < second.size(); ++i)
            QTest::keyClicks(trial.answerBoxes()[i], written(second[i].expected));
        QTest::mouseClick(trial.ButtonControlla, Qt::LeftButton);
        QCOMPARE(trial.LabelPunteggio->text(),
                 QStringLiteral("Punteggio: 4 su 8 (soluzione mostrata: esercizio 1)"));
        QTest::mouseClick(trial.ButtonTornaScheda, Qt::LeftButton);
        QCOMPARE(page.Pagine->currentWidget(), page.AnteprimaScheda);
    }

    // "Busta paga": the years of the rules folder in the table's place, the instalments and days
    // in the items', the slip's questions in the others'; the sheet names its type and year, and
    // back on "IRPEF" the income tax sheet is the one it was, each list keeping its ticks.
    void payslipSheetsInThePlacesOfTheIncomeTaxs()
    {
        const QString irpef = show().sheetText(false);
        question(show(), "Media")->setChecked(true);
        const QString irpefMedia = show().sheetText(false);
        ui::EserciziPage& page = showPayslips();
        QStringList years;
        for (const tax::PayslipRules& rules :
             tax::readPayslipYears(VELDRANO_SOURCE_DIR "/data/bustapaga",
                                   VELDRANO_SOURCE_DIR "/data/tabelle", tax::kItalian)
                 .years)
            years << QString::number(rules.anno);
        QVERIFY(years.size() >= 3);
        QStringList listed;
        for (int i = 0; i < page.ComboBoxAnno->count(); ++i)
            listed << page.ComboBoxAnno->itemText(i);
        QCOMPARE(listed, years);
        QCOMPARE(page.ComboBoxAnno->currentText(), years.last());
        QVERIFY(boxes().empty());

        const auto shown = [](std::initializer_list<QWidget*> controls) {
            return std::all_of(controls.begin(), controls.end(),
                               [](QWidget* c) { return c->isVisible(); });
        };
        const auto hidden = [](std::initializer_list<QWidget*> controls) {
            return std::none_of(controls.begin(), controls.end(),
                                [](QWidget* c) { return c->isVisible(); });
        };
        QVERIFY(shown({page.LabelAnno, page.ComboBoxAnno, page.LabelMensilitaGiorni,
                       page.ComboBoxMensilitaGiorni}));
        QVERIFY(
            hidden({page.LabelTabella, page.ComboBoxTabella, page.LabelVoci, page.ComboBoxVoci}));
        QCOMPARE(page.ComboBoxAnno->geometry().topLeft(),
                 page.ComboBoxTabella->geometry().topLeft());
        QCOMPARE(page.CheckDomandeBusta.size(), tax::payslipQuestions().size());
        for (std::size_t i = 0; i < page.CheckDomandeBusta.size(); ++i) {
            QVERIFY(page.CheckDomandeBusta[i]->isVisible() &&
                    page.CheckDomandeBusta[i]->isChecked());
            QCOMPARE(page.CheckDomandeBusta[i]->y(), page.CheckDomande[i]->y());
        }
        for (QCheckBox* check : page.CheckDomande)
            QVERIFY(!check->isVisible());
        QCOMPARE(page.LabelRedditoDa->text(), QStringLiteral("RAL da (€):"));
        QCOMPARE(page.EditRedditoDa->accessibleName(), QStringLiteral("RAL da (€)"));

        chooseYear(page, QStringLiteral("2024"));
        QString sheet = page.sheetText(false);
        QVERIFY2(
            sheet.startsWith(QStringLiteral("Esercizi sulla busta paga\nScheda n. 1 · Busta "
                                            "paga 2024 · RAL 10.000–80.000 €\n10 esercizi, RAL "
                                            "a passi di 500 €, 13 mensilità, 365 giorni")),
            qPrintable(sheet));
        QVERIFY(sheet.contains(QStringLiteral("Detrazione per lavoro dipendente:")));
        QVERIFY(!sheet.contains(QStringLiteral("Imposta lorda:")));
        QVERIFY(page.sheetText(true).contains(QStringLiteral("Contributi INPS: ")));
        page.ComboBoxMensilitaGiorni->setCurrentIndex(3);
        sheet = page.sheetText(false);
        QVERIFY(sheet.contains(QStringLiteral(", 13 o 14 mensilità, da 1 a 365 giorni\n")));
        QVERIFY(sheet.contains(QStringLiteral("Mensilità: 14")));
        // A RAL above what a slip takes, and no question: why, in the page's words.
        page.EditRedditoFinoA->setText(QStringLiteral("10000000,01"));
        QCOMPARE(page.LabelErrore->text(),
                 QStringLiteral("La RAL va da zero a dieci milioni di euro."));
        page.EditRedditoFinoA->setText(QStringLiteral("80000"));
        for (QCheckBox* check : page.CheckDomandeBusta)
            check->setChecked(false);
        QCOMPARE(page.LabelErrore->text(), QStringLiteral("Scegliere almeno una domanda."));
        QVERIFY(!page.ButtonProva->isEnabled());
        page.CheckDomandeBusta[0]->setChecked(true);
        QVERIFY(page.LabelErrore->text().isEmpty());

        page.ComboBoxTipo->setCurrentIndex(0);
        QCOMPARE(page.sheetText(false), irpefMedia);
        QVERIFY(page.ComboBoxTabella->isVisible() && !page.ComboBoxAnno->isVisible());
        QCOMPARE(page.LabelRedditoDa->text(), QStringLiteral("Redditi da (€):"));
        question(page, "Media")->setChecked(false);
        QCOMPARE(page.sheetText(false), irpef);
        page.ComboBoxTipo->setCurrentIndex(1);
        QCOMPARE(page.ComboBoxAnno->currentText(), QStringLiteral("2024")); // read once
        QVERIFY(!page.CheckDomandeBusta[1]->isChecked());
    }

    // Built zoomed, the page shows both types' controls in their zoomed places, those of a pay
    // slip sheet in the places of the income tax's; back at 100 %, in their own.
    void bothTypesTakeTheZoom()
    {
        started_->folder.addPayslipRules(QStringLiteral(VELDRANO_SOURCE_DIR "/data"));
        auto* zoom = w().findChild<ui::Zoom*>();
        QVERIFY(zoom);
        zoom->setPercent(200);
        ui::EserciziPage& page = show();
        QApplication::processEvents();
        QCOMPARE(page.ComboBoxVoci->geometry(), QRect(16, 400, 584, 46));
        QCOMPARE(page.CheckDomande[0]->y(), 2 * 252);
        page.ComboBoxTipo->setCurrentIndex(1);
        QApplication::processEvents();
        QCOMPARE(page.ComboBoxAnno->geometry().topLeft(),
                 page.ComboBoxTabella->geometry().topLeft());
        QCOMPARE(page.ComboBoxAnno->height(), page.ComboBoxTabella->height());
        QCOMPARE(page.ComboBoxMensilitaGiorni->geometry(), page.ComboBoxVoci->geometry());
        for (std::size_t i = 0; i < page.CheckDomandeBusta.size(); ++i)
            QCOMPARE(page.CheckDomandeBusta[i]->y(), page.CheckDomande[i]->y());
        zoom->setPercent(100);
        QApplication::processEvents();
        QCOMPARE(page.ComboBoxMensilitaGiorni->geometry(), QRect(8, 200, 292, 23));
        QCOMPARE(page.ComboBoxAnno->geometry(), QRect(70, 150, 100, 23));
    }

    // A pupil right to the cent is right. RAL 28.050 € in 2025, worked from the law: 9,19 %
    // contributions 2.577,80 €; imponibile 25.472,20 €; detraction 1.910 + 1.190 × 0,1944
    // (the ratio to four decimals) = 2.141,34 €, + 65 € above 25.000 €; gross tax 23 % =
    // 5.858,61 €, less the detraction and the further 1.000 €: 2.652,27 €; net pay 22.819,93 €.
    void payslipTrialExpectsTheFiguresToTheCent()
    {
        ui::EserciziPage& page = showPayslips();
        chooseYear(page, QStringLiteral("2025"));
        page.EditRedditoDa->setText(QStringLiteral("28050"));
        page.EditRedditoFinoA->setText(QStringLiteral("28050"));
        page.EditPasso->setText(QStringLiteral("1"));
        page.EditNumeroEsercizi->setValue(2);
        QTest::mouseClick(page.ButtonProva, Qt::LeftButton);
        ui::ExerciseTrial& trial = *page.Prova;
        QCOMPARE(page.Pagine->currentWidget(), page.Prova);
        QVERIFY2(trial.LabelEsercizio->text().startsWith(
                     QStringLiteral("Esercizio 1 di 2\nRAL: 28.050,00 €\nMensilità: 13\n"
                                    "Giorni di lavoro: 365")),
                 qPrintable(trial.LabelEsercizio->text()));
        const QStringList questions{"Contributi INPS", "Reddito imponibile",
                                    "Detrazione per lavoro dipendente", "Imposta netta",
                                    "Netto annuo"};
        QCOMPARE(trial.answerBoxes().size(), std::size_t(questions.size()));
        const QStringList right{"2.577,80", "25472,20", "2.206,34 €", "2652,27", "22.819,93"};
        for (int i = 0; i < right.size(); ++i) {
            QCOMPARE(trial.answerBoxes()[std::size_t(i)]->accessibleName(), questions[i]);
            trial.answerBoxes()[std::size_t(i)]->setText(right[i]); // "€" is no key of QTest's
        }
        QTest::mouseClick(trial.ButtonControlla, Qt::LeftButton);
        for (QLabel* mark : trial.marks())
            QCOMPARE(mark->text(), QStringLiteral("Giusto"));
        QCOMPARE(trial.LabelPunteggio->text(), QStringLiteral("Punteggio: 5 su 5"));

        // A cent off, or the whole euros, is wrong; the worked slip is the key's.
        QTest::mouseClick(trial.ButtonProssimo, Qt::LeftButton);
        const QStringList off{"2.577,79", "25472", "2.206,34", "2652", "22.819,94"};
        for (int i = 0; i < off.size(); ++i)
            QTest::keyClicks(trial.answerBoxes()[std::size_t(i)], off[i]);
        QTest::mouseClick(trial.ButtonControlla, Qt::LeftButton);
        QStringList marks;
        for (QLabel* mark : trial.marks())
            marks << mark->text();
        QCOMPARE(marks,
                 (QStringList{"Sbagliato", "Sbagliato", "Giusto", "Sbagliato", "Sbagliato"}));
        QCOMPARE(trial.LabelPunteggio->text(), QStringLiteral("Punteggio: 6 su 10"));
        QTest::mouseClick(trial.ButtonMostraSoluzione, Qt::LeftButton);
        const QString solution = trial.LabelSoluzione->text();
        for (const char* line :
             {"Contributi INPS: 2.577,80 € · ", "Reddito imponibile: 25.472,20 € · ",
              "Detrazione per lavoro dipendente: 2.206,34 € · ",
              "Ulteriore detrazione: 1.000,00 € · ", "Imposta netta: 2.652,27 € · ",
              "Netto annuo: 22.819,93 € · "})
            QVERIFY2(solution.contains(QString::fromUtf8(line)), line);
        // The steps start from the RAL, as for an income, the rest of the data shown above.
        QCOMPARE(solution.section(u'\n', 1, 1), QStringLiteral("RAL: 28.050,00 €"));
        QVERIFY(boxes().empty());
    }

    // Sheets of pay slips saved as a PDF with their keys, "Versioni" and the print dialog as for
    // the income tax: each document on pages of its own headed by its number.
    void payslipSheetsSaveAndPrint()
    {
#ifdef Q_OS_WIN
        QSKIP("the PDF is read back with poppler's pdftotext, a program of the Linux build");
#endif
        ui::EserciziPage& page = showPayslips();
        chooseYear(page, QStringLiteral("2025"));
        page.EditRedditoDa->setText(QStringLiteral("28050"));
        page.EditRedditoFinoA->setText(QStringLiteral("28050"));
        page.EditNumeroEsercizi->setValue(3);
        page.EditNumeroScheda->setValue(99998);
        page.EditVersioni->setValue(3);
        page.ComboBoxAnteprima->setCurrentIndex(2); // sheets and keys
        QVERIFY(page.AnteprimaScheda->readingText().contains(
            QStringLiteral("Scheda n. 99998 · Busta paga 2025 · RAL 28.050–28.050 €")));
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("buste.pdf"));
        saveTo(page, pdf);
        QVERIFY(boxes().empty());
        const QStringList pages = pdfPages(pdf);
        const QStringList sheets =
            expectedHeads(QStringLiteral("Esercizi sulla busta paga"), 99998, 3);
        const QStringList keys = expectedHeads(QStringLiteral("Soluzioni"), 99998, 3);
        QCOMPARE(sheets.last(), QStringLiteral("Esercizi sulla busta paga | Scheda n. 1"));
        QCOMPARE(documentsIn(pages), sheets + keys);
        const QString text = pages.join(u'\f');
        QCOMPARE(text.count(QStringLiteral("Punteggio: ____ / 15")), 3);
        QCOMPARE(text.count(QStringLiteral("Netto annuo: 22.819,93 €")), 9);

        const QString printed = dir.filePath(QStringLiteral("stampa.pdf"));
        printTo(printed);
        QTest::mouseClick(page.ButtonStampaSoluzioni, Qt::LeftButton);
        QVERIFY2(boxes().empty(), qPrintable(boxes().empty() ? QString() : boxes()[0].text));
        QCOMPARE(documentsIn(pdfPages(printed)), keys);
        QCOMPARE(started_->printDialogs.dialogs().back().pageCount, pdfPages(printed).size());
    }

    // Rules that are not there, or a file that does not read whole: the page says which, and
    // makes sheets of the years that read.
    void payslipRulesThatDoNotReadAreSaid()
    {
        ui::EserciziPage& bare = show();
        bare.ComboBoxTipo->setCurrentIndex(1);
        QCOMPARE(bare.ComboBoxAnno->count(), 0);
        QCOMPARE(bare.LabelErrore->text(),
                 QStringLiteral("Nessun file di regole della busta paga da usare in ") +
                     ui::shownPath(ui::nativePath(started_->folder.path()) / "bustapaga") + u'.');
        QVERIFY(!bare.ButtonSalvaPdf->isEnabled());
        QVERIFY(boxes().empty());
    }
    void aBrokenRulesFileIsToldOnce()
    {
        started_->folder.addPayslipRules(QStringLiteral(VELDRANO_SOURCE_DIR "/data"));
        QFile shipped(QStringLiteral(VELDRANO_SOURCE_DIR "/data/bustapaga/Busta paga 2025.ini"));
        QVERIFY(shipped.open(QIODevice::ReadOnly));
        QByteArray rules = shipped.readAll();
        const qsizetype at = rules.indexOf("\nMinimo=");
        QVERIFY(at > 0);
        rules.remove(at + 1, rules.indexOf('\n', at + 1) - at);
        started_->folder.addFile(QStringLiteral("bustapaga/Busta paga 2025.ini"), rules);
        ui::EserciziPage& page = show();
        page.ComboBoxTipo->setCurrentIndex(1);
        QCOMPARE(boxes().size(), std::size_t(1));
        QVERIFY2(boxes()[0].text.contains(QStringLiteral("Busta paga 2025.ini")) &&
                     boxes()[0].text.contains(QStringLiteral("Minimo")),
                 qPrintable(boxes()[0].text));
        QStringList listed;
        for (int i = 0; i < page.ComboBoxAnno->count(); ++i)
            listed << page.ComboBoxAnno->itemText(i);
        QVERIFY(!listed.contains(QStringLiteral("2025")));
        QVERIFY(listed.contains(QStringLiteral("2024")));
        QVERIFY(page.LabelErrore->text().isEmpty());
        page.ComboBoxTipo->setCurrentIndex(0);
        page.ComboBoxTipo->setCurrentIndex(1);
        QCOMPARE(boxes().size(), std::size_t(1));
    }
};

SUITE_MAIN(EserciziTests)
#include "test_esercizi.moc"
