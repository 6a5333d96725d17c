#include "ui/widgets/choosers/boxwheel.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QWheelEvent>

namespace ui {

namespace {

const char* const kPageProperty = "veldranoWheelScrollsPastBoxes";
const char* const kFilterName = "veldranoBoxWheel";

bool isBox(const QObject* object)
{
    return qobject_cast<const QAbstractSpinBox*>(object) || qobject_cast<const QComboBox*>(object);
}

bool onMarkedPage(const QWidget* box)
{
    for (const QWidget* up = box->parentWidget(); up; up = up->parentWidget()) {
        if (up->property(kPageProperty).toBool())
            return true;
        if (up->isWindow())
            break;
    }
    return false;
}

// Qt gives a box of Qt::WheelFocus the focus as the wheel turns over it, before the box sees the
// turn; Tab and a click still give it.
void takeFocusOnlyByTabAndClick(QWidget* box)
{
    if ((box->focusPolicy() & Qt::WheelFocus) == Qt::WheelFocus)
        box->setFocusPolicy(Qt::StrongFocus);
}

// One for the application: every box's events pass it, whichever page the box lies on.
class BoxWheel : public QObject
{
public:
    BoxWheel() : QObject(qApp)
    {
        setObjectName(QLatin1String(kFilterName));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Wheel && type != QEvent::Polish) || !isBox(watched))
            return false;
        auto* box = static_cast<QWidget*>(watched);
        if (!onMarkedPage(box))
            return false;
        if (type == QEvent::Polish) {
            takeFocusOnlyByTabAndClick(box);
            return false;
        }
        if (box->hasFocus() ||
            (static_cast<QWheelEvent*>(event)->modifiers() & Qt::ControlModifier))
            return false;
        // Kept from the box and left unaccepted: Qt hands the turn on to the box's parent.
        event->ignore();
        return true;
    }
};

} // namespace

void wheelScrollsPastBoxes(QWidget* page)
{
    if (!qApp->findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly))
        new BoxWheel;
    page->setProperty(kPageProperty, true);
    for (QWidget* child : page->findChildren<QWidget*>())
        if (isBox(child))
            takeFocusOnlyByTabAndClick(child);
}

} // namespace ui
