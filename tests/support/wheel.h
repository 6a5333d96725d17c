#pragma once

// A turn of the wheel as the system delivers it: up from the widget under the pointer to the
// first one that takes it (Qt passes on only the system's own events, so the walk is done here).

#include <QApplication>
#include <QPoint>
#include <QWheelEvent>
#include <QWidget>

// `at` in `over`'s coordinates; `angle` in eighths of a degree (120: one notch). Returns the
// widget that took the turn, or nullptr.
inline QWidget* wheel(QWidget* over, QPoint at, int angle,
                      Qt::KeyboardModifiers keys = Qt::NoModifier)
{
    for (QWidget* widget = over; widget; widget = widget->parentWidget()) {
        const QPoint local = over->mapTo(widget, at);
        QWheelEvent turn(local, widget->mapToGlobal(local), QPoint(), QPoint(0, angle),
                         Qt::NoButton, keys, Qt::NoScrollPhase, false);
        turn.setAccepted(true);
        if (QApplication::sendEvent(widget, &turn) && turn.isAccepted())
            return widget;
        if (widget->isWindow())
            break;
    }
    return nullptr;
}
