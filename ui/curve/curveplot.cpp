#include "ui/curve/curveplot.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace curve {

CurvePlot::CurvePlot(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the panel covers every pixel
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
}

QSize CurvePlot::sizeHint() const
{
    return {560, 470};
}

void CurvePlot::modelChanged()
{
    if (readout_ && *readout_ > model_.upper())
        setReadout(model_.upper());
    update();
    Q_EMIT readoutChanged(); // the values at the readout may have changed with the tables
}

void CurvePlot::setReadout(std::optional<double> income)
{
    if (income)
        income = std::clamp(*income, 0.0, model_.upper());
    if (income == readout_)
        return;
    readout_ = income;
    update();
    Q_EMIT readoutChanged();
}

void CurvePlot::paintEvent(QPaintEvent* /*event*/)
{
    // One step per device pixel of the whole width: the plot is narrower.
    model_.sample(static_cast<int>(std::ceil(width() * devicePixelRatioF())));
    QPainter painter(this);
    // Drawn at 100 % on a painter that scales: vectors and glyphs at the device's resolution.
    painter.scale(zoom_, zoom_);
    const QRectF area(QPointF(0, 0), QSizeF(size()) / zoom_);
    frame_ = paintCurve(painter, model_, readout_, area, font(), locale());
    frame_.plot = QRectF(frame_.plot.topLeft() * zoom_, frame_.plot.size() * zoom_);
}

void CurvePlot::setZoom(double zoom)
{
    if (zoom == zoom_)
        return;
    zoom_ = zoom;
    update();
}

void CurvePlot::follow(double x)
{
    setReadout(std::min(std::round(frame_.incomeAt(x)), model_.upper()));
}

void CurvePlot::mouseMoveEvent(QMouseEvent* event)
{
    if (frame_.plot.contains(event->position()))
        follow(event->position().x());
    QWidget::mouseMoveEvent(event);
}

void CurvePlot::mousePressEvent(QMouseEvent* event)
{
    if (frame_.plot.contains(event->position()))
        follow(event->position().x());
    QWidget::mousePressEvent(event);
}

void CurvePlot::keyPressEvent(QKeyEvent* event)
{
    const double at = readout_.value_or(0.0);
    switch (event->key()) {
    case Qt::Key_Left:
        setReadout(at - kKeyStep);
        break;
    case Qt::Key_Right:
        setReadout(at + kKeyStep);
        break;
    case Qt::Key_Home:
        setReadout(0.0);
        break;
    case Qt::Key_End:
        setReadout(model_.upper());
        break;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
}

void CurvePlot::focusInEvent(QFocusEvent* event)
{
    // The keyboard starts from the calculator's income, or from 0.
    if (!readout_) {
        const std::optional<double> marked = model_.marked();
        setReadout(marked && *marked >= 0.0 && *marked <= model_.upper() ? *marked : 0.0);
    }
    QWidget::focusInEvent(event);
}

void CurvePlot::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange || event->type() == QEvent::FontChange)
        update();
    QWidget::changeEvent(event);
}

} // namespace curve
