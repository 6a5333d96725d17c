#include "ui/widgets/zoom/tabbarinview.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <algorithm>

namespace ui {

// A corner widget as wide as it is told, of no height; the tab widget measures it hidden too.
class TabBarInView::Room : public QWidget
{
public:
    explicit Room(QWidget* parent) : QWidget(parent)
    {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    // True when it changed.
    bool setWidth(int width)
    {
        if (width == width_)
            return false;
        width_ = width;
        return true;
    }
    QSize sizeHint() const override { return {width_, 0}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

private:
    int width_ = 0;
};

TabBarInView::TabBarInView(QTabWidget* tabs, QScrollArea* area)
    : QObject(tabs), tabs_(tabs), area_(area), before_(new Room(tabs)), after_(new Room(tabs))
{
    // The bar's scroll arrows are the mouse's: the keys move from tab to tab on the bar itself.
    for (QToolButton* arrow : tabs->tabBar()->findChildren<QToolButton*>())
        arrow->setFocusPolicy(Qt::NoFocus);
    tabs->setCornerWidget(before_, Qt::TopLeftCorner);
    tabs->setCornerWidget(after_, Qt::TopRightCorner);
    QScrollBar* across = area->horizontalScrollBar();
    connect(across, &QScrollBar::valueChanged, this, &TabBarInView::follow);
    connect(across, &QScrollBar::rangeChanged, this, &TabBarInView::follow);
    tabs->installEventFilter(this);
    area->viewport()->installEventFilter(this);
}

void TabBarInView::follow()
{
    // In the scrolled widget's pixels: the part of the tab widget the view shows across.
    const int left = tabs_->mapTo(area_->widget(), QPoint(0, 0)).x();
    const int shownFrom = area_->horizontalScrollBar()->value() - left;
    const int shownTo = shownFrom + area_->viewport()->width();
    const int width = tabs_->width();
    const int from = std::clamp(shownFrom, 0, width);
    const int to = std::clamp(shownTo, from, width);
    const bool moved = before_->setWidth(from);
    if (after_->setWidth(width - to) || moved) {
        // The rooms are hidden, so the tab widget hears of their new size from here.
        QEvent relayout(QEvent::LayoutRequest);
        QCoreApplication::sendEvent(tabs_, &relayout);
    }
}

bool TabBarInView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Resize || (watched == tabs_ && event->type() == QEvent::Move))
        follow();
    return QObject::eventFilter(watched, event);
}

} // namespace ui
