// The zoom reaches everything, on every screen of tests/ui/screens/ (ctest runs this suite once
// per screen): the parts the style draws grow with the zoom as the text does (check boxes'
// squares, drop-downs' and number boxes' arrows, scroll bars), a page built while zoomed is
// zoomed whole, every tab is reached by the mouse and by the keys at every zoom, and the current
// tab is in view whatever changes it.

#include "tests/support/startedwindow.h"
#include "tests/support/suitemain.h"
#include "ui/pages/curvepage.h"
#include "ui/pages/esercizipage.h"
#include "ui/pages/passopassopage.h"
#include "ui/widgets/zoom/zoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>
#include <QTabBar>
#include <QTextEdit>
#include <QToolButton>
#include <cmath>
#include <map>

namespace {

// `widget` as it paints, in device pixels, the region of it given in logical pixels, and the
// grey of that region's lightest and darkest pixels.
struct Painted
{
    QImage look;
    QRect device;
    int lightest = 0;
    int darkest = 255;
};

Painted painted(QWidget* widget, const QRect& region)
{
    Painted shown{widget->grab().toImage(), {}};
    const qreal ratio = shown.look.devicePixelRatio();
    shown.device =
        QRect(QPoint(int(region.left() * ratio), int(region.top() * ratio)),
              QPoint(int((region.right() + 1) * ratio) - 1, int((region.bottom() + 1) * ratio) - 1))
            .intersected(shown.look.rect());
    for (int y = shown.device.top(); y <= shown.device.bottom(); ++y)
        for (int x = shown.device.left(); x <= shown.device.right(); ++x) {
            shown.lightest = std::max(shown.lightest, qGray(shown.look.pixel(x, y)));
            shown.darkest = std::min(shown.darkest, qGray(shown.look.pixel(x, y)));
        }
    return shown;
}

// The width, in logical pixels, of a frame drawn inside `region` of `widget`: its pixels at
// least halfway from the region's lightest to its darkest (a check box's square on its white).
qreal frameWidth(QWidget* widget, const QRect& region)
{
    const auto [look, device, lightest, darkest] = painted(widget, region);
    QRect found;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            if (qGray(look.pixel(x, y)) * 2 <= lightest + darkest)
                found |= QRect(x, y, 1, 1);
    return found.width() / look.devicePixelRatio();
}

// The side of a square as large as the glyph drawn inside `region` of `widget` (an arrow on
// its button), in logical pixels: each pixel counts as much as it is covered, from the region's
// lightest (the button, its gradient's faint shades left out) to its darkest (the glyph). A
// glyph twice as large covers four times the pixels.
qreal glyphSide(QWidget* widget, const QRect& region)
{
    const auto [look, device, lightest, darkest] = painted(widget, region);
    qreal covered = 0;
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x) {
            const qreal share =
                (lightest - qGray(look.pixel(x, y))) / qreal(std::max(1, lightest - darkest));
            covered += share > 0.15 ? share : 0.0;
        }
    return std::sqrt(covered) / look.devicePixelRatio();
}

// A drop-down's arrow part less the box's frame, which the part takes in.
QRect insideFrame(const QWidget* control, const QRect& part)
{
    const int frame = int(std::lround(3 * ui::zoomOf(control)));
    return part.adjusted(frame, frame, -frame, -frame);
}

// How large a part of `control` is drawn, in logical pixels.
qreal checkSquare(QWidget* control)
{
    auto* check = static_cast<QCheckBox*>(control);
    QStyleOptionButton option;
    option.initFrom(check);
    option.text = check->text();
    return frameWidth(check,
                      check->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, check));
}
qreal dropDownArrow(QWidget* control)
{
    auto* box = static_cast<QComboBox*>(control);
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    option.subControls = QStyle::SC_All;
    return glyphSide(box,
                     insideFrame(box, box->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                                   QStyle::SC_ComboBoxArrow, box)));
}
qreal numberBoxArrow(QWidget* control)
{
    auto* box = static_cast<QAbstractSpinBox*>(control);
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.subControls = QStyle::SC_All;
    option.buttonSymbols = box->buttonSymbols();
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return glyphSide(
        box, box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box));
}
qreal scrollBar(QWidget* control)
{
    return static_cast<QTextEdit*>(control)->verticalScrollBar()->width();
}

using Measure = qreal (*)(QWidget*);

} // namespace

