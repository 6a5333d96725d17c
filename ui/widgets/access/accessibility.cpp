#include "ui/widgets/access/accessibility.h"

#include "ui/widgets/access/accessibilityevents.h"
#include "ui/widgets/access/accessibledropdown.h"
#include "ui/widgets/access/accessibleresult.h"
#include "ui/widgets/access/accessibletext.h"

#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

namespace ui {

namespace {

// One page tab of a tab bar. Qt's tab bar counts its scroll arrows among its tabs ("2 of 7" for
// five pages); this one has only the tabs.
class PageTabInterface : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    PageTabInterface(QTabBar* bar, int index) : bar_(bar), index_(index) {}

    bool isValid() const override { return bar_ && index_ < bar_->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(bar_.data());
    }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    QAccessibleInterface* childAt(int /*x*/, int /*y*/) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        if (t == QAccessible::Name)
            return bar_->tabText(index_).remove(u'&');
        if (t == QAccessible::Description)
            return bar_->tabToolTip(index_);
        return {};
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        state.focusable = true;
        state.selectable = true;
        state.selected = index_ == bar_->currentIndex();
        state.focused = state.selected && bar_->hasFocus();
        state.disabled = !bar_->isTabEnabled(index_);
        state.invisible = !bar_->isVisible() || !bar_->rect().intersects(bar_->tabRect(index_));
        state.offscreen = state.invisible;
        return state;
    }
    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = bar_->tabRect(index_);
        return {bar_->mapToGlobal(tab.topLeft()), tab.size()};
    }
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                 : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& actionName) override
    {
        if (isValid() && actionName == pressAction())
            bar_->setCurrentIndex(index_);
    }
    QStringList keyBindingsForAction(const QString& /*actionName*/) const override { return {}; }

private:
    QPointer<QTabBar> bar_;
    int index_ = 0;
};

class TabBarInterface : public QAccessibleWidget
{
public:
    explicit TabBarInterface(QTabBar* bar) : QAccessibleWidget(bar, QAccessible::PageTabList) {}
    ~TabBarInterface() override
    {
        for (QAccessible::Id id : std::as_const(tabs_))
            QAccessible::deleteAccessibleInterface(id);
    }
    TabBarInterface(const TabBarInterface&) = delete;
    TabBarInterface& operator=(const TabBarInterface&) = delete;

    int childCount() const override { return bar()->count(); }
    QAccessibleInterface* child(int index) const override
    {
        if (index < 0 || index >= bar()->count())
            return nullptr;
        while (tabs_.size() <= index)
            tabs_ << QAccessible::registerAccessibleInterface(
                new PageTabInterface(bar(), int(tabs_.size())));
        return QAccessible::accessibleInterface(tabs_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < tabs_.size() && i < bar()->count(); ++i)
            if (QAccessible::accessibleInterface(tabs_[i]) == child)
                return i;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        const QPoint at = bar()->mapFromGlobal(QPoint(x, y));
        const int index = bar()->tabAt(at);
        return index >= 0 ? child(index) : nullptr;
    }
    QAccessibleInterface* focusChild() const override
    {
        return bar()->hasFocus() ? child(bar()->currentIndex()) : nullptr;
    }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && bar()->accessibleName().isEmpty() && bar()->parentWidget())
            return bar()->parentWidget()->accessibleName();
        return QAccessibleWidget::text(t);
    }

private:
    QTabBar* bar() const { return static_cast<QTabBar*>(widget()); }

    mutable QList<QAccessible::Id> tabs_;
};

// A container: a panel, a page, a group. Qt serves a plain frame with a window's role, inside
// which Orca ignores every focus and state change, and a plain widget, a window too, with a
// filler's. A page of a tab widget is named by its tab.
class ContainerInterface : public QAccessibleWidget
{
public:
    explicit ContainerInterface(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Grouping)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        QString text = QAccessibleWidget::text(t);
        if (t != QAccessible::Name || !text.isEmpty() || !widget()->parentWidget())
            return text;
        if (auto* pages = qobject_cast<QTabWidget*>(widget()->parentWidget()->parentWidget())) {
            const int index = pages->indexOf(widget());
            if (index >= 0)
                text = pages->tabText(index).remove(u'&');
        }
        return text;
    }
};

