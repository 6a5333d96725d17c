// The teacher's choices stay put while the page scrolls: the wheel over a number box or a
// drop-down of an added page that does not have the focus scrolls the page and changes nothing,
// the focus where it was; with the focus the box takes the turn. The calculator's income box keeps
// its own ways. ctest runs this suite on a laptop's, a whiteboard's and a projector's screen.

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "tests/support/wheel.h"
#include "ui/widgets/zoom/screenfit.h"
#include "ui/widgets/zoom/zoom.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>

namespace {

// A turn of the wheel as Qt delivers one from the system: first the focus to the control under
// the pointer that takes it by the wheel (Qt::WheelFocus), then the turn from the control under
// the pointer up to the first that takes it (Qt passes a turn on only when the system sent it,
// so the walk is done here). Returns the one that took it.
QWidget* turnWheel(QWidget* control, int angle, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    const QPoint centre = control->rect().center();
    QWidget* over = control->childAt(centre) ? control->childAt(centre) : control;
    for (QWidget* up = over; up; up = up->parentWidget()) {
        if (up->isEnabled() && (up->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus) {
            up->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (up->isWindow() || up->hasFocus())
            break;
    }
    return wheel(over, over->mapFrom(control, centre), angle, keys);
}

// A box's choice as text: a number box's value, a drop-down's entry.
QString choiceOf(const QWidget* box)
{
    if (const auto* number = qobject_cast<const QAbstractSpinBox*>(box))
        return number->text();
    return static_cast<const QComboBox*>(box)->currentText();
}

} // namespace

class WheelTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    QScrollArea* area() { return w().findChild<QScrollArea*>(QStringLiteral("ScrollContenuto")); }
    QTabBar* bar() { return w().PageControl1->tabBar(); }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    // The wheel over a box of an added page that does not have the focus scrolls the page, the
    // box's choice and the focus as they were; a box with the focus takes the turn. The
    // calculator's income box keeps its own ways: a turn picks the next income.
    void wheelLeavesUnfocusedChoices_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("turn");      // eighths of a degree a notch, three notches
        QTest::addColumn<QString>("taken"); // the choice once the box has the focus
        const QString exercises = QStringLiteral("TabSheetEsercizi");
        QTest::newRow("sheet number") << "EditNumeroScheda" << exercises << 120 << "4";
        QTest::newRow("number of exercises") << "EditNumeroEsercizi" << exercises << -120 << "7";
        QTest::newRow("items") << "ComboBoxVoci" << exercises << -120 << "";
        QTest::newRow("preview") << "ComboBoxAnteprima" << exercises << -120 << "";
        QTest::newRow("exercises' table") << "ComboBoxTabella" << exercises << -120 << "";
        QTest::newRow("examples") << "ComboBoxEsempi"
                                  << "TabSheetPasso" << -120 << "";
        QTest::newRow("table A") << "ComboBoxTabellaA"
                                 << "TabSheetPasso" << -120 << "";
        QTest::newRow("comparison") << "ComboBoxConfronto"
                                    << "TabSheetCurva" << -120 << "";
        QTest::newRow("pay slip's months") << "ComboBoxMensilita"
                                           << "TabSheetBustaPaga" << -120 << "14";
        QTest::newRow("pay slip's region") << "ComboBoxRegione"
                                           << "TabSheetBustaPaga" << -120 << "";
    }
    void wheelLeavesUnfocusedChoices()
    {
        QFETCH(QString, box);
        QFETCH(QString, sheet);
        QFETCH(int, turn);
        QFETCH(QString, taken);
        // The year tables, for a table drop-down's next entry and the examples' tables, and the
        // pay slip's rules, for its years and regions.
        for (const QString& folder : {QStringLiteral("tabelle"), QStringLiteral("bustapaga")})
            started_->folder.addDataFolder(QStringLiteral(VELDRANO_SOURCE_DIR "/data"), folder);
        // The page scrolls on every screen.
        w().findChild<ui::Zoom*>()->setPercent(ui::Zoom::kMost);
        QApplication::processEvents();
        w().PageControl1->setCurrentWidget(w().findChild<QWidget*>(sheet));
        QApplication::processEvents();
        QWidget* control = w().PageControl1->currentWidget()->findChild<QWidget*>(box);
        QVERIFY(control);
        bar()->setFocus(Qt::TabFocusReason);
        w().findChild<ui::ScreenFit*>()->show(control);
        QScrollBar* down = area()->verticalScrollBar();
        // Towards the side the page can scroll to.
        const int scroll = down->value() < down->maximum() ? -120 : 120;
        const QString before = choiceOf(control);
        const int scrolled = down->value();
        for (int notch = 0; notch < 3; ++notch)
            QCOMPARE(turnWheel(control, scroll), area()->viewport());
        QCOMPARE(choiceOf(control), before);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(bar()));
        QVERIFY2(down->value() != scrolled, qPrintable(QString::number(down->value())));

        control->setFocus(Qt::TabFocusReason);
        // A drop-down's next entry, short of the table drop-downs' "Altro file..." (a chooser).
        const int notches = taken.isEmpty() || qobject_cast<QComboBox*>(control) ? 1 : 3;
        for (int notch = 0; notch < notches; ++notch)
            QVERIFY(turnWheel(control, turn) != area()->viewport());
        if (taken.isEmpty())
            QVERIFY(choiceOf(control) != before);
        else
            QCOMPARE(choiceOf(control), taken);
        QVERIFY(started_->boxes.boxes().empty());
    }
    // Ctrl with the wheel over a box zooms, whether the box has the focus or not, and leaves it.
    void ctrlWheelOverABoxZooms_data()
    {
        QTest::addColumn<bool>("focused");
        QTest::newRow("without the focus") << false;
        QTest::newRow("with the focus") << true;
    }
    void ctrlWheelOverABoxZooms()
    {
        QFETCH(bool, focused);
        w().PageControl1->setCurrentWidget(w().TabSheetEsercizi);
        QApplication::processEvents();
        QWidget* sheet = w().PageControl1->currentWidget()->findChild<QWidget*>(
            QStringLiteral("EditNumeroScheda"));
        QVERIFY(sheet);
        if (focused)
            sheet->setFocus(Qt::TabFocusReason);
        turnWheel(sheet, 120, Qt::ControlModifier);
        QCOMPARE(w().findChild<ui::Zoom*>()->percent(), 125);
        QCOMPARE(choiceOf(sheet), QStringLiteral("1"));
    }

    void wheelStillPicksTheIncome()
    {
        QComboBox* income = w().ComboBoxReddito;
        bar()->setFocus(Qt::TabFocusReason);
        // From the start-up text, a notch to the list's first income, the next to its second.
        QCOMPARE(turnWheel(income, -120), income);
        QCOMPARE(turnWheel(income, -120), income);
        QCOMPARE(income->currentText(), QStringLiteral("15000"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(income));
        QVERIFY(w().Memo1->toPlainText().startsWith(
            QStringLiteral("Calcolo delle Imposte per un Reddito LORDO di €") +
            income->currentText()));
        QVERIFY(started_->boxes.boxes().empty());
    }
};

SUITE_MAIN(WheelTests)

#include "test_wheel.moc"