Q_DECLARE_METATYPE(Measure)

class ZoomReachTests : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartedWindow> started_;

    T_PRINCIPALE& w() { return *started_->window; }
    QScrollArea* area() { return w().findChild<QScrollArea*>(QStringLiteral("ScrollContenuto")); }
    ui::Zoom& zoom() { return *w().findChild<ui::Zoom*>(); }
    QTabBar* bar() { return w().PageControl1->tabBar(); }

    void setZoom(int percent)
    {
        zoom().setPercent(percent);
        QApplication::processEvents(); // the queued scrolling after the zoom
    }

    QToolButton* arrow(Qt::ArrowType type)
    {
        for (QToolButton* button : bar()->findChildren<QToolButton*>())
            if (button->arrowType() == type)
                return button;
        return nullptr;
    }

    // Where the bar shows its tabs, in its own coordinates: the bar less its arrows.
    QRect tabsShown()
    {
        QRect shown = bar()->rect();
        for (QToolButton* button : bar()->findChildren<QToolButton*>()) {
            if (!button->isVisible())
                continue;
            if (button->geometry().center().x() > shown.center().x())
                shown.setRight(std::min(shown.right(), button->x() - 1));
            else
                shown.setLeft(std::max(shown.left(), button->geometry().right() + 1));
        }
        return shown;
    }

    // The span across of `place` (in `widget`) that the window's view shows.
    QRect inView(QWidget* widget, const QRect& place)
    {
        QWidget* view = area()->viewport();
        const QRect on(widget->mapTo(view, place.topLeft()), place.size());
        return on.intersected(QRect(0, on.top(), view->width(), on.height()));
    }

    // What keeps tab `index` from being seen across: out of the bar's shown part or of the view.
    // A tab wider than both shows from its start.
    QString tabHidden(int index)
    {
        const QRect tab = bar()->tabRect(index);
        const QRect shown = tabsShown();
        const QRect seen = inView(bar(), tab.intersected(shown));
        const int room = std::min(shown.width(), area()->viewport()->width());
        if (seen.width() >= std::min(tab.width(), room) - 1)
            return {};
        return QStringLiteral("tab \"%1\" at %2..%3 of the bar, shown %4..%5, %6 px of it in view")
            .arg(bar()->tabText(index))
            .arg(tab.left())
            .arg(tab.right())
            .arg(shown.left())
            .arg(shown.right())
            .arg(seen.width());
    }

    QString currentHidden(const QString& after)
    {
        const QString hidden = tabHidden(bar()->currentIndex());
        return hidden.isEmpty() ? hidden : after + QStringLiteral(": current ") + hidden;
    }

    // The tab reached with the mouse alone from where the bar and the view stand: the bar's
    // arrows clicked until it shows, then the tab clicked. The view scrolled to its top first, as
    // a user scrolls up to the tabs.
    QString reachByMouse(int index)
    {
        area()->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
        for (int clicks = 0; !tabHidden(index).isEmpty(); ++clicks) {
            const bool left = bar()->tabRect(index).left() < tabsShown().left();
            QToolButton* button = arrow(left ? Qt::LeftArrow : Qt::RightArrow);
            if (!button || !button->isVisible() || !button->isEnabled() ||
                inView(button, button->rect()).width() < button->width() || clicks > 40)
                return QStringLiteral("no arrow at hand towards ") + tabHidden(index);
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
        }
        const QRect tab = bar()->tabRect(index);
        const QRect seen = inView(bar(), tab.intersected(tabsShown()));
        QTest::mouseClick(bar(), Qt::LeftButton, {},
                          bar()->mapFrom(area()->viewport(), seen.center()));
        QApplication::processEvents();
        if (bar()->currentIndex() != index)
            return QStringLiteral("a click on tab \"%1\" made \"%2\" current")
                .arg(bar()->tabText(index), bar()->tabText(bar()->currentIndex()));
        return currentHidden(QStringLiteral("clicked"));
    }

