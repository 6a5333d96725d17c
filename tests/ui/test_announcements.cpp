// Results that appear away from the focus reach a screen reader as announcements: a
// notification of the window, shown with the text, which Orca speaks without the focus moving.
// What a reader gets is recorded from Qt's accessibility events.

#include "tests/support/suitemain.h"
#include "tests/support/windowsteps.h"
#include "ui/curve/curveplot.h"
#include "ui/pages/curvepage.h"
#include "ui/pages/esercizipage.h"
#include "ui/pages/exercisetrial.h"
#include "ui/pages/passopassopage.h"
#include "ui/widgets/access/accessibility.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/choosers/tabledropdown.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>

namespace {

// The texts of the announcer's shows since the last take(): Qt tells screen readers of each show
// (on the offscreen platform it has no reader to tell, so the shows are watched instead).
class Listener : public QObject
{
public:
    QStringList heard;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show &&
            watched->objectName() == QLatin1String(ui::kAnnouncerName)) {
            auto* announcer = static_cast<QWidget*>(watched);
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(announcer);
            if (iface && iface->role() == QAccessible::Notification)
                heard << iface->text(QAccessible::Name);
        }
        return false;
    }
};

// Asks for the interface of every widget a child is added to, as a screen reader's bridge does
// when it is told of a new object: the first interface asked for is the one Qt keeps.
class CreationReader : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && watched->isWidgetType())
            QAccessible::queryAccessibleInterface(watched);
        return false;
    }
};

} // namespace

class AnnouncementTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;
    Listener listener_;

    QStringList& heard() { return listener_.heard; }
    QStringList take()
    {
        QStringList texts;
        texts.swap(listener_.heard);
        return texts;
    }

    T_PRINCIPALE& w() { return *started_->window; }
    QLineEdit* incomeBox() { return w().ComboBoxReddito->lineEdit(); }
    void typeIncome(const QString& income)
    {
        incomeBox()->setFocus();
        incomeBox()->selectAll();
        QTest::keyClicks(incomeBox(), income);
    }

    // "PASSO PASSO" with the shipped year tables its examples name.
    ui::PassoPassoPage& showPasso()
    {
        started_->folder.addTables(QStringLiteral(VELDRANO_SOURCE_DIR "/data/tabelle"));
        w().PageControl1->setCurrentWidget(w().TabSheetPasso);
        take();
        return *w().PassoPasso;
    }
    ui::EserciziPage& showEsercizi()
    {
        w().PageControl1->setCurrentWidget(w().TabSheetEsercizi);
        take();
        return *w().Esercizi;
    }

