#include "ui/chart/barchart.h"

#include "ui/chart/chartaccessible.h"
#include "ui/chart/chartpainter.h"

#include <QEvent>
#include <QPainter>

namespace chart {

BarChart::BarChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the chart covers every pixel itself
    installAccessibility();
}

QSize BarChart::sizeHint() const
{
    return {357, 294};
}

void BarChart::setTitle(const QString& title)
{
    model_.setTitle(title);
    update();
    notify(QAccessible::NameChanged);
}

void BarChart::clearSeries()
{
    model_.clearSeries();
    update();
    notify(QAccessible::DescriptionChanged);
}

BarSeries& BarChart::addBarSeries()
{
    update(); // repaints when control returns to the loop, after the caller has added points
    // A screen reader reads the description when it gets to it, points included by then.
    notify(QAccessible::DescriptionChanged);
    return model_.addBarSeries();
}

void BarChart::notify(QAccessible::Event change)
{
    QAccessibleEvent event(this, change);
    QAccessible::updateAccessibility(&event);
}

void BarChart::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange) {
        update();
    }
    QWidget::changeEvent(event);
}

void BarChart::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    paintChart(painter, model_, rect(), font(), locale());
}

} // namespace chart
