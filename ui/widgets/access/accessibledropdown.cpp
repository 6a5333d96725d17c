#include "ui/widgets/access/accessibledropdown.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace ui {

DropDownInterface::DropDownInterface(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QComboBox* DropDownInterface::box() const
{
    return static_cast<QComboBox*>(widget());
}

QString DropDownInterface::content() const
{
    return box()->currentText();
}

QString DropDownInterface::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return content();
    return QAccessibleWidget::text(t);
}

QAccessible::State DropDownInterface::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = box()->view() && box()->view()->isVisible();
    state.collapsed = !state.expanded;
    state.readOnly = true;
    return state;
}

void* DropDownInterface::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QStringList DropDownInterface::actionNames() const
{
    return QStringList{showMenuAction(), pressAction()} << QAccessibleWidget::actionNames();
}

void DropDownInterface::doAction(const QString& actionName)
{
    if (actionName == showMenuAction() || actionName == pressAction())
        box()->showPopup();
    else
        QAccessibleWidget::doAction(actionName);
}

} // namespace ui
