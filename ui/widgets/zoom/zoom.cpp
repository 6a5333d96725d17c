#include "ui/widgets/zoom/zoom.h"

#include "ui/widgets/access/announcer.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/zoom/screenfit.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QWheelEvent>
#include <cmath>

namespace ui {

namespace {

const char* const kZoomProperty = "veldranoZoom";
const char* const kPlacesItself = "veldranoPlacesItself";

// A container whose children are placed by hand: a plain widget, a page, a panel; not a control
// that places its own parts (a combo box's line edit, a scroll area's bars, a tab widget's pages).
bool placesByHand(const QWidget* parent)
{
    if (qobject_cast<const Panel*>(parent))
        return true;
    const QMetaObject* meta = parent->metaObject();
    while (meta && meta->className()[0] != 'Q')
        meta = meta->superClass();
    return meta == &QWidget::staticMetaObject;
}

bool holds(const QLayout* layout, const QWidget* widget)
{
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == widget || (item->layout() && holds(item->layout(), widget)))
            return true;
    }
    return false;
}

bool sizedInPixels(const QFont& font)
{
    return font.pixelSize() > 0;
}

double sizeOf(const QFont& font)
{
    return sizedInPixels(font) ? font.pixelSize() : font.pointSizeF();
}

QFont sized(QFont font, double size)
{
    if (sizedInPixels(font))
        font.setPixelSize(std::max(1, int(std::lround(size))));
    else
        font.setPointSizeF(size);
    return font;
}

int times(int length, double zoom)
{
    return int(std::lround(length * zoom));
}

// A size limit times the zoom; no limit (0 or the largest) stays none.
QSize limitTimes(QSize limit, double zoom)
{
    const auto one = [zoom](int length) {
        return length == 0 || length == QWIDGETSIZE_MAX
                   ? length
                   : std::min(times(length, zoom), QWIDGETSIZE_MAX);
    };
    return {one(limit.width()), one(limit.height())};
}

// Edges, not sizes, times the zoom: neighbours that touch at 100 % still touch.
QRect placeTimes(const QRectF& place, double zoom)
{
    const QPoint topLeft(int(std::lround(place.left() * zoom)),
                         int(std::lround(place.top() * zoom)));
    const QPoint end(int(std::lround(place.right() * zoom)),
                     int(std::lround(place.bottom() * zoom)));
    return {topLeft, QSize(end.x() - topLeft.x(), end.y() - topLeft.y())};
}

} // namespace

double zoomOf(const QWidget* widget)
{
    const QVariant zoom = widget->window()->property(kZoomProperty);
    return zoom.isValid() ? zoom.toDouble() : 1.0;
}

void placesItself(QWidget* control)
{
    control->setProperty(kPlacesItself, true);
}

