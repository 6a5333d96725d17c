#include "ui/widgets/accessibility.h"

#include "ui/widgets/accessibletext.h"

#include <QAccessibleWidget>
#include <QApplication>
#include <QLineEdit>

namespace ui {

namespace {

QAccessibleInterface* windowInterface(const QString& className, QObject* object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("QLineEdit"))
        return new LineEditInterface(static_cast<QLineEdit*>(widget));
    return nullptr;
}

} // namespace

void installAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(windowInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace ui
