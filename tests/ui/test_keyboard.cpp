// The window at the keyboard alone: the Tab cycle of each page through the tab bar, the page
// keys, Enter on buttons and boxes, and boxes the program writes showing their first character.

#include "tax/questions.h"
#include "tests/support/focuslook.h"
#include "tests/support/suitemain.h"
#include "tests/support/taborder.h"
#include "tests/support/windowsteps.h"
#include "ui/chart/barchart.h"
#include "ui/pages/esercizipage.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabBar>
#include <map>

namespace {

QWidget* focused()
{
    return QApplication::focusWidget();
}

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    if (qobject_cast<const QTabBar*>(widget))
        return QStringLiteral("tab bar");
    return widget->objectName();
}

// The focusable controls of each page after the tab bar, in Tab order; "ESERCIZI" with its
// income tax sheets or, where `payslips`, its pay slips.
QStringList cycleOf(int page, bool payslips = false)
{
    switch (page) {
    case 0:
        return {"RichEdit1", "Image1"};
    case 1:
        return calculatorTabOrder();
    case 2:
        return {"Memo1", "Button2"};
    case 3:
        return {"ListBox1"};
    case 4: // "Togli confronto" is off until a second table is loaded
        return {"EditRedditoMassimo", "ButtonDisegna", "ComboBoxConfronto",
                "ChartCurva",         "TabellaCurva",  "ButtonCopiaTabella"};
    case 5: { // column by column
        QStringList cycle{"ComboBoxEsempi"};
        for (const char* column : {"A", "B"}) {
            cycle << QStringLiteral("ComboBoxTabella") + column
                  << QStringLiteral("EditReddito") + column;
            for (const char* item :
                 {"ContributiPre", "AltreDeduzioni", "LavoroDipendente", "CarichiFamiliari",
                  "SpeseMediche", "Varie", "LavoroAutonomo", "CreditiImposta", "AltreDetrazioni"})
                cycle << QStringLiteral("Check") + item + column
                      << QStringLiteral("Edit") + item + column;
        }
        return cycle << "TabellaPassi"
                     << "ButtonCopia"
                     << "ButtonStampa";
    }
    default: { // a check box for every question of the type's table
        QStringList cycle{"ComboBoxTipo", "EditNumeroEsercizi", "EditRedditoDa", "EditRedditoFinoA",
                          "EditPasso"};
        cycle << (payslips ? QStringList{"ComboBoxAnno", "ComboBoxMensilitaGiorni"}
                           : QStringList{"ComboBoxTabella", "ComboBoxVoci"});
        for (const tax::QuestionType& question :
             payslips ? tax::payslipQuestions() : tax::irpefQuestions())
            cycle << QStringLiteral("Check") + QLatin1String(question.id);
        return cycle << "EditNumeroScheda"
                     << "ButtonNuovaScheda"
                     << "EditVersioni"
                     << "ButtonStampaScheda"
                     << "ButtonStampaSoluzioni"
                     << "ButtonSalvaPdf"
                     << "ButtonProva"
                     << "ComboBoxAnteprima"
                     << "AnteprimaScheda";
    }
    }
}

} // namespace

class KeyboardTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& window() { return *started_->window; }
    QTabBar* tabBar() { return window().PageControl1->tabBar(); }
    template <typename T = QWidget> T* find(const QString& name)
    {
        T* control = window().findChild<T*>(name);
        if (!control)
            qFatal("no control %s", qPrintable(name));
        return control;
    }
    // The window active and the tab bar focused, as after a click on a tab.
    bool focusTabBar(int page)
    {
        window().activateWindow();
        if (!QTest::qWaitForWindowActive(&window()))
            return false;
        window().PageControl1->setCurrentIndex(page);
        tabBar()->setFocus(Qt::MouseFocusReason);
        return focused() == tabBar();
    }

    // "ESERCIZI" with its type set to pay slips, of the shipped rules: their controls in the
    // places of the others.
    void choosePayslips()
    {
        started_->folder.addPayslipRules(QStringLiteral(VELDRANO_SOURCE_DIR "/data"));
        ui::EserciziPage* page = window().Esercizi;
        if (!page)
            qFatal("the exercise page was not built");
        page->ComboBoxTipo->setCurrentIndex(1);
        if (!page->LabelErrore->text().isEmpty())
            qFatal("no pay slip sheet: %s", qPrintable(page->LabelErrore->text()));
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    void tabCyclesThroughTheTabBarAndThePage_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("payslips");
        QTest::newRow("introduction") << 0 << false;
        QTest::newRow("calculator") << 1 << false;
        QTest::newRow("report") << 2 << false;
        QTest::newRow("help") << 3 << false;
        QTest::newRow("curve") << 4 << false;
        QTest::newRow("step by step") << 5 << false;
        QTest::newRow("exercises") << 6 << false;
        QTest::newRow("exercises, pay slips") << 6 << true;
    }
    void tabCyclesThroughTheTabBarAndThePage()
    {
        QFETCH(int, page);
        QFETCH(bool, payslips);
        calculate(*started_, QStringLiteral("30000")); // the report box holds a report
        QVERIFY(focusTabBar(page));
        if (payslips)
            choosePayslips();
        const QString report = find<QPlainTextEdit>("Memo1")->toPlainText();
        const QStringList expected =
            QStringList{"tab bar"} + cycleOf(page, payslips) + QStringList{"tab bar"};

        QStringList forward{nameOf(focused())};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            forward << nameOf(focused());
        }
        QCOMPARE(forward, expected);

        QStringList backward{nameOf(focused())};
        for (int i = 1; i < expected.size(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
            backward << nameOf(focused());
        }
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(backward, expected);
        QCOMPARE(window().PageControl1->currentIndex(), page);
        // Tab never lands in the report as a character.
        QCOMPARE(find<QPlainTextEdit>("Memo1")->toPlainText(), report);
    }

    void arrowsOnTheTabBarMoveBetweenPages()
    {
        QVERIFY(focusTabBar(0));
        const int last = window().PageControl1->count() - 1;
        QList<int> pages, expected;
        for (int i = 0; i < last; ++i) {
            QTest::keyClick(tabBar(), Qt::Key_Right);
            pages << window().PageControl1->currentIndex();
            expected << i + 1;
        }
        QTest::keyClick(tabBar(), Qt::Key_Right); // the last page stays
        pages << window().PageControl1->currentIndex();
        expected << last;
        for (int i = 0; i < last; ++i) {
            QTest::keyClick(tabBar(), Qt::Key_Left);
            pages << window().PageControl1->currentIndex();
            expected << last - 1 - i;
        }
        QCOMPARE(pages, expected);
        QCOMPARE(focused(), tabBar());
    }

    // The curve page, built at its first show, takes the focus as a page built at start-up does:
    // its first control when the focus was on the page left (a click on the tab, Ctrl+Tab), the
    // tab bar kept when its arrows changed the page. Never the page itself.
    void curvePageFocusedAtItsFirstShow_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("how");
        QTest::addColumn<QString>("expected");
        QTest::newRow("click, from the income box") << 1 << "click"
                                                    << "EditRedditoMassimo";
        QTest::newRow("click, from the HELP list") << 3 << "click"
                                                   << "EditRedditoMassimo";
        QTest::newRow("Ctrl+Tab, from the HELP list") << 3 << "Ctrl+Tab"
                                                      << "EditRedditoMassimo";
        QTest::newRow("Ctrl+Shift+Tab, from the next page") << 5 << "Ctrl+Shift+Tab"
                                                            << "EditRedditoMassimo";
        QTest::newRow("arrow on the tab bar") << 3 << "arrow"
                                              << "tab bar";
    }
    void curvePageFocusedAtItsFirstShow()
    {
        QFETCH(int, from);
        QFETCH(QString, how);
        QFETCH(QString, expected);
        QVERIFY(focusTabBar(from));
        QVERIFY(!window().CurvaImposte);
        for (int pass = 0; pass < 2; ++pass) { // built at the first, already there at the second
            window().PageControl1->setCurrentIndex(from);
            if (how == "arrow") {
                tabBar()->setFocus(Qt::MouseFocusReason);
                QTest::keyClick(tabBar(), Qt::Key_Right);
            } else {
                // A key in the page's first control, as a pupil types a digit or presses Down.
                QWidget* control = find(cycleOf(from).front());
                control->setFocus(Qt::TabFocusReason);
                QTest::keyClick(control, from == 1 ? Qt::Key_5 : Qt::Key_Down);
                if (how == "click")
                    QTest::mouseClick(tabBar(), Qt::LeftButton, {}, tabBar()->tabRect(4).center());
                else if (how == "Ctrl+Tab")
                    QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
                else
                    QTest::keyClick(control, Qt::Key_Backtab,
                                    Qt::ControlModifier | Qt::ShiftModifier);
            }
            QCOMPARE(window().PageControl1->currentIndex(), 4);
            QVERIFY(window().CurvaImposte);
            QVERIFY2(nameOf(focused()) == expected,
                     qPrintable(QStringLiteral("pass %1: %2").arg(pass).arg(nameOf(focused()))));
        }
        // The keys then work in the control that has the focus.
        if (expected == "EditRedditoMassimo") {
            auto* box = find<QLineEdit>(expected);
            box->selectAll();
            QTest::keyClicks(focused(), QStringLiteral("60000"));
            QCOMPARE(box->text(), QStringLiteral("60000"));
        }
    }

    // Ctrl+Tab and Ctrl+Shift+Tab from every focusable control of every page, and from the tab
    // bar, switch to the next and the previous page, round the ends; a box keeps its text.
    void ctrlTabSwitchesPagesFromAnywhere()
    {
        QVERIFY(focusTabBar(0));
        const int count = window().PageControl1->count();
        for (int page = 0; page < count; ++page) {
            const QStringList names = QStringList{QString()} + cycleOf(page);
            for (const QString& name : names) {
                window().PageControl1->setCurrentIndex(page);
                QWidget* control = name.isEmpty() ? tabBar() : find(name);
                control->setFocus(Qt::TabFocusReason);
                QVERIFY2(focused() == control, qPrintable(name));
                auto* box = qobject_cast<QLineEdit*>(control);
                const QString text = box ? box->text() : QString();

                QTest::keyClick(control, Qt::Key_Tab, Qt::ControlModifier);
                QVERIFY2(window().PageControl1->currentIndex() == (page + 1) % count,
                         qPrintable(nameOf(control)));
                window().PageControl1->setCurrentIndex(page);
                control->setFocus(Qt::TabFocusReason);
                QTest::keyClick(control, Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
                QVERIFY2(window().PageControl1->currentIndex() == (page + count - 1) % count,
                         qPrintable(nameOf(control)));
                if (box)
                    QCOMPARE(box->text(), text);
            }
        }
        QVERIFY(started_->boxes.boxes().empty());
    }

    // Reached with Tab, every focusable control of every page, the tab bar included, changes by
    // at least a 1-pixel line round its edge at 3:1 contrast, at the scale the test runs at
    // (QT_SCALE_FACTOR), also on the green and silver panels and the black report box.
    void focusIsVisibleOnEveryControl_data() { tabCyclesThroughTheTabBarAndThePage_data(); }
    void focusIsVisibleOnEveryControl()
    {
        QFETCH(int, page);
        QFETCH(bool, payslips);
        QApplication::setCursorFlashTime(0); // a box's text cursor stays put, shown or not
        calculate(*started_, QStringLiteral("30000"));
        QVERIFY(focusTabBar(page));
        if (payslips)
            choosePayslips();
        QList<QWidget*> controls{tabBar()};
        for (const QString& name : cycleOf(page, payslips))
            controls << find(name);
        std::map<QWidget*, QImage> unfocused;
        for (QWidget* control : controls)
            unfocused[control] = lookOf(control);

        QStringList faint;
        for (int i = 1; i <= controls.size(); ++i) {
            QTest::keyClick(focused(), Qt::Key_Tab);
            QWidget* control = controls[i % controls.size()];
            QCOMPARE(focused(), control);
            const QImage look = lookOf(control);
            const int perimeter = 2 * (look.width() + look.height());
            const int changed = changedPixels(unfocused[control], look);
            if (changed < perimeter)
                faint << QStringLiteral("%1 (%2 of %3 pixels)")
                             .arg(nameOf(control))
                             .arg(changed)
                             .arg(perimeter);
        }
#ifdef Q_OS_WIN
        // Qt's Windows style gives a check box a click area narrower than its place: at scale 1
        // the ring round the short caption "Varie" changes 2 pixels fewer than the control's edge.
        if (tabBar()->devicePixelRatioF() == 1.0)
            QEXPECT_FAIL("calculator", "Windows style: CheckVarie's ring is round a narrower area",
                         Continue);
#endif
        QVERIFY2(faint.isEmpty(), qPrintable(QStringLiteral("at scale %1: %2")
                                                 .arg(tabBar()->devicePixelRatioF())
                                                 .arg(faint.join(", "))));
    }

    // As the platform's focus cues: a click alone shows no ring; the first key in the control
    // shows it, and from then on it follows the focus, clicks included.
    void ringShowsOnceTheKeyboardIsUsed()
    {
        QVERIFY(focusTabBar(1));
        auto* box = find<QLineEdit>("EditVarie");
        auto* other = find<QLineEdit>("EditSpeseMediche");
        QApplication::setCursorFlashTime(0);
        const QImage idle = lookOf(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QCOMPARE(focused(), box);
        const QImage clicked = lookOf(box);
        const int perimeter = 2 * (idle.width() + idle.height());
        QVERIFY(changedPixels(idle, clicked) < perimeter);

        QTest::keyClick(box, Qt::Key_End);
        QVERIFY(changedPixels(idle, lookOf(box)) >= perimeter);
        const QImage otherIdle = lookOf(other);
        QTest::mouseClick(other, Qt::LeftButton);
        QVERIFY(changedPixels(otherIdle, lookOf(other)) >= perimeter);
        QVERIFY(changedPixels(idle, lookOf(box)) < perimeter); // the ring left the box
    }

    void enterPressesTheFocusedButton_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("button");
        QTest::newRow("big button") << 1 << "ButtonCalcolaTasse";
        QTest::newRow("CALCOLA") << 1 << "Button3";
        QTest::newRow("CALCOLA I TOTALI") << 1 << "Button1";
        QTest::newRow("STAMPA") << 2 << "Button2";
    }
    void enterPressesTheFocusedButton()
    {
        QFETCH(int, page);
        QFETCH(QString, button);
        find<QLineEdit>("EditAmount")->setText("200");
        find<QLineEdit>("EditPercentage")->setText("15");
        find<QCheckBox>("CheckVarie")->setChecked(true);
        QVERIFY(focusTabBar(page));
        auto* pushButton = find<QPushButton>(button);
        pushButton->setFocus(Qt::TabFocusReason);
        QSignalSpy presses(pushButton, &QPushButton::clicked);

        QTest::keyClick(pushButton, Qt::Key_Return);
        QCOMPARE(presses.size(), 1);
        // What the press did, as a mouse click does it.
        if (button == "ButtonCalcolaTasse")
            QVERIFY(find<QLabel>("LabelRisultatoTasse")->text() != QStringLiteral("0"));
        else if (button == "Button3")
            QCOMPARE(find<QLineEdit>("EditResult")->text(), QStringLiteral("30"));
        else if (button == "Button1")
            QVERIFY(find<QLabel>("LabelDetrazioniTotali")->text() != QStringLiteral("0"));
        else
            QCOMPARE(started_->boxes.boxes().size(), std::size_t(1)); // no printer here

        QTest::keyClick(pushButton, Qt::Key_Enter, Qt::KeypadModifier);
        QTest::keyClick(pushButton, Qt::Key_Space);
        QCOMPARE(presses.size(), 3);
        QCOMPARE(focused(), pushButton);
    }

    // Enter in an edit box or the income box runs nothing and changes nothing.
    void enterInABoxDoesNothing()
    {
        QVERIFY(focusTabBar(1));
        QList<QWidget*> boxes;
        for (QLineEdit* box : window().TabSheet2->findChildren<QLineEdit*>())
            if (box->parentWidget() != window().ComboBoxReddito)
                boxes << box;
        boxes << window().ComboBoxReddito;
        QCOMPARE(boxes.size(), 19);
        for (QWidget* box : boxes) {
            box->setFocus(Qt::TabFocusReason);
            QVERIFY2(focused() == box, qPrintable(box->objectName()));
            QTest::keyClick(box, Qt::Key_Return);
            QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
            QCOMPARE(focused(), box);
        }
        QCOMPARE(find<QLabel>("LabelRisultatoTasse")->text(), QStringLiteral("0"));
        QVERIFY(find<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
        QCOMPARE(find<QLineEdit>("EditResult")->text(), QStringLiteral("0"));
        QCOMPARE(window().ComboBoxReddito->currentText(), QStringLiteral("10000"));
        QVERIFY(find<chart::BarChart>("ChartTasse")->model().series().empty());
        QVERIFY(started_->boxes.boxes().empty());
    }

    // A box shows what the program wrote into it from its first character, as it looks once the
    // user presses Home in it: 123456789 x 50 % gives 61728394,5, wider than the result box.
    void writtenBoxesShowTheirStart()
    {
        QVERIFY(focusTabBar(1));
        auto* amount = find<QLineEdit>("EditAmount");
        auto* percentage = find<QLineEdit>("EditPercentage");
        amount->clear();
        QTest::keyClicks(amount, "123456789");
        percentage->clear();
        QTest::keyClicks(percentage, "50");
        QTest::mouseClick(find<QPushButton>("Button3"), Qt::LeftButton);
        auto* result = find<QLineEdit>("EditResult");
        QCOMPARE(result->text(), QStringLiteral("61728394,5"));
        QVERIFY(result->fontMetrics().horizontalAdvance(result->text()) > result->width());

        QList<QLineEdit*> boxes = window().TabSheet2->findChildren<QLineEdit*>();
        QCOMPARE(boxes.size(), 19); // the income box's own included
        // The two the user typed into show where the typing ended; the others the program wrote.
        boxes.removeOne(amount);
        boxes.removeOne(percentage);
        for (QLineEdit* box : boxes) {
            const QImage shown = box->grab().toImage();
            QTest::keyClick(box, Qt::Key_Home);
            QVERIFY2(box->grab().toImage() == shown, qPrintable(nameOf(box)));
        }
    }
};

SUITE_MAIN(KeyboardTests)
#include "test_keyboard.moc"