// A page control, as a reader passes it: layout, unnamed. Its name is its tab bar's (which
// TabBarInterface takes from the widget); a named panel would have Orca read every label of the
// page shown twice on the way back from a box, once for it and once for the page.
class PageControlInterface : public ContainerInterface
{
public:
    using ContainerInterface::ContainerInterface;
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? QString() : ContainerInterface::text(t);
    }
};

// The dynamic properties by which makeReadable and hideFromReaders mark a widget.
constexpr char kReadAs[] = "veldranoReadAs";
constexpr char kHidden[] = "veldranoHiddenFromReaders";

std::optional<bool> assumedReader; // assumeScreenReader's

// A widget a reader is told nothing of: shown, but not visible to it. The announcer is one, so
// that no announcement stays behind for flat review to read; its shows are still spoken, as Qt
// tells a reader of every show.
class UnseenInterface : public QAccessibleWidget
{
public:
    UnseenInterface(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.invisible = true;
        state.offscreen = true;
        return state;
    }
};

QAccessibleInterface* windowInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QLineEdit"))
        return new LineEditInterface(static_cast<QLineEdit*>(widget));
    // The curve's plot, a control of its own that takes the focus, is no container.
    if (className == QLatin1String("curve::CurvePlot") ||
        className == QLatin1String("ui::BustaPagaCurve"))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (className == QLatin1String("QTabBar"))
        return new TabBarInterface(static_cast<QTabBar*>(widget));
    if (className == QLatin1String("ui::PageComboBox"))
        return new DropDownInterface(static_cast<QComboBox*>(widget));
    // The pages' stack, unnamed: a reader passes it by as layout, where Qt's role had Orca say
    // "layered pane" on the way into every page.
    if (className == QLatin1String("QStackedWidget"))
        return new ContainerInterface(widget);
    if (className == QLatin1String("QTabWidget"))
        return new PageControlInterface(widget);
    // Reached only by classes with no interface of their own further down (labels, scroll
    // areas, stacked pages have Qt's); windows keep theirs.
    if (className == QLatin1String("QWidget") &&
        widget->objectName() == QLatin1String(kAnnouncerName))
        return new UnseenInterface(widget, QAccessible::Notification);
    if (widget->property(kHidden).toBool())
        return new UnseenInterface(widget, QAccessible::StaticText);
    if (className == QLatin1String("QLabel") && widget->property(kReadAs).isValid())
        return new ResultInterface(static_cast<QLabel*>(widget),
                                   widget->property(kReadAs).toString());
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if ((className == QLatin1String("QFrame") || className == QLatin1String("QWidget")) &&
        !widget->isWindow())
        return new ContainerInterface(widget);
    return nullptr;
}

// Qt keeps the first interface asked for per object: one made before `widget` was marked (a text
// set while a reader runs asks for one) is dropped, so that the next is this file's.
void dropInterface(QWidget* widget)
{
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

} // namespace

void makeReadable(QWidget* widget, const QString& description, const QString& what)
{
    widget->setFocusPolicy(Qt::TabFocus);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
    if (!what.isEmpty()) {
        widget->setProperty(kReadAs, what);
        dropInterface(widget);
    }
}

void hideFromReaders(QWidget* widget)
{
    widget->setProperty(kHidden, true);
    dropInterface(widget);
}

bool screenReaderActive()
{
    return assumedReader.value_or(QAccessible::isActive());
}

void assumeScreenReader(std::optional<bool> reading)
{
    assumedReader = reading;
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        installReaderEvents();
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ui
