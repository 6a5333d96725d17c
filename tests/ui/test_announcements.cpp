// Results that appear away from the focus reach a screen reader as announcements: a
// notification of the window, shown with the text, which Orca speaks without the focus moving.
// What a reader gets is recorded from Qt's accessibility events.

#include "tests/support/suitemain.h"
#include "tests/support/windowsteps.h"
#include "ui/curve/curveplot.h"
#include "ui/pages/curvepage.h"
#include "ui/widgets/accessibility.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/tabledropdown.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>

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

    // The announcer is no stop of the keyboard and no control a pupil sees.
    void announcerTakesNoFocus()
    {
        ui::announce(&w(), QStringLiteral("prova"));
        QWidget* announcer = w().findChild<QWidget*>(QLatin1String(ui::kAnnouncerName));
        QVERIFY(announcer);
        QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
        QVERIFY(announcer->width() <= 1 && announcer->height() <= 1);
        QCOMPARE(QAccessible::queryAccessibleInterface(announcer)->role(),
                 QAccessible::Notification);
        QCOMPARE(take(), QStringList{QStringLiteral("prova")});
    }
};

SUITE_MAIN(AnnouncementTests)
#include "test_announcements.moc"
