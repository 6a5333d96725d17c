// The page "ESERCIZI" in a started window: built at its first show with the calculator's amounts,
// the same number making the same sheet, choices that make none said in words, the PDF saved
// whole or not at all, and a pupil's answers checked against the key.

#include "tax/sheet.h"
#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "ui/pages/esercizipage.h"
#include "ui/pages/exercisetrial.h"
#include "ui/pages/sheetpreview.h"
#include "ui/platform/programfolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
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
    void saveTo(ui::EserciziPage& page, const QString& path, bool replace = true)
    {
        page.setSavePicker([path](QWidget*) { return ui::nativePath(path); });
        page.setOverwriteQuestion([replace](QWidget*, const QString&) { return replace; });
        QTest::mouseClick(page.ButtonSalvaPdf, Qt::LeftButton);
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void lastPageBuiltAtItsFirstShowWithTheCalculatorsAmounts()
    {
        const int last = w().PageControl1->count() - 1;
        QCOMPARE(w().PageControl1->widget(last), w().TabSheetEsercizi);
        QCOMPARE(w().PageControl1->tabText(last), QStringLiteral("ESERCIZI"));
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
        QTest::newRow("not a number") << "EditRedditoDa"
                                      << "10.000"
                                      << "Il reddito più basso \"10.000\" non è un numero";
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

    void aFailedSaveSaysWhyAndLeavesNoFile()
    {
        ui::EserciziPage& page = show();
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("rimossa/scheda.pdf"));
        saveTo(page, pdf);
        QCOMPARE(boxes().size(), std::size_t(1));
        QVERIFY2(boxes()[0].text.startsWith(QStringLiteral("Il PDF non si può salvare in ")),
                 qPrintable(boxes()[0].text));
        QCOMPARE(boxes()[0].whole, ui::shownPath(ui::nativePath(pdf)));
        QVERIFY(
            QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
    }

    // "Controlla" with right, wrong, badly written and empty answers, the score over the
    // exercises checked, the worked steps, and the next exercise.
    void pupilsCheckTheirAnswers()
    {
        ui::EserciziPage& page = show();
        for (QCheckBox* check : page.CheckDomande)
            check->setChecked(false);
        page.CheckDomande[std::size_t(tax::Question::Imponibile)]->setChecked(true);
        page.CheckDomande[std::size_t(tax::Question::Lorda)]->setChecked(true);
        page.CheckDomande[std::size_t(tax::Question::Netta)]->setChecked(true);
        page.CheckDomande[std::size_t(tax::Question::Media)]->setChecked(true);
        const tax::SheetDefinition definition = *page.definition();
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
        // The steps start from the income, as the calculation does.
        QCOMPARE(trial.LabelSoluzione->text().section(u'\n', 0, 0),
                 QStringLiteral("Reddito: ") +
                     QString::fromStdString(tax::euroText(exercises[0].income, tax::kItalian)));
        QTest::mouseClick(trial.ButtonProssimo, Qt::LeftButton);
        QCOMPARE(trial.current(), 1);
        QVERIFY(trial.LabelSoluzione->text().isEmpty());
        const auto second = tax::answers(definition, exercises[1], tax::kItalian);
        for (std::size_t i = 0; i < second.size(); ++i)
            QTest::keyClicks(trial.answerBoxes()[i], written(second[i].expected));
        QTest::mouseClick(trial.ButtonControlla, Qt::LeftButton);
        QCOMPARE(trial.LabelPunteggio->text(), QStringLiteral("Punteggio: 5 su 8"));
        QTest::mouseClick(trial.ButtonTornaScheda, Qt::LeftButton);
        QCOMPARE(page.Pagine->currentWidget(), page.AnteprimaScheda);
    }
};

SUITE_MAIN(EserciziTests)
#include "test_esercizi.moc"