private Q_SLOTS:
    void initTestCase() { qApp->installEventFilter(&listener_); }
    void cleanupTestCase() { qApp->removeEventFilter(&listener_); }
    void init()
    {
        started_ = std::make_unique<StartedWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(started_->window.get()));
        take();
    }
    void cleanup()
    {
        const QStringList opened = started_->watchdog.opened();
        started_.reset();
        QVERIFY2(opened.isEmpty(), qPrintable(opened.join(", ")));
    }

    // The big button by click, Space and Enter: the new total at once, once, the focus kept.
    void calculationIsAnnouncedOnce()
    {
        incomeBox()->setText(QStringLiteral("30000"));
        QPushButton* button = w().ButtonCalcolaTasse;
        button->setFocus();
        const QString total = QStringLiteral("Imposte Totali: €7.140,00");
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(take(), QStringList{total});
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(take(), QStringList{total}); // the same text, spoken again
        QTest::keyClick(button, Qt::Key_Return);
        QCOMPARE(take(), QStringList{total});
        QCOMPARE(QApplication::focusWidget(), button);
        QTest::qWait(ui::kAnnouncePauseMs + 200);
        QCOMPARE(take(), QStringList());
    }

    // Typed key by key: nothing per key, one announcement of the last total once typing
    // pauses; Enter tells it at once and not again after the pause.
    void typingIsAnnouncedAfterThePause()
    {
        typeIncome(QStringLiteral("30000"));
        QCOMPARE(take(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(heard().size(), 1, 3 * ui::kAnnouncePauseMs);
        QCOMPARE(take(), QStringList{QStringLiteral("Imposte Totali: €7.140,00")});

        typeIncome(QStringLiteral("100000"));
        QTest::keyClick(incomeBox(), Qt::Key_Return);
        QCOMPARE(take(), QStringList{QStringLiteral("Imposte Totali: €35.640,00")});
        QTest::qWait(ui::kAnnouncePauseMs + 200);
        QCOMPARE(take(), QStringList());
        QCOMPARE(QApplication::focusWidget(), w().ComboBoxReddito);
    }

    // A text that is no income tells its box and nothing else: the result typed before it is
    // not announced after the box.
    void failedRunAnnouncesNothing()
    {
        typeIncome(QStringLiteral("3a"));
        QCOMPARE(started_->boxes.boxes().size(), std::size_t(1));
        QTest::qWait(ui::kAnnouncePauseMs + 200);
        QCOMPARE(take(), QStringList());
    }

    void totalsAndPercentageAreAnnounced()
    {
        w().CheckVarie->setChecked(true);
        QTest::mouseClick(w().Button1, Qt::LeftButton);
        QCOMPARE(take(), QStringList{w().LabelDetrazioniTotali->text() + QStringLiteral(". ") +
                                     w().LabelDeduzioniTotali->text()});
        QVERIFY(w().LabelDetrazioniTotali->text().contains(QStringLiteral("200")));

        w().EditAmount->setText(QStringLiteral("200"));
        w().EditPercentage->setText(QStringLiteral("10"));
        QTest::keyClick(w().Button3, Qt::Key_Space);
        QCOMPARE(take(), QStringList{QStringLiteral("RISULTATO ") + w().EditResult->text()});
        QVERIFY(w().EditResult->text().startsWith(QStringLiteral("20")));
    }

    void curveReadoutAndCopyAreAnnounced()
    {
        w().PageControl1->setCurrentWidget(w().TabSheetCurva);
        ui::CurvePage* page = w().CurvaImposte;
        QVERIFY(page);
        page->ChartCurva->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(page->ChartCurva->hasFocus());
        QVERIFY(take().size() <= 1); // the readout the focus brings
        QTest::keyClick(page->ChartCurva, Qt::Key_Right);
        QCOMPARE(take(), QStringList{page->LabelLettura->text()});
        QVERIFY(page->LabelLettura->text().startsWith(QStringLiteral("Reddito €")));
        QTest::mouseClick(page->ButtonCopiaTabella, Qt::LeftButton);
        QCOMPARE(take(), QStringList{QStringLiteral("Tabella copiata")});
    }

    // A comparison loaded from the drop-down, and taken away, is told.
    void comparisonIsAnnounced()
    {
        w().PageControl1->setCurrentWidget(w().TabSheetCurva);
        ui::CurvePage* page = w().CurvaImposte;
        QVERIFY(page);
        page->ComboBoxConfronto->setFocus();
        take();
        QTest::keyClick(page->ComboBoxConfronto, Qt::Key_Down);
        QVERIFY(page->ButtonTogliConfronto->isEnabled());
        QVERIFY(page->LabelConfronto->text().startsWith(QStringLiteral("Confronto con: ")));
        QCOMPARE(take(), QStringList{page->LabelConfronto->text()});
        QTest::mouseClick(page->ButtonTogliConfronto, Qt::LeftButton);
        // The button, now off, hands the focus on to the plot, whose readout is told first.
        QCOMPARE(take().last(), QStringLiteral("Nessun confronto"));
    }

    // A column's income typed tells the column's figures and B − A once typing pauses, Enter at
    // once; a tick tells them at once; a text that is no number tells why.
    void passoPassoTellsTheColumnChanged()
    {
        ui::PassoPassoPage& page = showPasso();
        QLineEdit* income = page.A.EditReddito;
        income->setFocus();
        income->selectAll();
        QTest::keyClicks(income, QStringLiteral("30000"));
        QCOMPARE(take(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(heard().size(), 1, 3 * ui::kAnnouncePauseMs);
        QCOMPARE(take(), QStringList{QStringLiteral(
                             "A (Calcolatore (config.ini)): reddito imponibile 30.000,00 €, "
                             "imposta lorda 7.140,00 €, imposta netta 7.140,00 €. B − A imposta "
                             "netta: 0,00 €.")});

        page.B.EditReddito->setFocus();
        page.B.EditReddito->selectAll();
        QTest::keyClicks(page.B.EditReddito, QStringLiteral("50000"));
        QTest::keyClick(page.B.EditReddito, Qt::Key_Return);
        QCOMPARE(take(), QStringList{QStringLiteral(
                             "B (Calcolatore (config.ini)): reddito imponibile 50.000,00 €, "
                             "imposta lorda 14.140,00 €, imposta netta 14.140,00 €. B − A "
                             "imposta netta: +7.000,00 €.")});
        QTest::qWait(ui::kAnnouncePauseMs + 200);
        QCOMPARE(take(), QStringList());

        QCheckBox* varie = page.A.CheckDetrazioni[3];
        varie->setFocus();
        QTest::keyClick(varie, Qt::Key_Space);
        const QStringList ticked = take();
        QCOMPARE(ticked.size(), 1);
        QVERIFY2(ticked[0].contains(QStringLiteral("imposta netta 6.940,00 €. B − A imposta "
                                                   "netta: +7.200,00 €.")),
                 qPrintable(ticked[0]));

        income->setFocus();
        income->selectAll();
        QTest::keyClicks(income, QStringLiteral("30.000"));
        QTest::keyClick(income, Qt::Key_Return);
        QCOMPARE(take(), QStringList{QStringLiteral("A: ") + page.A.LabelErrore->text()});
        QVERIFY(page.A.LabelErrore->text().contains(QStringLiteral("non è un numero")));
    }

    // An example ticks and fills many controls: it is told once, whole, and none of its own
    // changes is told apart.
    void passoPassoTellsAnExampleOnce()
    {
        ui::PassoPassoPage& page = showPasso();
        page.ComboBoxEsempi->setFocus();
        QTest::keyClick(page.ComboBoxEsempi, Qt::Key_Down);
        const QStringList told = take();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told[0].startsWith(page.ComboBoxEsempi->currentText() +
                                    QStringLiteral(". A (IRPEF 2024): reddito imponibile ")),
                 qPrintable(told[0]));
        QVERIFY2(told[0].contains(QStringLiteral(". B (IRPEF 2024): ")), qPrintable(told[0]));
        QVERIFY2(told[0].contains(QStringLiteral("B − A imposta netta: ")), qPrintable(told[0]));
        QTest::qWait(ui::kAnnouncePauseMs + 200);
        QCOMPARE(take(), QStringList());
        QVERIFY(started_->boxes.boxes().empty());
    }

    // "Nuova scheda" tells the number it drew; a drop-down's new entry is told with why the
    // choices make no sheet, if they make none.
    void eserciziTellsTheSheetAndItsChoices()
    {
        ui::EserciziPage& page = showEsercizi();
        QTest::keyClick(page.ButtonNuovaScheda, Qt::Key_Space);
        QCOMPARE(take(),
                 QStringList{QStringLiteral("Scheda n.: %1").arg(page.EditNumeroScheda->value())});

        page.ComboBoxVoci->setFocus();
        QTest::keyClick(page.ComboBoxVoci, Qt::Key_Down);
        QCOMPARE(take(), QStringList{QStringLiteral("Deduzioni")});

        page.EditRedditoDa->setFocus();
        page.EditRedditoDa->selectAll();
        QTest::keyClicks(page.EditRedditoDa, QStringLiteral("10.000"));
        QCOMPARE(take(), QStringList());
        QTRY_COMPARE_WITH_TIMEOUT(heard().size(), 1, 3 * ui::kAnnouncePauseMs);
        QCOMPARE(take(), QStringList{page.LabelErrore->text()});
        QVERIFY(page.LabelErrore->text().startsWith(QStringLiteral("Il reddito più basso")));
    }

    // In "Prova" the first answer box reads the exercise's data; "Controlla" tells every mark
    // and the score, "Mostra soluzione" the worked steps, the focus kept on the button.
    void trialTellsTheDataTheMarksAndTheSteps()
    {
        ui::EserciziPage& page = showEsercizi();
        CreationReader reader;
        qApp->installEventFilter(&reader);
        QTest::keyClick(page.ButtonProva, Qt::Key_Space);
        qApp->removeEventFilter(&reader);
        ui::ExerciseTrial& trial = *page.Prova;
        QCOMPARE(page.Pagine->currentWidget(), &trial);
        QLineEdit* first = trial.answerBoxes().front();
        QTRY_COMPARE(QApplication::focusWidget(), first);
        const QString data = first->accessibleDescription();
        QVERIFY2(data.startsWith(QStringLiteral("Esercizio 1 di 10. Reddito: ")), qPrintable(data));
        QVERIFY(!data.contains(u'\n'));
        // The boxes are no window's: inside one, Orca would read none of them.
        for (QLineEdit* box : trial.answerBoxes())
            for (QWidget* up = box->parentWidget(); up != &w(); up = up->parentWidget())
                QCOMPARE_NE(QAccessible::queryAccessibleInterface(up)->role(), QAccessible::Window);

        QTest::keyClicks(first, QStringLiteral("abc"));
        trial.ButtonControlla->setFocus();
        QTest::keyClick(trial.ButtonControlla, Qt::Key_Space);
        const QStringList marks = take();
        QCOMPARE(marks.size(), 1);
        QVERIFY2(marks[0].startsWith(QStringLiteral("Reddito imponibile: Non è un numero scritto "
                                                    "bene; Imposta dello scaglione 1 ")),
                 qPrintable(marks[0]));
        QVERIFY2(
            marks[0].endsWith(QStringLiteral("Nessuna risposta. ") + trial.LabelPunteggio->text()),
            qPrintable(marks[0]));
        QCOMPARE(first->accessibleDescription(),
                 QStringLiteral("Non è un numero scritto bene. ") + data);
        QCOMPARE(QApplication::focusWidget(), trial.ButtonControlla);

        QTest::keyClick(trial.ButtonMostraSoluzione, Qt::Key_Space);
        const QStringList steps = take();
        QCOMPARE(steps.size(), 1);
        QCOMPARE(steps[0], trial.LabelSoluzione->text().replace(u'\n', QStringLiteral(". ")));
        QVERIFY(steps[0].contains(QStringLiteral("Imposta netta")));
    }

    // The announcer is no stop of the keyboard and no control a pupil or a reader sees.
    void announcerTakesNoFocus()
    {
        ui::announce(&w(), QStringLiteral("prova"));
        QWidget* announcer = w().findChild<QWidget*>(QLatin1String(ui::kAnnouncerName));
        QVERIFY(announcer);
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        QVERIFY(announcer->width() <= 1 && announcer->height() <= 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(),
                 QAccessible::Notification);
        // Nothing of it is seen by a reader's flat review: its shows are what is told.
        QVERIFY(QAccessible::queryAccessibleInterface(announcer)->state().invisible);
        QCOMPARE(take(), QStringList{QStringLiteral("prova")});
    }
};

SUITE_MAIN(AnnouncementTests)
#include "test_announcements.moc"
