// The window on a class's real screens: ctest runs this suite on offscreen screens of 1366 x 768
// at scale 1.5, 1920 x 1080 at scale 2 and 1024 x 768 at scale 1 (tests/ui/screens), and once
// under a private X server. Wherever the window does not fit, it takes at most the screen's
// available area and its content scrolls; every control of every page is reached by Tab and
// scrolled into view.

#include "tests/support/startedwindow.h"
#include "ui/widgets/screenfit.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QWheelEvent>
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

// A turn of the wheel as the system delivers it: up from the control under the pointer to the
// first one that takes it (Qt passes on only the system's own events, so the walk is done here).
// Returns the one that took it.
QWidget* wheel(QWidget* over, QPoint at, int angle, Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    for (QWidget* widget = over; widget; widget = widget->parentWidget()) {
        const QPoint local = over->mapTo(widget, at);
        QWheelEvent turn(local, widget->mapToGlobal(local), QPoint(), QPoint(0, angle),
                         Qt::NoButton, keys, Qt::NoScrollPhase, false);
        turn.setAccepted(true);
        if (QApplication::sendEvent(widget, &turn) && turn.isAccepted())
            return widget;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}

} // namespace

class ScreenTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    QScrollArea* area() { return w().findChild<QScrollArea*>(QStringLiteral("ScrollContenuto")); }
    QWidget* content() { return area()->widget(); }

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
            if (shown.width() < std::min(on.width(), view.width()) ||
                shown.height() < std::min(on.height(), view.height()))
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
    void everyControlReachedAndShown()
    {
        QStringList found;
        for (int i = 0; i < w().PageControl1->count(); ++i)
            for (const QString& fault : tabFaults(i))
                found << w().PageControl1->tabText(i) + QStringLiteral(": ") + fault;
        QVERIFY2(found.isEmpty(), qPrintable(found.join("; ")));
        QVERIFY2(viewFaults().isEmpty(), qPrintable(viewFaults().join("; ")));
    }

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
};

QTEST_MAIN(ScreenTests)

#include "test_screens.moc"
