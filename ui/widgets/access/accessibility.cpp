#include "ui/widgets/access/accessibility.h"

#include "ui/widgets/access/accessibledropdown.h"
#include "ui/widgets/access/accessibletext.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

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

// A tab bar taking the focus tells the focus is on its current tab, after Qt's own focus event
// for the bar as a whole, so a reader speaks the page rather than the list of pages.
class TabFocus : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FocusIn) {
            if (auto* bar = qobject_cast<QTabBar*>(watched)) {
                QTimer::singleShot(0, bar, [bar] {
                    if (!bar->hasFocus() || bar->currentIndex() < 0)
                        return;
                    QAccessibleEvent focus(bar, QAccessible::Focus);
                    focus.setChild(bar->currentIndex());
                    QAccessible::updateAccessibility(&focus);
                });
            }
        }
        return false;
    }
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

QAccessibleInterface* windowInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QLineEdit"))
        return new LineEditInterface(static_cast<QLineEdit*>(widget));
    // The curve's plot, a control of its own that takes the focus, is no container.
    if (className == QLatin1String("curve::CurvePlot"))
        return new QAccessibleWidget(widget, QAccessible::Chart);
    if (className == QLatin1String("QTabBar"))
        return new TabBarInterface(static_cast<QTabBar*>(widget));
    if (className == QLatin1String("ui::PageComboBox"))
        return new DropDownInterface(static_cast<QComboBox*>(widget));
    // The pages' stack, unnamed: a reader passes it by as layout, where Qt's role had Orca say
    // "layered pane" on the way into every page.
    if (className == QLatin1String("QStackedWidget"))
        return new ContainerInterface(widget);
    // Reached only by classes with no interface of their own further down (labels, scroll
    // areas, stacked pages have Qt's); windows keep theirs.
    if (className == QLatin1String("QWidget") &&
        widget->objectName() == QLatin1String(kAnnouncerName))
        return new QAccessibleWidget(widget, QAccessible::Notification);
    if (className == QLatin1String("QWidget") && widget->isWindow())
        return new QAccessibleWidget(widget, QAccessible::Window);
    if ((className == QLatin1String("QFrame") || className == QLatin1String("QWidget")) &&
        !widget->isWindow())
        return new ContainerInterface(widget);
    return nullptr;
}

} // namespace

void makeReadable(QWidget* widget, const QString& description)
{
    widget->setFocusPolicy(Qt::TabFocus);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        qApp->installEventFilter(new TabFocus(qApp));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ui
