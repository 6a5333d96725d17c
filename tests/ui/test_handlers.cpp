// The handlers: the income box and its runs, the report and labels, the deduction panel and the
// percentage calculator.

#include "guards.h"
#include "ui/Unit1.h"
#include "ui/chart/barchart.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <memory>

namespace {

// The rule between the parts of the report, compared character by character, so its length of 52
// matters.
const QString kSeparator(52, QLatin1Char('-'));

// Counts calculation runs: each run that gets past the income text empties the report first.
class RunCounter
{
public:
    // The placeholder makes the memo non-empty, so that even the first run's clearing is a change
    // that fires the signal. It is set before the connection and thus is not counted. The lambda
    // holds this, so the counter has to stay alive while the memo can still change.
    explicit RunCounter(QPlainTextEdit* memo)
    {
        memo->setPlainText(QStringLiteral("segnaposto"));
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this, memo] {
            // Lines added to the report fire textChanged too, but then the document is not empty;
            // only the clearing at the start of a run counts.
            if (memo->document()->isEmpty())
                ++runs_;
        });
    }
    int runs() const { return runs_; }

private:
    int runs_ = 0;
};

// One entry per line: the first names the income, the last is a separator.
QStringList reportOf(const QPlainTextEdit* memo)
{
    return memo->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

// Each test gets a fresh window, program folder and state from init(), so no amount or tick
// carries over. The tests drive the controls as a user would and read the outcome from the report,
// the labels, the state and the logged boxes.
class HandlerTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<ModalWatchdog> watchdog_;
    std::unique_ptr<ProgramFolder> folder_;
    // Shared with the window, which writes its totals here; declared before the window so that it
    // is destroyed after it.
    std::unique_ptr<tax::ModuleState> state_;
    std::unique_ptr<T_PRINCIPALE> window_;
    std::unique_ptr<ui::BoxLog> boxes_;

    T_PRINCIPALE& w() { return *window_; }

    // Picks an entry by its zero-based row as a user would, so that the signals of a real choice
    // are sent, which setting the index from code would not do. Row 4 is 30000 and row 8 is
    // 100000. A failed wait leaves only this helper, not the test that called it.
    void pickWithMouse(int row)
    {
        QComboBox* box = w().ComboBoxReddito;
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        const QModelIndex index = list->model()->index(row, 0);
        // A row outside the visible part has no place to click, so it is scrolled into view first.
        // The click goes to the viewport because visualRect is given in its coordinates.
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QTRY_VERIFY(!list->isVisible());
    }

private Q_SLOTS:
    void init()
    {
        watchdog_ = std::make_unique<ModalWatchdog>();
        folder_ = std::make_unique<ProgramFolder>();
        folder_->addFolder("FAQ_DIDATTICHE");
        // An empty configuration file: the amounts and brackets the tests expect are those the
        // program has without any settings.
        folder_->addFile("config.ini", "");
        state_ = std::make_unique<tax::ModuleState>();
        // Set up before the window, so that a box shown during its construction is logged and
        // caught by the check below.
        boxes_ = std::make_unique<ui::BoxLog>();
        window_ = std::make_unique<T_PRINCIPALE>(*state_, folder_->path());
        QVERIFY(boxes_->boxes().empty());
        w().show();
        // Popups, focus and label sizes need a window that is really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window_.get()));
        w().PageControl1->setCurrentWidget(w().TabSheet2);
    }
    void cleanup()
    {
        // The window goes first, while the log and the state it works with still exist. The
        // watchdog is asked only afterwards, so a dialog opened during closing fails the test as
        // well.
        window_.reset();
        boxes_.reset();
        QVERIFY2(watchdog_->opened().isEmpty(), qPrintable(watchdog_->opened().join(", ")));
        watchdog_.reset();
    }

    void onePerKeystrokeWithTheTextAsTyped()
    {
        QLineEdit* edit = w().ComboBoxReddito->lineEdit();
        // Clearing from code is not a user's edit and shows no box, so the count below starts from
        // the first key.
        edit->clear();
        QTest::keyClicks(edit, "ab");
        const auto& shown = boxes_->boxes();
        // Each key starts its own run on the text so far, hence one box for "a" and one for "ab".
        QCOMPARE(shown.size(), std::size_t(2));
        QCOMPARE(shown[0].text, QStringLiteral("Errore: 'a' is not a valid floating point value"));
        QCOMPARE(shown[1].text, QStringLiteral("Errore: 'ab' is not a valid floating point value"));
        QCOMPARE(shown[1].kind, ui::BoxKind::Message);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        // Deleting counts as an edit too, and an empty text is an error rather than an income of
        // zero.
        QCOMPARE(boxes_->boxes().back().text,
                 QStringLiteral("Errore: '' is not a valid floating point value"));
    }

    void typingCountsEveryEditAndNothingElse()
    {
        RunCounter counter(w().Memo1);
        QLineEdit* edit = w().ComboBoxReddito->lineEdit();
        edit->clear();
        w().ComboBoxReddito->setEditText(QStringLiteral("20000"));
        // Neither clear() nor setEditText() starts a run; only edits made by the user do.
        QCOMPARE(counter.runs(), 0);
        edit->clear();
        QTest::keyClicks(edit, "30000");
        // Five keys, five runs: 3, 30, 300, 3000 and 30000.
        QCOMPARE(counter.runs(), 5);
        QCOMPARE(reportOf(w().Memo1).first(),
                 QStringLiteral("Calcolo delle Imposte per un Reddito LORDO di €30000,00"));
        // Enter or leaving the box, on a text that matches an entry, neither runs again nor
        // adds to the list.
        QTest::keyClick(edit, Qt::Key_Return);
        edit->setFocus();
        w().Button1->setFocus();
        // Focus moves through events, so the check waits for it instead of reading it at once.
        QTRY_VERIFY(!edit->hasFocus());
        QCOMPARE(counter.runs(), 5);
        // An editable combo box can insert the typed text on Enter; the list must keep its 12
        // entries.
        QCOMPARE(w().ComboBoxReddito->count(), 12);
        QVERIFY(boxes_->boxes().empty());
    }

    void digitBehindStartTextRunsOnce()
    {
        RunCounter counter(w().Memo1);
        QLineEdit* edit = w().ComboBoxReddito->lineEdit();
        // Puts the cursor at the end with nothing selected, so the digit is added to the start
        // text: 10000 becomes 100005. With a selection it would replace the text.
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_5);
        QCOMPARE(counter.runs(), 1);
        QCOMPARE(reportOf(w().Memo1).first(),
                 QStringLiteral("Calcolo delle Imposte per un Reddito LORDO di €100005,00"));
    }

    void pickRunsOnceAndShowsTheReport()
    {
        RunCounter counter(w().Memo1);
        pickWithMouse(4);
        // A pick changes the text and also activates an entry; together they must give one run,
        // not two.
        QCOMPARE(counter.runs(), 1);
        QCOMPARE(w().ComboBoxReddito->currentText(), QStringLiteral("30000"));
        // The whole report for 30000. The first bracket takes 28.000 at 23% = 6.440 and leaves
        // 2.000; the second takes those at 35% = 700; the sum is 7.140. The third bracket is not
        // reached and has no line of its own among the results. The typed income is printed
        // without a thousands separator, unlike the computed amounts.
        QCOMPARE(reportOf(w().Memo1),
                 QStringList({
                     "Calcolo delle Imposte per un Reddito LORDO di €30000,00",
                     kSeparator,
                     "Totale Deduzioni SOTTRATTE AL REDDITO: €0,00",
                     "Reddito LORDO - DEDUZIONI di €30000,00",
                     kSeparator,
                     "Scaglioni di Reddito e Aliquote Fiscali 2024 :",
                     "1. Primo Scaglione: fino a €28.000 con aliquota 23%",
                     "2. Secondo Scaglione: da €28.001 a €50.000 con aliquota 35%",
                     "3. Terzo Scaglione: oltre €50.000 con aliquota 43%",
                     kSeparator,
                     "1. Scaglione (fino a €28.000,00) - Aliquota 23% = €6.440,00 - Rimangono "
                     "€2.000,00",
                     "2. Scaglione (fino a €50.000,00) - Aliquota 35% = €700,00 - Rimangono €0,00",
                     kSeparator,
                     "Totale IMPOSTE CALCOLATE: €7.140,00",
                     "Totale Detrazioni SOTTRATTE ALLE IMPOSTE CALCOLATE: €0,00",
                     kSeparator,
                     "TOTALE IMPOSTE DA PAGARE : €7.140,00",
                     kSeparator,
                 }));
        // Object names and texts for the same run. The third bracket is not reached, so its range
        // shows "___" and its result is empty. LabelRedditoRimanente holds the income left after
        // the deductions, here none, not what is left after the brackets.
        const char* const labels[][2] = {
            {"LabelRedditoRimanente", "Reddito Rimanente: €30.000,00"},
            {"LabelDetrazioniTotali", "Totale Detrazioni: €0,00"},
            {"LabelDeduzioniTotali", "Totale Deduzioni: €0,00"},
            {"LabDa1", "Da 0 a €28.000,00"},
            {"LabDa2", "Da €28.000,00 a €50.000,00"},
            {"LabDa3", "___"},
            {"CalcoloScaglione1", "Scaglione 1 (fino a €28.000,00, aliquota 23%): €6.440,00, "
                                  "Reddito Rimanente: €2.000,00"},
            {"CalcoloScaglione2", "Scaglione 2 (fino a €50.000,00, aliquota 35%): €700,00, "
                                  "Reddito Rimanente: €0,00"},
            {"CalcoloScaglione3", ""},
            {"LabelRisultatoTasse", "Imposte Totali: €7.140,00"},
        };
        for (const auto& [name, text] : labels)
            QCOMPARE(w().findChild<QLabel*>(name)->text(), QString::fromUtf8(text));
        // The tax total is written in green.
        QCOMPARE(w().LabelRisultatoTasse->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        // Self-sizing labels grew to their text; the wrapping result labels kept their size.
        QCOMPARE(w().LabelRedditoRimanente->size(), w().LabelRedditoRimanente->sizeHint());
        // Size and hint would also agree on an empty label, so a minimum width shows that the text
        // is really there.
        QVERIFY(w().LabelRedditoRimanente->width() > 100);
        QCOMPARE(w().CalcoloScaglione1->geometry(), QRect(157, 188, 289, 32));

        const auto& series = w().ChartTasse->model().series();
        // One series only: a run must replace the former one instead of adding to it.
        QCOMPARE(series.size(), std::size_t(1));
        QCOMPARE(series[0]->title(), QStringLiteral("Imposte per Scaglione"));
        const auto& points = series[0]->points();
        QCOMPARE(points.size(), std::size_t(3));
        // The chart keeps a point for the third bracket even when its tax is zero, so the three
        // places and colours stay the same.
        const std::tuple<double, const char*, QColor> expected[] = {
            {6440.0, "Scaglione 1", QColor(255, 0, 0)},
            {700.0, "Scaglione 2", QColor(0, 0, 255)},
            {0.0, "Scaglione 3+", QColor(0, 128, 0)},
        };
        for (std::size_t i = 0; i < points.size(); ++i) {
            QCOMPARE(points[i].value, std::get<0>(expected[i]));
            QCOMPARE(points[i].label, QLatin1String(std::get<1>(expected[i])));
            QCOMPARE(points[i].color, std::get<2>(expected[i]));
        }
        QVERIFY(boxes_->boxes().empty());
    }

    void pickOfTheShownTextAndKeyboardPicksRunOnceEach()
    {
        RunCounter counter(w().Memo1);
        pickWithMouse(4);
        pickWithMouse(4);
        // The second pick leaves the text as it was and still runs, so a run cannot hang on a
        // change of text alone.
        QCOMPARE(counter.runs(), 2);

        // Moving through the open list runs nothing; Enter picks.
        QComboBox* box = w().ComboBoxReddito;
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        // Two steps down from row 4, 30000, pass 40000 and stop at 50000. Only the highlight
        // moves, so the count stays at 2 until Enter.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(counter.runs(), 2);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(counter.runs(), 3);
        QCOMPARE(box->currentText(), QStringLiteral("50000"));

        // With the list closed, an arrow key changes the text: one run.
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up);
        QCOMPARE(box->currentText(), QStringLiteral("40000"));
        QCOMPARE(counter.runs(), 4);
        QCOMPARE(reportOf(w().Memo1).first(),
                 QStringLiteral("Calcolo delle Imposte per un Reddito LORDO di €40000,00"));
    }

    void failedRunLeavesTheFormerReport()
    {
        pickWithMouse(8); // 100000
        // Kept from a good run, to be compared after the failing one. For 100000 the tax is 6.440
        // + 7.700 + 21.500 = 35.640, so all three brackets hold something that could be lost.
        const QString report = w().Memo1->toPlainText();
        const QString total = w().LabelRisultatoTasse->text();
        const QString range = w().LabDa3->text();
        QCOMPARE(total, QStringLiteral("Imposte Totali: €35.640,00"));
        QLineEdit* edit = w().ComboBoxReddito->lineEdit();
        edit->end(false);
        // The text becomes "100000x". It has to be rejected before the report is emptied or a
        // label is touched.
        QTest::keyClick(edit, Qt::Key_X);
        QCOMPARE(boxes_->boxes().size(), std::size_t(1));
        QCOMPARE(boxes_->boxes()[0].text,
                 QStringLiteral("Errore: '100000x' is not a valid floating point value"));
        QCOMPARE(w().Memo1->toPlainText(), report);
        QCOMPARE(w().LabelRisultatoTasse->text(), total);
        QCOMPARE(w().LabDa3->text(), range);
        QCOMPARE(w().ChartTasse->model().series().size(), std::size_t(1));
        // The third bracket's share, 50.000 at 43%; the chart too still shows the former run.
        QCOMPARE(w().ChartTasse->model().series()[0]->points()[2].value, 21500.0);
    }

    void bigButtonRunsWithTheTickedItems()
    {
        // Setting the text from code runs nothing, so the result below comes from the button
        // alone.
        w().ComboBoxReddito->setEditText(QStringLiteral("1000"));
        w().ChecklavoroDipendente->setChecked(true);
        QTest::mouseClick(w().ButtonCalcolaTasse, Qt::LeftButton);
        // The total stands just before the closing separator, hence size - 2. 1000 at 23% is 230,
        // less a detraction of 1000, gives -770: a negative tax is shown as it is, not cut to
        // zero.
        QCOMPARE(reportOf(w().Memo1).at(reportOf(w().Memo1).size() - 2),
                 QStringLiteral("TOTALE IMPOSTE DA PAGARE : €-770,00"));
        QCOMPARE(w().LabelRisultatoTasse->text(), QStringLiteral("Imposte Totali: €-770,00"));
    }

    void workTypesAreNeverTickedTogether_data()
    {
        QTest::addColumn<QString>("clicks"); // D: Lavoro Dipendente, A: Lavoro Autonomo
        QTest::addColumn<bool>("dipendente");
        QTest::addColumn<bool>("autonomo");
        QTest::newRow("dipendente") << "D" << true << false;
        QTest::newRow("autonomo unticks dipendente") << "DA" << false << true;
        QTest::newRow("dipendente unticks autonomo") << "AD" << true << false;
        // D ticks the first, A ticks the second and unticks the first, the second A unticks its
        // own box: both end up off, and the first does not come back.
        QTest::newRow("unticking leaves the other") << "DAA" << false << false;
        QTest::newRow("both may be unticked") << "DD" << false << false;
        QTest::newRow("back and forth") << "DADA" << false << true;
    }
    void workTypesAreNeverTickedTogether()
    {
        QFETCH(QString, clicks);
        QFETCH(bool, dipendente);
        QFETCH(bool, autonomo);
        // A box outside the pair, ticked to show that the exclusion touches only the two work
        // types.
        w().CheckVarie->setChecked(true);
        for (const QChar c : clicks) {
            QCheckBox* box = c == 'D' ? w().ChecklavoroDipendente : w().ChecklavoroAutonomo;
            box->setFocus();
            // Space toggles the focused box through its normal click handling, which setChecked()
            // would bypass.
            QTest::keyClick(box, Qt::Key_Space);
            // Looked at after every key, not only at the end, so a state with both ticked cannot
            // slip by in the middle of a sequence.
            QVERIFY(
                !(w().ChecklavoroDipendente->isChecked() && w().ChecklavoroAutonomo->isChecked()));
        }
        QCOMPARE(w().ChecklavoroDipendente->isChecked(), dipendente);
        QCOMPARE(w().ChecklavoroAutonomo->isChecked(), autonomo);
        QVERIFY(w().CheckVarie->isChecked());
    }

    void totalsButtonSumsTheTickedItems()
    {
        // Nothing is ticked at the start, so both sums are zero.
        QTest::mouseClick(w().Button1, Qt::LeftButton);
        QCOMPARE(w().LabelDetrazioniTotali->text(), QStringLiteral("Totale Detrazioni: €0,00"));
        QCOMPARE(w().LabelDeduzioniTotali->text(), QStringLiteral("Totale Deduzioni: €0,00"));
        for (QCheckBox* box : {w().ChecklavoroDipendente, w().CheckCarichiFamiliari,
                               w().CheckSpeseMediche, w().CheckVarie, w().CheckCreditiImposta,
                               w().CheckContributiPre, w().CheckAltreDeduzioni})
            box->setChecked(true);
        w().EditAltreDetrazioni->setText(QStringLiteral("999")); // unticked: adds nothing
        QTest::mouseClick(w().Button1, Qt::LeftButton);
        QCOMPARE(w().LabelDetrazioniTotali->text(), QStringLiteral("Totale Detrazioni: €3.000,00"));
        QCOMPARE(w().LabelDeduzioniTotali->text(), QStringLiteral("Totale Deduzioni: €1.000,00"));
        QCOMPARE(w().LabelDetrazioniTotali->size(), w().LabelDetrazioniTotali->sizeHint());
        // The button only adds up; it must not start a calculation, which would fill the report.
        QVERIFY(w().Memo1->toPlainText().isEmpty());

        // The two sums on their own read the same controls.
        w().EditVarie->setText(QStringLiteral("1E3"));
        // Amounts may be in scientific notation, have spaces around them and be negative. 1E3 in
        // place of the former 200 lifts 3000 to 3800, and -200 in place of 0 lowers 1000 to 800.
        w().EditAltreDeduzioni->setText(QStringLiteral(" -200 "));
        w().CalcolaDetrazioni();
        w().CalcolaDeduzioni();
        QCOMPARE(state_->DetrazioniTotali, 3800.0);
        QCOMPARE(state_->DeduzioniTotali, 800.0);
        // Called directly, the sums change only the state: the label still shows the 3.000,00 from
        // the last click.
        QCOMPARE(w().LabelDetrazioniTotali->text(), QStringLiteral("Totale Detrazioni: €3.000,00"));
    }

    // The result is amount * percentage / 100, written with a decimal comma and without thousands
    // separators. The rows cover the number formats, then the inputs that give an error box and no
    // result.
    void percentageCalculator_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("percentage");
        QTest::addColumn<QString>("result"); // empty: an error box instead
        QTest::addColumn<QString>("error");
        QTest::newRow("start texts") << "0"
                                     << "0"
                                     << "0"
                                     << "";
        QTest::newRow("whole") << "200"
                               << "15"
                               << "30"
                               << "";
        QTest::newRow("decimal comma") << "1234,5"
                                       << "10"
                                       << "123,45"
                                       << "";
        // 0,01 * 5 / 100 = 0,0005 is still written as a plain decimal, while the next row's
        // 0,000015 is small enough to switch to an exponent.
        QTest::newRow("small") << "0,01"
                               << "5"
                               << "0,0005"
                               << "";
        QTest::newRow("scientific small") << "0,0015"
                                          << "1"
                                          << "1,5E-5"
                                          << "";
        QTest::newRow("scientific large") << "1E16"
                                          << "100"
                                          << "1E16"
                                          << "";
        // In binary, 0.1 * 3 is slightly more than 0.3; rounding to 15 digits gives the 0,003 a
        // user expects.
        QTest::newRow("15 digits hide binary rounding") << "0,1"
                                                        << "3"
                                                        << "0,003"
                                                        << "";
        QTest::newRow("spaces, sign, exponent") << " 1e3 "
                                                << "-10"
                                                << "-100"
                                                << "";
        QTest::newRow("empty amount") << ""
                                      << "5"
                                      << ""
                                      << "'' is not a valid floating point value.";
        QTest::newRow("empty percentage") << "5"
                                          << ""
                                          << ""
                                          << "'' is not a valid floating point value.";
        // Both texts are bad, but the amount is converted first and its failure ends the run, so
        // just one box appears.
        QTest::newRow("amount named first") << "abc"
                                            << "xyz"
                                            << ""
                                            << "'abc' is not a valid floating point value.";
        // A dot is not taken as a thousands separator on input.
        QTest::newRow("thousands separator") << "1.000"
                                             << "1"
                                             << ""
                                             << "'1.000' is not a valid floating point value.";
        QTest::newRow("spaces kept in message") << "5"
                                                << " 5 %"
                                                << ""
                                                << "' 5 %' is not a valid floating point value.";
        // The product 1E310 is beyond the largest double, about 1.8E308, and has to end in an
        // error instead of an infinite result.
        QTest::newRow("overflow") << "1E300"
                                  << "1E10"
                                  << ""
                                  << "Floating point overflow.";
    }
    void percentageCalculator()
    {
        QFETCH(QString, amount);
        QFETCH(QString, percentage);
        QFETCH(QString, result);
        QFETCH(QString, error);
        // A marker that no calculation could produce: still there after an error, it shows that
        // the result box was not written.
        w().EditResult->setText(QStringLiteral("scritto a mano"));
        w().EditAmount->setText(amount);
        w().EditPercentage->setText(percentage);
        QTest::mouseClick(w().Button3, Qt::LeftButton);
        if (error.isEmpty()) {
            QVERIFY(boxes_->boxes().empty());
            QCOMPARE(w().EditResult->text(), result);
        } else {
            QCOMPARE(boxes_->boxes().size(), std::size_t(1));
            // These errors come as an error box under the application's title, while the income
            // box reports its own as a plain message starting with "Errore: ".
            QCOMPARE(boxes_->boxes()[0].kind, ui::BoxKind::Error);
            QCOMPARE(boxes_->boxes()[0].title, ui::applicationTitle());
            QCOMPARE(boxes_->boxes()[0].text, error);
            QCOMPARE(w().EditResult->text(), QStringLiteral("scritto a mano"));
        }
        // The program goes on after the box.
        w().EditAmount->setText(QStringLiteral("200"));
        w().EditPercentage->setText(QStringLiteral("15"));
        QTest::mouseClick(w().Button3, Qt::LeftButton);
        QCOMPARE(w().EditResult->text(), QStringLiteral("30"));
    }

    void displayOnlyBoxesChangeNothing()
    {
        QLineEdit* limit = w().EditLimiteScaglione1;
        // With the old limit selected, the typed digit would replace it. The pick comes
        // afterwards, so a run that read this box would give a first bracket up to 1 instead of
        // 28.000.
        limit->selectAll();
        QTest::keyClicks(limit, "1");
        pickWithMouse(4);
        QCOMPARE(w().LabDa1->text(), QStringLiteral("Da 0 a €28.000,00"));
        QCOMPARE(state_->LimitiScaglioni[0], 28000.0);
    }
};

// Supplies main() with a QApplication and runs every private slot except init() and cleanup(),
// which surround each test, and the _data slots, which feed the test of the same name.
QTEST_MAIN(HandlerTests)

#include "test_handlers.moc"
