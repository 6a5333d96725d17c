// The two panels of the calculator page: deductions and detractions with the work-type rule and
// "CALCOLA I TOTALI", and the percentage calculator with its errors in the default error box.

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Works the calculator page's check boxes, edits and buttons as a user would and compares the
// labels, edits, stored totals and recorded boxes with fixed expected values. The helpers w() and
// boxes() both reach through started_, so it must hold a started window before a test body runs.
// Two tests take their rows from a _data function: one replays a string of key presses, the other
// feeds an amount and a percentage and expects either a result or one error box. The totals test
// goes through the button first and then calls the two sums directly.
class PanelTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    // A reference to the live record, so a test that reads it after a click sees the boxes that
    // click opened.
    const std::vector<ui::ShownBox>& boxes() const { return started_->boxes.boxes(); }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void workTypesAreNeverTickedTogether_data()
    {
        // Each letter is one press of Space, which toggles that box, so a repeated letter ticks
        // and then unticks it.
        QTest::addColumn<QString>("clicks"); // D: Lavoro Dipendente, A: Lavoro Autonomo
        QTest::addColumn<bool>("dipendente");
        QTest::addColumn<bool>("autonomo");
        QTest::newRow("dipendente") << "D" << true << false;
        QTest::newRow("autonomo unticks dipendente") << "DA" << false << true;
        QTest::newRow("dipendente unticks autonomo") << "AD" << true << false;
        // D ticks the first, A ticks the second and unticks the first, and the second A clears its
        // own box; the first must not come back, so both end unticked.
        QTest::newRow("unticking leaves the other") << "DAA" << false << false;
        QTest::newRow("both may be unticked") << "DD" << false << false;
        QTest::newRow("back and forth") << "DADA" << false << true;
    }
    void workTypesAreNeverTickedTogether()
    {
        QFETCH(QString, clicks);
        QFETCH(bool, dipendente);
        QFETCH(bool, autonomo);
        // A bystander: the exclusion must stay between the two work types, so this tick has to
        // survive every press.
        w().CheckVarie->setChecked(true);
        for (const QChar c : clicks) {
            QCheckBox* box = c == 'D' ? w().ChecklavoroDipendente : w().ChecklavoroAutonomo;
            // Focus and a real key take the path of a keyboard user instead of setting the state
            // from code.
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Space);
            // Checked after each press, since a moment with both ticked could be undone by the
            // next one and missed at the end.
            QVERIFY(
                !(w().ChecklavoroDipendente->isChecked() && w().ChecklavoroAutonomo->isChecked()));
        }
        QCOMPARE(w().ChecklavoroDipendente->isChecked(), dipendente);
        QCOMPARE(w().ChecklavoroAutonomo->isChecked(), autonomo);
        QVERIFY(w().CheckVarie->isChecked());
    }

    void totalsButtonSumsTheTickedItems()
    {
        QTest::mouseClick(w().Button1, Qt::LeftButton);
        QCOMPARE(w().LabelDetrazioniTotali->text(), QStringLiteral("Totale Detrazioni: €0,00"));
        QCOMPARE(w().LabelDeduzioniTotali->text(), QStringLiteral("Totale Deduzioni: €0,00"));
        // Only one of the two work types is in the list, because ticking the other would untick it
        // and change the sum.
        for (QCheckBox* box : {w().ChecklavoroDipendente, w().CheckCarichiFamiliari,
                               w().CheckSpeseMediche, w().CheckVarie, w().CheckCreditiImposta,
                               w().CheckContributiPre, w().CheckAltreDeduzioni})
            box->setChecked(true);
        w().EditAltreDetrazioni->setText(QStringLiteral("999")); // unticked: adds nothing
        QTest::mouseClick(w().Button1, Qt::LeftButton);
        QCOMPARE(w().LabelDetrazioniTotali->text(), QStringLiteral("Totale Detrazioni: €3.000,00"));
        QCOMPARE(w().LabelDeduzioniTotali->text(), QStringLiteral("Totale Deduzioni: €1.000,00"));
        // The label has grown with its longer text, so the amount is not cut off.
        QCOMPARE(w().LabelDetrazioniTotali->size(), w().LabelDetrazioniTotali->sizeHint());
        QVERIFY(w().Memo1->toPlainText().isEmpty());

        // The two sums on their own read the same controls.
        w().EditVarie->setText(QStringLiteral("1E3"));
        // Spaces around the number and a minus sign are accepted, and a negative entry lowers the
        // sum: 1000 becomes 800.
        w().EditAltreDeduzioni->setText(QStringLiteral(" -200 "));
        w().CalcolaDetrazioni();
        w().CalcolaDeduzioni();
        // The earlier 3000 included 200 from this edit; 1E3 in its place gives 3000 - 200 + 1000 =
        // 3800.
        QCOMPARE(started_->state.DetrazioniTotali, 3800.0);
        QCOMPARE(started_->state.DeduzioniTotali, 800.0);
        // Called directly, the sums update the state but leave the label at the button's last
        // figure.
        QCOMPARE(w().LabelDetrazioniTotali->text(), QStringLiteral("Totale Detrazioni: €3.000,00"));
    }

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
        QTest::newRow("small") << "0,01"
                               << "5"
                               << "0,0005"
                               << "";
        // 0,0015 * 1 / 100 = 0,000015 switches to exponent form, while 0,0005 in the row above is
        // still written out.
        QTest::newRow("scientific small") << "0,0015"
                                          << "1"
                                          << "1,5E-5"
                                          << "";
        QTest::newRow("scientific large") << "1E16"
                                          << "100"
                                          << "1E16"
                                          << "";
        // In binary doubles 0.1 * 3 gives 0.30000000000000004; rounding to 15 digits drops that
        // tail.
        QTest::newRow("15 digits hide binary rounding") << "0,1"
                                                        << "3"
                                                        << "0,003"
                                                        << "";
        QTest::newRow("spaces, sign, exponent") << " 1e3 "
                                                << "-10"
                                                << "-100"
                                                << "";
        // Empty text is an error, not a zero.
        QTest::newRow("empty amount") << ""
                                      << "5"
                                      << ""
                                      << "'' is not a valid floating point value.";
        QTest::newRow("empty percentage") << "5"
                                          << ""
                                          << ""
                                          << "'' is not a valid floating point value.";
        // Both texts are invalid but only the amount is reported, so it has to be converted first.
        QTest::newRow("amount named first") << "abc"
                                            << "xyz"
                                            << ""
                                            << "'abc' is not a valid floating point value.";
        // The dot is refused on input even though the totals' labels print it, as in €3.000,00.
        QTest::newRow("thousands separator") << "1.000"
                                             << "1"
                                             << ""
                                             << "'1.000' is not a valid floating point value.";
        // The message quotes the text as typed, with its leading space.
        QTest::newRow("spaces kept in message") << "5"
                                                << " 5 %"
                                                << ""
                                                << "' 5 %' is not a valid floating point value.";
        // 1E300 * 1E10 = 1E310 exceeds a double's range of about 1.8E308. The final 1E308 would
        // fit, so this row depends on multiplying before dividing by 100.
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
        // A marker that no row expects as its result: success must overwrite it and an error must
        // leave it alone.
        w().EditResult->setText(QStringLiteral("scritto a mano"));
        w().EditAmount->setText(amount);
        w().EditPercentage->setText(percentage);
        QTest::mouseClick(w().Button3, Qt::LeftButton);
        if (error.isEmpty()) {
            QVERIFY(boxes().empty());
            QCOMPARE(w().EditResult->text(), result);
        } else {
            QCOMPARE(boxes().size(), std::size_t(1));
            QCOMPARE(boxes()[0].kind, ui::BoxKind::Error);
            QCOMPARE(boxes()[0].title, ui::applicationTitle());
            QCOMPARE(boxes()[0].text, error);
            QCOMPARE(w().EditResult->text(), QStringLiteral("scritto a mano"));
        }
        // The program goes on after the box.
        w().EditAmount->setText(QStringLiteral("200"));
        w().EditPercentage->setText(QStringLiteral("15"));
        QTest::mouseClick(w().Button3, Qt::LeftButton);
        // After an error row the edit still held the marker, so 200 * 15 / 100 = 30 can only come
        // from this second click.
        QCOMPARE(w().EditResult->text(), QStringLiteral("30"));
    }
};

SUITE_MAIN(PanelTests)

#include "test_panels.moc"
