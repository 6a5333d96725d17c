#pragma once

// Start-up to the first shown window, the same way for the program and for the floor: the
// window is shown, and the event loop ends once it has been exposed and painted.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

class QuitWhenExposed : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // Queued: the window handles this expose, and paints, before the loop ends.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return false;
    }
};

inline int runUntilShown(QApplication& application, QWidget& window)
{
    window.winId(); // the native window, so that its events can be watched from the start
    QuitWhenExposed quit;
    window.windowHandle()->installEventFilter(&quit);
    window.show();
    return application.exec();
}
