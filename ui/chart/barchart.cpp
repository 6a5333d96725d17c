#include "ui/chart/barchart.h"

#include "ui/chart/chartpainter.h"

#include <QEvent>
#include <QPainter>

namespace chart {

BarChart::BarChart(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the chart covers every pixel itself
}

QSize BarChart::sizeHint() const
{
    return {357, 294};
}

void BarChart::setTitle(const QString& title)
{
    model_.setTitle(title);
    update();
}

void BarChart::clearSeries()
{
    model_.clearSeries();
    update();
}

BarSeries& BarChart::addBarSeries()
{
    update(); // repaints when control returns to the loop, after the caller has added points
    return model_.addBarSeries();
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
