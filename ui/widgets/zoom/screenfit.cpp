#include "ui/widgets/zoom/screenfit.h"

#include "ui/widgets/zoom/tabbarinview.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace ui {

ScreenFit::ScreenFit(QWidget* window, QWidget* content, QSize size)
    : QObject(window), window_(window), content_(content), size_(size)
{
    area_ = new QScrollArea(window);
    area_->setObjectName(QStringLiteral("ScrollContenuto"));
    area_->setFrameShape(QFrame::NoFrame);
    // Not a stop of the Tab chain: the keys go to the controls, and the focus scrolls itself.
    area_->setFocusPolicy(Qt::NoFocus);
    // Bigger than its least size (a maximised window), the content stretches as it always has.
    area_->setWidgetResizable(true);
    content_->setMinimumSize(size_);
    area_->setWidget(content_);
    auto* fill = new QVBoxLayout(window);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(area_);
    // Wider than the view, a tab widget's bar spans the view wherever it is scrolled across.
    for (QTabWidget* tabs : content_->findChildren<QTabWidget*>())
        new TabBarInView(tabs, area_);
    window->installEventFilter(this);
    // Any move of the focus, by Tab, a shortcut or a label's mnemonic, brings the control into
    // view.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* /*old*/, QWidget* now) {
        if (now && content_->isAncestorOf(now))
            show(now);
    });
}

void ScreenFit::show(const QWidget* control)
{
    // The whole control where the view holds it, else its start; Qt's own scrolling shows only
    // a text box's cursor.
    constexpr int kMargin = 8;
    QRect place(control->mapTo(content_, QPoint(0, 0)), control->size());
    // A tab bar's focus is on its current tab (the bar keeps that tab in its own view).
    if (const auto* tabs = qobject_cast<const QTabBar*>(control); tabs && tabs->currentIndex() >= 0)
        place = tabs->tabRect(tabs->currentIndex()).translated(place.topLeft());
    const auto along = [](QScrollBar* bar, int start, int length, int view) {
        const int shown = bar->value();
        if (length + 2 * kMargin > view || start - kMargin < shown)
            bar->setValue(start - kMargin);
        else if (start + length + kMargin > shown + view)
            bar->setValue(start + length + kMargin - view);
    };
    const QSize view = area_->viewport()->size();
    along(area_->horizontalScrollBar(), place.left(), place.width(), view.width());
    along(area_->verticalScrollBar(), place.top(), place.height(), view.height());
}

void ScreenFit::setContentSize(QSize size)
{
    size_ = size;
    content_->setMinimumSize(size_);
    fit();
}

void ScreenFit::fit()
{
    if (!window_->isVisible() || window_->isMaximized() || window_->isFullScreen())
        return;
    QScreen* screen = window_->screen();
    if (!screen)
        return;
    const QWindow* handle = window_->windowHandle();
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    const QRect available = screen->availableGeometry();
    const QSize room = available.size().shrunkBy(frame);
    // A bar across takes height from the view, a bar down takes width.
    const int bar = area_->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, area_);
    QSize wanted = size_;
    const bool across = wanted.width() > room.width();
    const bool down = wanted.height() + (across ? bar : 0) > room.height();
    if (down)
        wanted.rwidth() += bar;
    if (across || wanted.width() > room.width())
        wanted.rheight() += bar;
    const QSize size = wanted.boundedTo(room);
    if (size != window_->size())
        window_->resize(size);
    // Kept on the available area, frame and all.
    const QRect outer = QRect(window_->pos(), size.grownBy(frame));
    QPoint at = outer.topLeft();
    at.setX(std::clamp(at.x(), available.left(), available.right() + 1 - outer.width()));
    at.setY(std::clamp(at.y(), available.top(), available.bottom() + 1 - outer.height()));
    if (at != outer.topLeft() && (window_->testAttribute(Qt::WA_Moved) || size != wanted))
        window_->move(at);
}

void ScreenFit::followScreen(QScreen* screen)
{
    for (const auto& connection : std::as_const(screenSignals_))
        disconnect(connection);
    screenSignals_.clear();
    screen_ = screen;
    if (!screen)
        return;
    const auto refit = [this] { fit(); };
    screenSignals_ << connect(screen, &QScreen::availableGeometryChanged, this, refit)
                   << connect(screen, &QScreen::geometryChanged, this, refit)
                   << connect(screen, &QScreen::logicalDotsPerInchChanged, this, refit)
                   << connect(screen, &QScreen::physicalDotsPerInchChanged, this, refit);
}

bool ScreenFit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window_ && event->type() == QEvent::Show) {
        // The platform window exists from the first show on; it tells when the screen changes.
        if (QWindow* handle = window_->windowHandle(); handle && !screenChanged_) {
            screenChanged_ = connect(handle, &QWindow::screenChanged, this, [this](QScreen* now) {
                followScreen(now);
                fit();
            });
            followScreen(handle->screen());
        }
        fit();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ui
