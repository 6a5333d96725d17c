#pragma once

// Fails a window test instead of letting it hang: a real modal window that opens anyway (the
// boxes themselves are recorded by ui::BoxLog) is closed within 20 ms and its title remembered.

#include <QApplication>
#include <QStringList>
#include <QTimer>
#include <QWidget>

class ModalWatchdog
{
public:
    ModalWatchdog()
    {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                opened_ << modal->windowTitle();
                modal->close();
            }
        });
        timer_.start();
    }
    const QStringList& opened() const { return opened_; }

private:
    QTimer timer_;
    QStringList opened_;
};
