#pragma once

// Start-up to the first shown window, the same way for the program and for the floor: the
// window is shown, and the event loop ends once it has been exposed and painted. The moment it
// has painted goes to standard output as "shown <microseconds since the epoch>", on the clock of
// `date +%s%N`, so a script can time the launch up to it, without the quitting.

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>
#include <cstdio>

class QuitWhenExposed : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            // Queued: the window handles this expose, and paints, before the loop ends.
            QTimer::singleShot(0, qApp, [] {
                const auto now = std::chrono::system_clock::now().time_since_epoch();
                std::printf(
                    "shown %lld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::microseconds>(now).count()));
                std::fflush(stdout);
                QCoreApplication::quit();
            });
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
