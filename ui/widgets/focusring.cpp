#include "ui/widgets/focusring.h"

#include "ui/widgets/zoom/zoom.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTabBar>
#include <cmath>

namespace ui {
namespace {

struct Ring
{
    QRect rect;
    QColor colour;
    QColor inside = {}; // a second band inside the first, where one colour cannot stand out
};

// Inside the control's edge, clear of its text, in the colour its text has on its background.
Ring ringOf(const QWidget* focused, const QWidget* target)
{
    const QPalette& colours = focused->palette();
    if (const auto* bar = qobject_cast<const QTabBar*>(focused))
        return {bar->tabRect(bar->currentIndex()).adjusted(2, 2, -2, -1),
                colours.color(QPalette::ButtonText)};
    // A picture has every colour at its edge: a black band and a white one, one of which stands
    // out from any colour at 3:1.
    if (const auto* label = qobject_cast<const QLabel*>(focused);
        label && !label->pixmap().isNull())
        return {focused->rect(), Qt::black, Qt::white};
    if (qobject_cast<const QAbstractScrollArea*>(focused))
        return {target->rect(), colours.color(QPalette::Text)};
    if (qobject_cast<const QLineEdit*>(focused) || qobject_cast<const QComboBox*>(focused))
        return {focused->rect().adjusted(1, 1, -1, -1), colours.color(QPalette::Text)};
    // A button's ring is its border: "CALCOLA" fills its 18-pixel button.
    if (qobject_cast<const QAbstractButton*>(focused) && !qobject_cast<const QCheckBox*>(focused))
        return {focused->rect(), colours.color(QPalette::ButtonText)};
    // A check box's ring goes round its box and caption, not the empty rest of its place.
    if (const auto* check = qobject_cast<const QCheckBox*>(focused)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        const QRect around =
            check->style()->subElementRect(QStyle::SE_CheckBoxClickRect, &option, check);
        return {around.adjusted(-1, -1, 1, 1) & check->rect(), colours.color(QPalette::WindowText)};
    }
    return {focused->rect(), colours.color(QPalette::WindowText)};
}

} // namespace

FocusRing::FocusRing(QWidget* window) : QObject(window), window_(window)
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget* /*old*/, QWidget* now) { follow(now); });
}

void FocusRing::follow(QWidget* now)
{
    if (focused_)
        focused_->removeEventFilter(this);
    if (target_) {
        target_->removeEventFilter(this);
        target_->update();
    }
    focused_ = nullptr;
    target_ = nullptr;
    if (!now || now->window() != window_)
        return;
    focused_ = now;
    const auto* area = qobject_cast<QAbstractScrollArea*>(now);
    target_ = area ? area->viewport() : now;
    focused_->installEventFilter(this);
    if (target_ != focused_)
        target_->installEventFilter(this);
    target_->update();
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == focused_ && event->type() == QEvent::KeyPress &&
        !window_->testAttribute(Qt::WA_KeyboardFocusChange)) {
        window_->setAttribute(Qt::WA_KeyboardFocusChange);
        target_->update();
    }
    if (watched == target_ && event->type() == QEvent::Paint && !painting_ &&
        window_->testAttribute(Qt::WA_KeyboardFocusChange)) {
        // The control paints itself first, through the other filters too (a scroll area paints
        // its viewport from one); the ring goes on top.
        painting_ = true;
        QCoreApplication::sendEvent(target_, event);
        painting_ = false;
        paintRing(target_);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void FocusRing::paintRing(QWidget* target) const
{
    const Ring ring = ringOf(focused_, target);
    // As wide as the window's zoom makes it.
    const int width = std::max(1, int(std::lround(kWidth * zoomOf(window_))));
    QPainter painter(target);
    const QRect within = ring.rect.adjusted(width, width, -width, -width);
    painter.setClipRegion(QRegion(ring.rect) - QRegion(within));
    painter.fillRect(ring.rect, ring.colour);
    if (ring.inside.isValid()) {
        painter.setClipRegion(QRegion(within) -
                              QRegion(within.adjusted(width, width, -width, -width)));
        painter.fillRect(within, ring.inside);
    }
}

} // namespace ui