Zoom::Zoom(ScreenFit& fit)
    : QObject(fit.content()->window()), fit_(fit), window_(fit.content()->window()),
      designSize_(fit.contentSize())
{
    setObjectName(QStringLiteral("Zoom"));
    const auto keys = [this](const QList<QKeySequence>& sequences, auto action) {
        // One shortcut per distinct sequence: the standard ones often equal the others.
        QList<QKeySequence> distinct;
        for (const QKeySequence& sequence : sequences)
            if (!sequence.isEmpty() && !distinct.contains(sequence))
                distinct << sequence;
        auto* shortcut = new QShortcut(window_);
        shortcut->setKeys(distinct);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    keys({QKeySequence(QKeySequence::ZoomIn), QKeySequence(Qt::CTRL | Qt::Key_Plus),
          QKeySequence(Qt::CTRL | Qt::Key_Equal)},
         [this] { zoomIn(); });
    keys({QKeySequence(QKeySequence::ZoomOut), QKeySequence(Qt::CTRL | Qt::Key_Minus)},
         [this] { zoomOut(); });
    keys({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] { setPercent(kLeast); });

    // Outside the content: it neither scrolls nor zooms, and is never in the Tab chain.
    notice_ = new QLabel(window_);
    notice_->setObjectName(QStringLiteral("AvvisoZoom"));
    notice_->setFrameStyle(QFrame::Panel | QFrame::Raised);
    notice_->setLineWidth(1);
    notice_->setAutoFillBackground(true);
    notice_->setBackgroundRole(QPalette::Button);
    notice_->setForegroundRole(QPalette::ButtonText);
    notice_->setFont(windowFont(20, true));
    notice_->setAlignment(Qt::AlignCenter);
    notice_->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice_->setFocusPolicy(Qt::NoFocus);
    notice_->hide();
    hide_.setSingleShot(true);
    hide_.setInterval(kNoticeMs);
    connect(&hide_, &QTimer::timeout, notice_, &QWidget::hide);

    // Ctrl with the wheel is seen before any control takes it (a text box would zoom its text),
    // and a page's control built later is zoomed when it is first polished.
    qApp->installEventFilter(this);
}

Zoom::~Zoom()
{
    qApp->removeEventFilter(this);
}

void Zoom::setPercent(int percent)
{
    percent = std::clamp(percent, kLeast, kMost);
    if (percent != percent_) {
        const int before = percent_;
        percent_ = percent;
        apply(before);
        Q_EMIT changed(percent_);
    }
    showNotice();
}

Zoom::Design& Zoom::designOf(QWidget* widget, double current)
{
    const auto found = designs_.find(widget);
    if (found == designs_.end()) {
        // Not seen before: built since, its places and fonts are still those at 100 %.
        Design design;
        const QWidget* parent = widget->parentWidget();
        const bool byHand = widget != fit_.content() && parent && placesByHand(parent);
        design.placed = byHand && !(parent->layout() && holds(parent->layout(), widget)) &&
                        !widget->property(kPlacesItself).toBool();
        design.place = widget->geometry();
        design.given = widget->geometry();
        design.ownFont = widget == fit_.content() || widget->testAttribute(Qt::WA_SetFont);
        design.font = widget->font();
        design.fontSize = design.givenFontSize = sizeOf(design.font);
        if (byHand) {
            design.least = widget->minimumSize();
            design.most = widget->maximumSize();
        }
        connect(widget, &QObject::destroyed, this, [this, widget] { designs_.erase(widget); });
        return designs_.emplace(widget, design).first->second;
    }
    // What the program changed since the last zoom (a label sized to a new text) is taken back
    // to 100 %.
    Design& design = found->second;
    if (design.placed && widget->geometry() != design.given) {
        const QRectF now = widget->geometry();
        design.place = QRectF(now.topLeft() / current, now.size() / current);
    }
    if (design.ownFont && sizeOf(widget->font()) != design.givenFontSize) {
        design.font = widget->font();
        design.fontSize = sizeOf(design.font) / current;
    }
    return design;
}

void Zoom::scale(QWidget* widget, Design& design, double zoom)
{
    if (design.ownFont) {
        const QFont font = sized(design.font, design.fontSize * zoom);
        if (font != widget->font())
            widget->setFont(font);
        design.givenFontSize = sizeOf(widget->font());
    }
    if (design.least != QSize(0, 0))
        widget->setMinimumSize(limitTimes(design.least, zoom));
    if (design.most != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        widget->setMaximumSize(limitTimes(design.most, zoom));
}

void Zoom::apply(int before)
{
    const double was = before / 100.0;
    const double zoom = percent_ / 100.0;
    window_->setProperty(kZoomProperty, zoom);

    // The point at the view's top left corner stays there (the top stays the top); the focused
    // control stays in view.
    QScrollArea* area = fit_.area();
    const auto start = [](const QScrollBar* bar) {
        return bar->value() / double(std::max(1, bar->maximum() + bar->pageStep()));
    };
    const double across = start(area->horizontalScrollBar());
    const double down = start(area->verticalScrollBar());

    QWidget* content = fit_.content();
    QList<QWidget*> widgets{content};
    for (QWidget* widget : content->findChildren<QWidget*>())
        if (!widget->isWindow())
            widgets << widget;
    std::vector<Design*> designs;
    designs.reserve(std::size_t(widgets.size()));
    for (QWidget* widget : widgets)
        designs.push_back(&designOf(widget, was));
    keepFonts(widgets, before);
    // Fonts first, parents before children: a label's size follows its text at its new font.
    for (qsizetype i = 0; i < widgets.size(); ++i)
        scale(widgets[i], *designs[std::size_t(i)], zoom);
    for (qsizetype i = 0; i < widgets.size(); ++i) {
        Design& design = *designs[std::size_t(i)];
        if (!design.placed)
            continue;
        QWidget* widget = widgets[i];
        QRect place = placeTimes(design.place, zoom);
        if (auto* label = qobject_cast<QLabel*>(widget); label && !label->wordWrap()) {
            // Enlarged, a glyph's ink runs past its start by up to half a pixel ("___"): the
            // text starts a pixel in.
            label->setIndent(percent_ > kLeast ? 1 : -1);
            place.setSize(place.size().expandedTo(hintOf(label, design)));
        }
        widget->setGeometry(place);
        design.given = widget->geometry();
    }
    fit_.setContentSize(QSize(times(designSize_.width(), zoom), times(designSize_.height(), zoom)));
    // The view's own bars grow with the zoom too (ZoomStyle): laid out again at their new width.
    area->horizontalScrollBar()->updateGeometry();
    area->verticalScrollBar()->updateGeometry();
    QEvent relayout(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(area, &relayout);

    // Once the scroll area has laid out the content at its new size.
    QMetaObject::invokeMethod(
        this,
        [this, area, across, down] {
            const auto keep = [](QScrollBar* bar, double at) {
                bar->setValue(int(std::lround(at * (bar->maximum() + bar->pageStep()))));
            };
            keep(area->horizontalScrollBar(), across);
            keep(area->verticalScrollBar(), down);
            QWidget* focused = QApplication::focusWidget();
            if (focused && fit_.content()->isAncestorOf(focused))
                fit_.show(focused);
        },
        Qt::QueuedConnection);
}

QSize Zoom::hintOf(QLabel* label, Design& design) const
{
    Design::Hint& hint = design.hints[percent_];
    if (hint.size.isEmpty() || hint.text != label->text() || hint.font != label->font())
        hint = {label->text(), label->font(), label->sizeHint()};
    return hint.size;
}

void Zoom::keepFonts(const QList<QWidget*>& widgets, int percent)
{
    // Each widget's own copy: equal fonts of two widgets are two handles, and only one that has
    // been drawn or measured holds the engine.
    QList<QFont>& kept = keptFonts_[percent];
    kept.clear();
    for (const QWidget* widget : widgets)
        kept << widget->font();
}

void Zoom::showNotice()
{
    const QString text = QStringLiteral("Zoom %1 %").arg(percent_);
    notice_->setText(text);
    notice_->setAccessibleName(text);
    const QSize size = notice_->sizeHint() + QSize(32, 16);
    notice_->setGeometry(QRect(QPoint((window_->width() - size.width()) / 2, 60), size));
    notice_->raise();
    notice_->show();
    hide_.start();
    // Screen readers hear the new zoom where the focus stays; the notice never takes the focus.
    announce(window_, text);
}

bool Zoom::wheel(QWidget* target, QEvent* event)
{
    auto* turn = static_cast<QWheelEvent*>(event);
    if (!(turn->modifiers() & Qt::ControlModifier) || target->window() != window_)
        return false;
    const QPoint angle = turn->angleDelta();
    wheelAngle_ += angle.y() != 0 ? angle.y() : angle.x();
    // One step per notch (120 eighths of a degree); a touchpad's small turns add up to one.
    while (wheelAngle_ >= 120) {
        wheelAngle_ -= 120;
        zoomIn();
    }
    while (wheelAngle_ <= -120) {
        wheelAngle_ += 120;
        zoomOut();
    }
    return true;
}

bool Zoom::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched->isWidgetType())
        return wheel(static_cast<QWidget*>(watched), event);
    const QEvent::Type type = event->type();
    if ((type == QEvent::Polish || type == QEvent::ParentChange) && percent_ != kLeast &&
        watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (!widget->isWindow() && fit_.content()->isAncestorOf(widget)) {
            if (type == QEvent::Polish) {
                zoomNewcomer(widget);
            } else {
                // A page built outside the window and then put in: its controls polished
                // before (shown while the page was not) get no second Polish; the others
                // still get theirs.
                QList<QWidget*> arrived{widget};
                arrived << widget->findChildren<QWidget*>();
                for (QWidget* one : arrived)
                    if (!one->isWindow() && one->testAttribute(Qt::WA_WState_Polished))
                        zoomNewcomer(one);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void Zoom::zoomNewcomer(QWidget* widget)
{
    if (designs_.find(widget) != designs_.end())
        return;
    // Built while zoomed: its own font and place are those at 100 %.
    const double zoom = percent_ / 100.0;
    Design& design = designOf(widget, zoom);
    scale(widget, design, zoom);
    if (design.placed) {
        widget->setGeometry(placeTimes(design.place, zoom));
        design.given = widget->geometry();
    }
}

} // namespace ui
