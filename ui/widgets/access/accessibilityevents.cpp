#include "ui/widgets/access/accessibilityevents.h"

#include "ui/widgets/access/accessibility.h"

#include <QAccessible>
#include <QApplication>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QTabBar>
#include <QTimer>
#include <map>
#include <utility>

namespace ui {

namespace {

// What Qt tells screen readers passes here first: Qt hands every event to one update handler,
// where there is one, instead of to the readers. What is kept back is kept here; the rest is handed
// on as if nothing stood in between.
class Told
{
public:
    static void install() { previous_ = QAccessible::installUpdateHandler(&pass); }

    // Kept back while the returned id is held (Untold).
    static int hold(QObject* object, QAccessible::Event event)
    {
        held_.emplace(++last_, std::pair{object, event});
        return last_;
    }
    static void release(int id) { held_.erase(id); }

private:
    static void pass(QAccessibleEvent* event)
    {
        // A model's change has reached the table's interface already, and readers are told
        // nothing of it.
        if (event->type() == QAccessible::TableModelChanged)
            return;
        for (const auto& [id, held] : held_)
            if (held.first == event->object() && held.second == event->type())
                return;
        if (event->type() == QAccessible::TextSelectionChanged && !selectionTold(event->object()))
            return;
        if (event->type() == QAccessible::Focus)
            focus_ = event->object();
        QAccessible::installUpdateHandler(previous_);
        QAccessible::updateAccessibility(event);
        QAccessible::installUpdateHandler(&pass);
    }

    // A box's selection is told only while the box has the focus and readers were told it has:
    // Qt selects a box's text as Tab enters it, before it tells the new focus, and drops the
    // selection as the focus leaves. Told, Orca speaks the text and "selected" ahead of the box
    // itself, and "Text unselected" at every Tab out of a box; a selection set in a box of a window
    // not yet shown is spoken before the box. The box's own focus tells its selection, once.
    static bool selectionTold(QObject* object)
    {
        auto* widget = qobject_cast<QWidget*>(object);
        auto* told = qobject_cast<QWidget*>(focus_.data());
        // An editable drop-down's or a spin box's own box: the focus told is the control's.
        return !widget ||
               (widget->hasFocus() && told && (told == widget || told->isAncestorOf(widget)));
    }

    static inline QAccessible::UpdateHandler previous_ = nullptr;
    static inline QPointer<QObject> focus_; // the last focus told
    static inline std::map<int, std::pair<QObject*, QAccessible::Event>> held_;
    static inline int last_ = 0;
};

// A widget shown again: Qt tells readers it is showing, never that it is visible. What a reader
// asked of it, or of what it holds, while it was hidden stays "not visible" in the reader's cache,
// and Orca's flat review then skips it (a page shown later, and all on it). Once the showing has
// settled, each shown widget not inside another one tells its state changed, at which Orca drops
// what it cached of that widget and of everything below it.
class ShownWidgets : public QObject
{
public:
    using QObject::QObject;

    void add(QWidget* widget)
    {
        if (widget->objectName() == QLatin1String(kAnnouncerName) || seen_.contains(widget))
            return;
        seen_.insert(widget);
        shown_ << widget;
        if (shown_.size() == 1)
            QTimer::singleShot(0, this, [this] { tell(); });
    }

private:
    void tell()
    {
        const QList<QPointer<QWidget>> shown = std::exchange(shown_, {});
        const QSet<const QWidget*> seen = std::exchange(seen_, {});
        for (const QPointer<QWidget>& widget : shown) {
            if (!widget || !widget->isVisible())
                continue;
            bool inner = false;
            for (QWidget* up = widget->parentWidget(); up && !inner; up = up->parentWidget())
                inner = seen.contains(up);
            if (!inner) {
                QAccessibleEvent changed(widget.data(), QAccessible::Selection);
                QAccessible::updateAccessibility(&changed);
            }
        }
    }

    QList<QPointer<QWidget>> shown_;
    QSet<const QWidget*> seen_;
};

class ReaderEvents : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (auto* bar = qobject_cast<QTabBar*>(watched))
                tellCurrentTab(bar);
            break;
        case QEvent::Show:
            if (screenReaderActive() && watched->isWidgetType())
                shown_.add(static_cast<QWidget*>(watched));
            break;
        default:
            break;
        }
        return false;
    }

private:
    // A tab bar taking the focus tells the focus is on its current tab, after Qt's own focus
    // event for the bar as a whole, so a reader speaks the page rather than the list of pages.
    static void tellCurrentTab(QTabBar* bar)
    {
        QTimer::singleShot(0, bar, [bar] {
            if (!bar->hasFocus() || bar->currentIndex() < 0)
                return;
            QAccessibleEvent focus(bar, QAccessible::Focus);
            focus.setChild(bar->currentIndex());
            QAccessible::updateAccessibility(&focus);
        });
    }

    ShownWidgets shown_{this};
};

} // namespace

Untold::Untold(QObject* object, QAccessible::Event event) : id_(Told::hold(object, event)) {}

Untold::~Untold()
{
    Told::release(id_);
}

void installReaderEvents()
{
    static const bool installed = [] {
        Told::install();
        qApp->installEventFilter(new ReaderEvents(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ui
