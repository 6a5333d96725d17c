// The window on a class's real screens: ctest runs this suite on offscreen screens of 1366 x 768
// at scale 1.5, 1920 x 1080 at scale 2 and 1024 x 768 at scale 1 (tests/ui/screens). Wherever
// the window does not fit, it takes at most the screen's available area and its content
// scrolls; every control of every page is reached by Tab and scrolled into view, at 100 % and
// zoomed. The zoom, by keys and wheel, keeps what was typed and calculated, the Tab order and
// the tab bar, and gives a page built later the zoom in force.

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "tests/support/wheel.h"
#include "tests/support/windowsteps.h"
#include "ui/chart/barchart.h"
#include "ui/curve/curveplot.h"
#include "ui/pages/curvepage.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/zoom/screenfit.h"
#include "ui/widgets/zoom/zoom.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QWindow>

namespace {

QString nameOf(const QWidget* widget)
{
    if (!widget)
        return QStringLiteral("(nothing)");
    if (qobject_cast<const QTabBar*>(widget))
        return QStringLiteral("tab bar");
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// The focusable controls a pupil can use on the current page.
QList<QWidget*> controlsOf(QWidget* page)
{
    QList<QWidget*> found;
    for (QWidget* widget : page->findChildren<QWidget*>())
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus) &&
            !widget->focusProxy())
            found << widget;
    return found;
}

// Everything a pupil typed or the program wrote: boxes, labels, the report, the chart's bars.
QStringList textsOf(T_PRINCIPALE& window)
{
    QStringList texts;
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        texts << box->objectName() + QLatin1Char('=') + box->text();
    for (QLabel* label : window.findChildren<QLabel*>())
        if (label->objectName() != QLatin1String("AvvisoZoom"))
            texts << label->objectName() + QLatin1Char('=') + label->text();
    for (QCheckBox* check : window.findChildren<QCheckBox*>())
        texts << check->objectName() + (check->isChecked() ? QStringLiteral(" ticked") : "");
    texts << window.Memo1->toPlainText();
    for (const auto& series : window.ChartTasse->model().series())
        for (const auto& point : series->points())
            texts << QString::number(point.value, 'f', 2);
    return texts;
}

// Where a place at 100 % lies at `percent`: its edges times the zoom.
QRect zoomed(const QRect& place, int percent)
{
    const auto at = [percent](int length) { return int(std::lround(length * percent / 100.0)); };
    const QPoint topLeft(at(place.left()), at(place.top()));
    return {topLeft,
            QPoint(at(place.left() + place.width()) - 1, at(place.top() + place.height()) - 1)};
}

} // namespace

class ScreenTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    QScrollArea* area() { return w().findChild<QScrollArea*>(QStringLiteral("ScrollContenuto")); }
    QWidget* content() { return area()->widget(); }
    ui::Zoom& zoom() { return *w().findChild<ui::Zoom*>(); }

    // On an X server with no window manager the window is active (keys, shortcuts, the focus
    // ring) only when asked.
    bool activate()
    {
        w().activateWindow();
        return QTest::qWaitForWindowActive(&w());
    }

    // One step of the zoom the way a row names it.
    void step(const QString& how, bool in)
    {
        QVERIFY(activate());
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &w();
        if (how == "keys")
            QTest::keyClick(focus, in ? Qt::Key_Plus : Qt::Key_Minus, Qt::ControlModifier);
        else if (how == "Ctrl+=")
            QTest::keyClick(focus, in ? Qt::Key_Equal : Qt::Key_Minus, Qt::ControlModifier);
        else if (how == "wheel over a label")
            QVERIFY(wheel(w().Label1, {5, 5}, in ? 120 : -120, Qt::ControlModifier));
        else if (how == "wheel over a text box")
            QVERIFY(wheel(w().RichEdit1->viewport(), {5, 5}, in ? 120 : -120, Qt::ControlModifier));
        QApplication::processEvents();
    }

    // The Tab cycle of the current page, by name.
    QStringList tabCycle(int page)
    {
        QStringList reached;
        tabFaults(page, &reached);
        return reached;
    }

    // What is wrong with the view now: a window past the available area, content past the view
    // without a bar to reach it.
    QStringList viewFaults()
    {
        QStringList found;
        const QRect available = w().screen()->availableGeometry();
        const QMargins frame = w().windowHandle()->frameMargins();
        if (w().width() + frame.left() + frame.right() > available.width() ||
            w().height() + frame.top() + frame.bottom() > available.height())
            found << QStringLiteral("window %1x%2 on an available area of %3x%4")
                         .arg(w().width())
                         .arg(w().height())
                         .arg(available.width())
                         .arg(available.height());
        const QSize view = area()->viewport()->size();
        const QSize whole = content()->size();
        const QScrollBar* across = area()->horizontalScrollBar();
        const QScrollBar* down = area()->verticalScrollBar();
        if (whole.width() > view.width() &&
            (!across->isVisible() || across->maximum() < whole.width() - view.width()))
            found << QStringLiteral("%1 px across in a view of %2, no bar to reach them")
                         .arg(whole.width())
                         .arg(view.width());
        if (whole.height() > view.height() &&
            (!down->isVisible() || down->maximum() < whole.height() - view.height()))
            found << QStringLiteral("%1 px down in a view of %2, no bar to reach them")
                         .arg(whole.height())
                         .arg(view.height());
        // Nothing lies past the content's edges, where no bar reaches.
        for (QWidget* child : content()->findChildren<QWidget*>()) {
            if (!child->isVisible() || child->isWindow())
                continue;
            const QRect on(child->mapTo(content(), QPoint(0, 0)), child->size());
            const QRect parent(child->parentWidget()->mapTo(content(), QPoint(0, 0)),
                               child->parentWidget()->size());
            if (!QRect(QPoint(0, 0), whole).contains(on.intersected(parent)))
                found << nameOf(child) + QStringLiteral(" past the content's edge");
        }
        return found;
    }

    // Tab from the tab bar round the page: each control reached, and shown in the view (as much
    // of it as the view can hold).
    QStringList tabFaults(int pageIndex, QStringList* reached = nullptr)
    {
        QStringList found;
        QTabWidget* pages = w().PageControl1;
        pages->setCurrentIndex(pageIndex);
        QApplication::processEvents();
        QList<QWidget*> unreached = controlsOf(pages->currentWidget());
        if (!activate())
            return {QStringLiteral("the window never became active")};
        pages->tabBar()->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 80; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            QWidget* now = QApplication::focusWidget();
            if (!now || qobject_cast<QTabBar*>(now))
                break;
            if (reached)
                *reached << nameOf(now);
            unreached.removeAll(now);
            const QRect view = area()->viewport()->rect();
            const QRect on(now->mapTo(area()->viewport(), QPoint(0, 0)), now->size());
            const QRect shown = on.intersected(view);
            // Larger than the view, it shows from its start, a margin in.
            constexpr int kMargin = 8;
            if (shown.width() < std::min(on.width(), view.width() - kMargin) ||
                shown.height() < std::min(on.height(), view.height() - kMargin))
                found << QStringLiteral("%1 at %2,%3 %4x%5 outside the view %6x%7")
                             .arg(nameOf(now))
                             .arg(on.x())
                             .arg(on.y())
                             .arg(on.width())
                             .arg(on.height())
                             .arg(view.width())
                             .arg(view.height());
        }
        for (QWidget* control : unreached)
            found << nameOf(control) + QStringLiteral(" never reached by Tab");
        return found;
    }

    void everyControlOfEveryPageReached()
    {
        QStringList found;
        for (int i = 0; i < w().PageControl1->count(); ++i)
            for (const QString& fault : tabFaults(i))
                found << w().PageControl1->tabText(i) + QStringLiteral(": ") + fault;
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
        QVERIFY2(viewFaults().isEmpty(), qPrintable(viewFaults().join("; ")));
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    // At most the available area; the content whole behind the bars; the bars only when needed.
    void windowTakesAtMostTheScreen()
    {
        QVERIFY2(viewFaults().isEmpty(), qPrintable(viewFaults().join("; ")));
        const QSize design(884, 666);
        const QSize room = w().screen()->availableGeometry().size();
        QCOMPARE(area()->horizontalScrollBar()->isVisible(), design.width() > room.width());
        QCOMPARE(area()->verticalScrollBar()->isVisible(), design.height() > room.height());
        if (design.width() <= room.width() && design.height() <= room.height())
            QCOMPARE(w().size(), design);
        // Places and sizes inside stay as they are.
        QCOMPARE(content()->size(), design.expandedTo(area()->viewport()->size()));
        QCOMPARE(w().ButtonCalcolaTasse->geometry(), QRect(87, 447, 290, 71));
    }

    // Every control of every page is reached by Tab and scrolled into view.
    void everyControlReachedAndShown() { everyControlOfEveryPageReached(); }

    // The wheel over what does not use it scrolls the page; over a list it scrolls the list.
    void wheelScrollsThePage()
    {
        QScrollBar* down = area()->verticalScrollBar();
        if (!down->isVisible())
            QSKIP("the window fits this screen");
        down->setValue(0);
        QWidget* label = w().Label2;
        QCOMPARE(wheel(label, label->rect().center(), -120), area()->viewport());
        QVERIFY(down->value() > 0);
        // A list that can scroll takes the wheel itself.
        w().PageControl1->setCurrentWidget(w().HELP);
        for (int i = 0; i < 60; ++i)
            w().ListBox1->addItem(QStringLiteral("nota %1.txt").arg(i));
        QApplication::processEvents();
        down->setValue(0);
        QCOMPARE(wheel(w().ListBox1->viewport(), {20, 20}, -120), w().ListBox1->viewport());
        QCOMPARE(down->value(), 0);
    }

    // Another screen, or the same one made smaller: the rule applies again.
    void screenChangeAppliesTheRuleAgain()
    {
        w().windowHandle()->setScreen(nullptr);
        w().windowHandle()->setScreen(QGuiApplication::primaryScreen());
        QVERIFY2(viewFaults().isEmpty(), qPrintable(viewFaults().join("; ")));
        auto* fit = w().findChild<ui::ScreenFit*>();
        QVERIFY(fit);
        // Far more content than any screen: the window stops at the available area.
        fit->setContentSize({5000, 5000});
        QVERIFY2(viewFaults().isEmpty(), qPrintable(viewFaults().join("; ")));
        QVERIFY(area()->horizontalScrollBar()->isVisible());
        QVERIFY(area()->verticalScrollBar()->isVisible());
        fit->setContentSize({884, 666});
    }

    // In and out by keys and by the wheel: 25 % a step, 100 % to 300 %; every place and font
    // times the zoom, the window growing up to the screen and then scrolling; back at 100 %
    // every place and font as designed.
    void zoomSteps_data()
    {
        QTest::addColumn<QString>("how");
        for (const char* how : {"keys", "Ctrl+=", "wheel over a label", "wheel over a text box"})
            QTest::newRow(how) << QString::fromLatin1(how);
    }
    void zoomSteps()
    {
        QFETCH(QString, how);
        if (how == "wheel over a text box")
            w().PageControl1->setCurrentWidget(w().TabSheet1);
        const QRect button(87, 447, 290, 71), panel(474, 29, 391, 239), chart(497, 274, 357, 294);
        const QSize room = w().screen()->availableGeometry().size();
        for (int percent = 125; percent <= 325; percent += 25) {
            step(how, true);
            const int now = std::min(percent, 300);
            QCOMPARE(zoom().percent(), now);
            QCOMPARE(w().ButtonCalcolaTasse->geometry(), zoomed(button, now));
            QCOMPARE(w().Panel3->geometry(), zoomed(panel, now));
            QCOMPARE(w().ChartTasse->geometry(), zoomed(chart, now));
            QCOMPARE(w().Label1->font().pixelSize(), int(std::lround(21 * now / 100.0)));
            QCOMPARE(w().RichEdit1->font().pixelSize(), int(std::lround(12 * now / 100.0)));
            QCOMPARE(w().Panel1->height(), int(std::lround(50 * now / 100.0)));
            const QSize whole(int(std::lround(884 * now / 100.0)),
                              int(std::lround(666 * now / 100.0)));
            QCOMPARE(content()->minimumSize(), whole);
            QTRY_VERIFY2(viewFaults().isEmpty(), qPrintable(viewFaults().join("; ")));
            // The window grows with the zoom until the screen stops it.
            QVERIFY(w().width() >= std::min(whole.width(), room.width() - 1) - 20);
        }
        for (int percent = 275; percent >= 75; percent -= 25) {
            step(how, false);
            QCOMPARE(zoom().percent(), std::max(percent, 100));
        }
        QApplication::processEvents();
        QCOMPARE(w().ButtonCalcolaTasse->geometry(), button);
        QCOMPARE(w().Panel3->geometry(), panel);
        QCOMPARE(w().ChartTasse->geometry(), chart);
        QCOMPARE(w().Label1->font().pixelSize(), 21);
        QCOMPARE(w().Panel1->height(), 50);
        QCOMPARE(content()->minimumSize(), QSize(884, 666));
        QTRY_VERIFY2(viewFaults().isEmpty(), qPrintable(viewFaults().join("; ")));
        // Ctrl+0 from anywhere is 100 %.
        zoom().setPercent(250);
        QTest::keyClick(&w(), Qt::Key_0, Qt::ControlModifier);
        QCOMPARE(zoom().percent(), 100);
        QCOMPARE(w().ButtonCalcolaTasse->geometry(), button);
    }

    // What was typed, ticked and calculated, the report and the chart stay through the zoom;
    // the Tab order of every page and the tab bar too.
    void zoomKeepsWorkAndOrder()
    {
        for (QCheckBox* check : {w().ChecklavoroDipendente, w().CheckSpeseMediche})
            QTest::mouseClick(check, Qt::LeftButton);
        QTest::mouseClick(w().Button1, Qt::LeftButton);
        QTest::keyClicks(w().EditAmount, QStringLiteral("250"));
        calculate(*started_, QStringLiteral("30000"));
        w().PageControl1->setCurrentWidget(w().TabSheet2);
        QVERIFY(started_->boxes.boxes().empty());
        QVERIFY(!w().Memo1->toPlainText().isEmpty());
        QStringList cycles, tabs;
        for (int i = 0; i < w().PageControl1->count(); ++i) {
            cycles << tabCycle(i).join(',');
            tabs << w().PageControl1->tabText(i);
        }
        const QStringList texts = textsOf(w()); // the curve page's too, built by its visit
        for (int percent : {300, 175, 100}) {
            zoom().setPercent(percent);
            QApplication::processEvents();
            QCOMPARE(textsOf(w()), texts);
            for (int i = 0; i < w().PageControl1->count(); ++i) {
                QCOMPARE(w().PageControl1->tabText(i), tabs[i]);
                QCOMPARE(tabCycle(i).join(','), cycles[i]);
            }
        }
    }

    // Zoomed, every control of every page is still reached by Tab and brought into view.
    void everyControlReachedZoomed_data()
    {
        QTest::addColumn<int>("percent");
        QTest::newRow("200 %") << 200;
        QTest::newRow("300 %") << 300;
    }
    void everyControlReachedZoomed()
    {
        QFETCH(int, percent);
        zoom().setPercent(percent);
        everyControlOfEveryPageReached();
    }

    // The zoom shows for a second, readable by screen readers; at an end it shows again.
    void noticeShowsTheZoom()
    {
        QVERIFY(activate());
        QTest::keyClick(&w(), Qt::Key_Plus, Qt::ControlModifier);
        QLabel* notice = zoom().notice();
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Zoom 125 %"));
        QVERIFY(notice->geometry().intersects(area()->geometry()));
        // A screen reader finds it in the window's tree, by its text.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(notice);
        QVERIFY(read);
        QCOMPARE(read->text(QAccessible::Name), QStringLiteral("Zoom 125 %"));
        QVERIFY(!read->state().invisible);
        QCOMPARE(read->parent()->object(), &w());
        QCOMPARE(notice->focusPolicy(), Qt::NoFocus);
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 3000);
        QTest::keyClick(&w(), Qt::Key_Minus, Qt::ControlModifier);
        QTest::keyClick(&w(), Qt::Key_Minus, Qt::ControlModifier);
        QCOMPARE(notice->text(), QStringLiteral("Zoom 100 %"));
        QVERIFY(notice->isVisible());
    }

    // A label's size at a zoom shown before follows the text and font it has now, not those it
    // had then: a result written at 100 % between two visits to 150 %, longer or shorter than
    // the one shown at the first visit, or a font the program gave it meanwhile.
    void revisitedZoomSizesLabelsAnew_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("fontSize"); // pixels at 100 %; 0 keeps the label's own
        QTest::newRow("shorter result") << "10000000"
                                        << "1000" << 0;
        QTest::newRow("longer result") << "1000"
                                       << "10000000" << 0;
        QTest::newRow("same result, larger font") << "30000"
                                                  << "30000" << 32;
    }
    void revisitedZoomSizesLabelsAnew()
    {
        QFETCH(QString, first);
        QFETCH(QString, then);
        QFETCH(int, fontSize);
        QLabel* result = w().LabelRisultatoTasse;
        QLineEdit* income = w().ComboBoxReddito->lineEdit();
        const auto type = [income](const QString& text) {
            income->selectAll();
            QTest::keyClicks(income, text);
            QApplication::processEvents();
        };
        type(first);
        zoom().setPercent(150);
        QApplication::processEvents();
        zoom().setPercent(100);
        type(then);
        if (fontSize > 0) {
            QFont larger = result->font();
            larger.setPixelSize(fontSize);
            result->setFont(larger);
            result->adjustSize();
        }
        QApplication::processEvents();
        const QRect at100 = result->geometry();
        zoom().setPercent(150);
        QApplication::processEvents();
        QVERIFY(started_->boxes.boxes().empty());
        if (fontSize > 0)
            QCOMPARE(result->font().pixelSize(), int(std::lround(fontSize * 1.5)));
        QCOMPARE(result->size(), zoomed(at100, 150).size().expandedTo(result->sizeHint()));
    }

    // The curve page, built at its first show, gets the zoom in force, and follows it after.
    void pageBuiltLaterTakesTheZoom()
    {
        zoom().setPercent(200);
        w().PageControl1->setCurrentWidget(w().TabSheetCurva);
        QApplication::processEvents();
        ui::CurvePage& page = *w().CurvaImposte;
        QCOMPARE(page.ButtonDisegna->geometry(), zoomed({242, 7, 75, 25}, 200));
        QCOMPARE(page.EditRedditoMassimo->font().pixelSize(), 24);
        QCOMPARE(page.ChartCurva->zoom(), 2.0);
        QCOMPARE(page.ChartCurva->y(), 80);
        QVERIFY(page.TabellaCurva->geometry().right() < page.width());
        zoom().setPercent(100);
        QApplication::processEvents();
        QCOMPARE(page.ButtonDisegna->geometry(), QRect(242, 7, 75, 25));
        QCOMPARE(page.ChartCurva->zoom(), 1.0);
        QCOMPARE(page.ChartCurva->y(), 40);
        QCOMPARE(page.TabellaCurva->height(), 470);
    }

    // The focus ring is as wide as the zoom makes it: 2 px at 100 %, 4 at 200 %.
    void focusRingScales()
    {
        QVERIFY(activate());
        const auto ringRows = [this] {
            QLineEdit* box = w().EditAmount;
            box->setFocus(Qt::TabFocusReason);
            w().setAttribute(Qt::WA_KeyboardFocusChange);
            box->update();
            QApplication::processEvents();
            const QImage look = box->grab().toImage();
            const qreal ratio = look.devicePixelRatio();
            const int x = look.width() - int(6 * ratio);
            int rows = 0;
            for (int y = int(ratio); y < look.height() && qGray(look.pixel(x, y)) < 100; ++y)
                ++rows;
            return rows / ratio;
        };
        const double at100 = ringRows();
        zoom().setPercent(200);
        const double at200 = ringRows();
        // The box's own border may add a device pixel to both.
        QVERIFY2(at100 >= 1.5 && at100 <= 3.0, qPrintable(QString::number(at100)));
        QVERIFY2(at200 - at100 >= 1.5 && at200 - at100 <= 2.5,
                 qPrintable(QStringLiteral("%1 then %2").arg(at100).arg(at200)));
    }
};

SUITE_MAIN(ScreenTests)

#include "test_screens.moc"