private Q_SLOTS:
    STARTED_WINDOW_FIXTURE

    // At 200 % what the style draws of a part is twice as large as at 100 %, as the text is.
    void partsGrowWithTheZoom_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("page");
        QTest::addColumn<Measure>("measure");
        QTest::newRow("check box's square")
            << "ChecklavoroDipendente" << 1 << Measure(&checkSquare);
        QTest::newRow("drop-down's arrow") << "ComboBoxEsempi" << 5 << Measure(&dropDownArrow);
        QTest::newRow("table drop-down's arrow")
            << "ComboBoxConfronto" << 4 << Measure(&dropDownArrow);
        QTest::newRow("number box's arrow") << "EditNumeroScheda" << 6 << Measure(&numberBoxArrow);
        QTest::newRow("text box's scroll bar") << "RichEdit1" << 0 << Measure(&scrollBar);
    }
    void partsGrowWithTheZoom()
    {
        QFETCH(QString, control);
        QFETCH(int, page);
        QFETCH(Measure, measure);
        w().PageControl1->setCurrentIndex(page);
        QApplication::processEvents();
        QWidget* part = w().findChild<QWidget*>(control);
        QVERIFY(part);
        const qreal at100 = measure(part);
        QVERIFY2(at100 > 0, qPrintable(control));
        setZoom(200);
        const qreal at200 = measure(part);
        QVERIFY2(at200 >= 1.75 * at100 && at200 <= 2.25 * at100,
                 qPrintable(QStringLiteral("%1: %2 px at 100 %, %3 px at 200 %")
                                .arg(control)
                                .arg(at100)
                                .arg(at200)));
        setZoom(100);
        QCOMPARE(measure(part), at100);
    }

    // The sizes of the style's parts are its own at 100 % times the zoom, for every control of
    // the window, the window's own scroll bars included; a dialog's stay as they are.
    void indicatorSizesFollowTheZoom_data()
    {
        QTest::addColumn<QStyle::PixelMetric>("metric");
        QTest::newRow("check box width") << QStyle::PM_IndicatorWidth;
        QTest::newRow("check box height") << QStyle::PM_IndicatorHeight;
        QTest::newRow("radio button width") << QStyle::PM_ExclusiveIndicatorWidth;
        QTest::newRow("radio button height") << QStyle::PM_ExclusiveIndicatorHeight;
        QTest::newRow("scroll bar") << QStyle::PM_ScrollBarExtent;
        QTest::newRow("menu button's arrow") << QStyle::PM_MenuButtonIndicator;
        QTest::newRow("tab bar's arrows") << QStyle::PM_TabBarScrollButtonWidth;
    }
    void indicatorSizesFollowTheZoom()
    {
        QFETCH(QStyle::PixelMetric, metric);
        QWidget dialog;
        const QList<QWidget*> asking{w().ChecklavoroDipendente, w().ComboBoxReddito,
                                     area()->verticalScrollBar(), area(), bar()};
        const auto* style = qobject_cast<const QProxyStyle*>(QApplication::style());
        QVERIFY(style);
        const int base = style->baseStyle()->pixelMetric(metric, nullptr, &dialog);
        QVERIFY(base > 0);
        for (QWidget* widget : asking)
            QCOMPARE(widget->style()->pixelMetric(metric, nullptr, widget), base);
        for (int percent : {150, 200, 300}) {
            setZoom(percent);
            const int zoomed = int(std::lround(base * percent / 100.0));
            for (QWidget* widget : asking) {
                QStyleOption option;
                option.initFrom(widget);
                QCOMPARE(widget->style()->pixelMetric(metric, nullptr, widget), zoomed);
                QCOMPARE(widget->style()->pixelMetric(metric, &option, widget), zoomed);
            }
            QCOMPARE(QApplication::style()->pixelMetric(metric, nullptr, &dialog), base);
        }
        // The window's own scroll bars are as wide as the zoom makes them.
        setZoom(300);
        QScrollBar* down = area()->verticalScrollBar();
        if (down->isVisible())
            QCOMPARE(down->width(), style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, down));
    }

    // An added page built while the window is zoomed (its first show) looks as one built at
    // 100 % and zoomed after: every control's font and place, those it shows later included
    // (PASSO PASSO's step lines).
    void pageBuiltZoomedIsZoomedWhole()
    {
        const auto looks = [this] {
            std::map<QString, std::pair<int, QRect>> found;
            for (QWidget* sheet : {w().TabSheetCurva, w().TabSheetPasso, w().TabSheetEsercizi,
                                   w().TabSheetBustaPaga}) {
                w().PageControl1->setCurrentWidget(sheet);
                QApplication::processEvents();
                for (QWidget* widget : sheet->findChildren<QWidget*>())
                    if (widget->isVisible() && !widget->objectName().isEmpty())
                        found[widget->objectName()] = {widget->font().pixelSize(),
                                                       widget->geometry()};
            }
            return found;
        };
        for (QWidget* sheet :
             {w().TabSheetCurva, w().TabSheetPasso, w().TabSheetEsercizi, w().TabSheetBustaPaga}) {
            w().PageControl1->setCurrentWidget(sheet);
            QApplication::processEvents();
        }
        setZoom(200);
        const auto builtFirst = looks();
        started_.reset();
        started_ = std::make_unique<StartedWindow>();
        QVERIFY(QTest::qWaitForWindowExposed(&w()));
        setZoom(200);
        const auto builtZoomed = looks();
        QStringList differ;
        for (const auto& [name, look] : builtFirst) {
            const auto other = builtZoomed.find(name);
            if (other == builtZoomed.end())
                differ << name + QStringLiteral(" not shown");
            else if (other->second != look)
                differ << QStringLiteral("%1: font %2 px at %3,%4 %5x%6, built zoomed %7 px at "
                                         "%8,%9 %10x%11")
                              .arg(name)
                              .arg(look.first)
                              .arg(look.second.x())
                              .arg(look.second.y())
                              .arg(look.second.width())
                              .arg(look.second.height())
                              .arg(other->second.first)
                              .arg(other->second.second.x())
                              .arg(other->second.second.y())
                              .arg(other->second.second.width())
                              .arg(other->second.second.height());
        }
        QVERIFY2(differ.isEmpty(), qPrintable(differ.join(QStringLiteral("; "))));
    }

    // At every zoom, whichever tab was current before, the current tab is in view; each tab is
    // then reached by the bar's keys, by Ctrl+Tab from a page, and by the mouse (the bar's arrows,
    // then the tab), the current one in view after every step.
    void everyTabReached_data()
    {
        QTest::addColumn<int>("percent");
        for (int percent = ui::Zoom::kLeast; percent <= ui::Zoom::kMost; percent += ui::Zoom::kStep)
            QTest::addRow("%d %%", percent) << percent;
    }
    void everyTabReached()
    {
        QFETCH(int, percent);
        const int count = w().PageControl1->count();
        QStringList found;
        const auto check = [&found](const QString& fault) {
            if (!fault.isEmpty())
                found << fault;
        };
        // Zoomed from 100 % with the last tab current, and back from 300 % with the first.
        w().PageControl1->setCurrentIndex(count - 1);
        setZoom(percent);
        check(currentHidden(QStringLiteral("zoomed in")));
        setZoom(ui::Zoom::kMost);
        w().PageControl1->setCurrentIndex(0);
        setZoom(percent);
        check(currentHidden(QStringLiteral("zoomed out")));

        QVERIFY(QTest::qWaitForWindowActive(&w()) || (w().activateWindow(), true));
        bar()->setFocus(Qt::TabFocusReason);
        for (int i = 1; i < count; ++i) {
            QTest::keyClick(bar(), Qt::Key_Right);
            QCOMPARE(bar()->currentIndex(), i);
            check(currentHidden(QStringLiteral("Right")));
        }
        for (int i = count - 2; i >= 0; --i) {
            QTest::keyClick(bar(), Qt::Key_Left);
            QCOMPARE(bar()->currentIndex(), i);
            check(currentHidden(QStringLiteral("Left")));
        }
        for (int i = 1; i <= count; ++i) {
            // From a control of the page, where the focus is while a pupil works.
            QWidget* page = w().PageControl1->currentWidget();
            for (QWidget* control : page->findChildren<QWidget*>())
                if (control->isVisible() && (control->focusPolicy() & Qt::TabFocus)) {
                    control->setFocus(Qt::TabFocusReason);
                    break;
                }
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
            QApplication::processEvents();
            QCOMPARE(bar()->currentIndex(), i % count);
            check(currentHidden(QStringLiteral("Ctrl+Tab")));
        }
        for (int i : {count - 1, 0, count / 2, count - 2, 1})
            check(reachByMouse(i));
        QVERIFY(started_->boxes.boxes().empty());
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("at %1 %: ").arg(percent) +
                                             found.join(QStringLiteral("; "))));
    }
};

SUITE_MAIN(ZoomReachTests)

#include "test_zoomreach.moc"
