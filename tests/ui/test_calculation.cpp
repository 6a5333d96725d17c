// The income box and the big button: one run per edit and per pick, the report, the labels and
// the chart a run writes, and a failed run.

#include "tests/support/reportlines.h"
#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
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

// Counts calculation runs: each run that gets past the income text empties the report first.
class RunCounter
{
public:
    explicit RunCounter(QPlainTextEdit* memo)
    {
        memo->setPlainText(QStringLiteral("segnaposto"));
        QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [this, memo] {
            if (memo->document()->isEmpty())
                ++runs_;
        });
    }
    int runs() const { return runs_; }

private:
    int runs_ = 0;
};

QStringList reportOf(const QPlainTextEdit* memo)
{
    return memo->toPlainText().split(QLatin1Char('\n'));
}

} // namespace

class CalculationTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    const std::vector<ui::ShownBox>& boxes() const { return started_->boxes.boxes(); }

    void pickWithMouse(int row)
    {
        QComboBox* box = w().ComboBoxReddito;
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
        QTRY_VERIFY(!list->isVisible());
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void onePerKeystrokeWithTheTextAsTyped()
    {
        QLineEdit* edit = w().ComboBoxReddito->lineEdit();
        edit->clear();
        QTest::keyClicks(edit, "ab");
        const auto& shown = boxes();
        QCOMPARE(shown.size(), std::size_t(2));
        QCOMPARE(shown[0].text, QStringLiteral("Errore: 'a' is not a valid floating point value"));
        QCOMPARE(shown[1].text, QStringLiteral("Errore: 'ab' is not a valid floating point value"));
        QCOMPARE(shown[1].kind, ui::BoxKind::Message);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(boxes().back().text,
                 QStringLiteral("Errore: '' is not a valid floating point value"));
    }

    void typingCountsEveryEditAndNothingElse()
    {
        RunCounter counter(w().Memo1);
        QLineEdit* edit = w().ComboBoxReddito->lineEdit();
        edit->clear();
        w().ComboBoxReddito->setEditText(QStringLiteral("20000"));
        QCOMPARE(counter.runs(), 0);
        edit->clear();
        QTest::keyClicks(edit, "30000");
        QCOMPARE(counter.runs(), 5);
        QCOMPARE(reportOf(w().Memo1).first(),
                 QStringLiteral("Calcolo delle Imposte per un Reddito LORDO di €30000,00"));
        // Enter or leaving the box, on a text that matches an entry, neither runs again nor
        // adds to the list.
        QTest::keyClick(edit, Qt::Key_Return);
        edit->setFocus();
        w().Button1->setFocus();
        QTRY_VERIFY(!edit->hasFocus());
        QCOMPARE(counter.runs(), 5);
        QCOMPARE(w().ComboBoxReddito->count(), 12);
        QVERIFY(boxes().empty());
    }

    void digitBehindStartTextRunsOnce()
    {
        RunCounter counter(w().Memo1);
        QLineEdit* edit = w().ComboBoxReddito->lineEdit();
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
        QCOMPARE(counter.runs(), 1);
        QCOMPARE(w().ComboBoxReddito->currentText(), QStringLiteral("30000"));
        QCOMPARE(reportOf(w().Memo1), report30000Lines());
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
        QCOMPARE(w().LabelRisultatoTasse->palette().color(QPalette::WindowText), QColor(0, 128, 0));
        // Self-sizing labels grew to their text; the wrapping result labels kept their size.
        QCOMPARE(w().LabelRedditoRimanente->size(), w().LabelRedditoRimanente->sizeHint());
        QVERIFY(w().LabelRedditoRimanente->width() > 100);
        QCOMPARE(w().CalcoloScaglione1->geometry(), QRect(157, 188, 289, 32));

        const auto& series = w().ChartTasse->model().series();
        QCOMPARE(series.size(), std::size_t(1));
        QCOMPARE(series[0]->title(), QStringLiteral("Imposte per Scaglione"));
        const auto& points = series[0]->points();
        QCOMPARE(points.size(), std::size_t(3));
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
        QVERIFY(boxes().empty());
    }

    void pickOfTheShownTextAndKeyboardPicksRunOnceEach()
    {
        RunCounter counter(w().Memo1);
        pickWithMouse(4);
        pickWithMouse(4);
        QCOMPARE(counter.runs(), 2);

        // Moving through the open list runs nothing; Enter picks.
        QComboBox* box = w().ComboBoxReddito;
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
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

    // The open list starts on the entry equal to the box's text, or on none: Enter then keeps
    // what the pupil typed instead of picking the first or the last-picked entry over it.
    void openListStartsOnTheTypedEntry_data()
    {
        QTest::addColumn<int>("picked"); // an entry picked before typing, -1 for none
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("current"); // the entry the open list starts on, -1 for none
        QTest::newRow("typed, nothing picked") << -1 << "28010" << -1;
        QTest::newRow("typed after a pick") << 4 << "28010" << -1;
        QTest::newRow("an entry typed after a pick") << 4 << "75000" << 7;
    }

    void openListStartsOnTheTypedEntry()
    {
        QFETCH(int, picked);
        QFETCH(QString, typed);
        QFETCH(int, current);
        QComboBox* box = w().ComboBoxReddito;
        if (picked >= 0)
            pickWithMouse(picked);
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), typed);
        RunCounter counter(w().Memo1);

        QTest::keyClick(box, Qt::Key_Down, Qt::AltModifier);
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        QCOMPARE(list->currentIndex().row(), current);
        QTest::keyClick(list, Qt::Key_Return);
        QTRY_VERIFY(!list->isVisible());
        QCOMPARE(box->currentText(), typed);
        QCOMPARE(counter.runs(), current >= 0 ? 1 : 0);
        QVERIFY(boxes().empty());
    }

    void failedRunLeavesTheFormerReport()
    {
        pickWithMouse(8); // 100000
        const QString report = w().Memo1->toPlainText();
        const QString total = w().LabelRisultatoTasse->text();
        const QString range = w().LabDa3->text();
        QCOMPARE(total, QStringLiteral("Imposte Totali: €35.640,00"));
        QLineEdit* edit = w().ComboBoxReddito->lineEdit();
        edit->end(false);
        QTest::keyClick(edit, Qt::Key_X);
        QCOMPARE(boxes().size(), std::size_t(1));
        QCOMPARE(boxes()[0].text,
                 QStringLiteral("Errore: '100000x' is not a valid floating point value"));
        QCOMPARE(w().Memo1->toPlainText(), report);
        QCOMPARE(w().LabelRisultatoTasse->text(), total);
        QCOMPARE(w().LabDa3->text(), range);
        QCOMPARE(w().ChartTasse->model().series().size(), std::size_t(1));
        QCOMPARE(w().ChartTasse->model().series()[0]->points()[2].value, 21500.0);
    }

    void bigButtonRunsWithTheTickedItems()
    {
        w().ComboBoxReddito->setEditText(QStringLiteral("1000"));
        w().ChecklavoroDipendente->setChecked(true);
        QTest::mouseClick(w().ButtonCalcolaTasse, Qt::LeftButton);
        QCOMPARE(reportOf(w().Memo1).at(reportOf(w().Memo1).size() - 2),
                 QStringLiteral("TOTALE IMPOSTE DA PAGARE : €-770,00"));
        QCOMPARE(w().LabelRisultatoTasse->text(), QStringLiteral("Imposte Totali: €-770,00"));
    }

    void displayOnlyBoxesChangeNothing()
    {
        QLineEdit* limit = w().EditLimiteScaglione1;
        limit->selectAll();
        QTest::keyClicks(limit, "1");
        pickWithMouse(4);
        QCOMPARE(w().LabDa1->text(), QStringLiteral("Da 0 a €28.000,00"));
        QCOMPARE(started_->state.LimitiScaglioni()[0], 28000.0);
    }
};

SUITE_MAIN(CalculationTests)

#include "test_calculation.moc"
