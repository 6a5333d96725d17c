#pragma once

// What every window test needs: boxes recorded instead of opened, a watchdog that fails the test
// instead of hanging when a real modal window opens anyway, and a fixture Program folder.

#include "ui/messagebox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

// Closes any modal window that opens and remembers its title.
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

// A Program folder of its own, with a separator at its end.
class ProgramFolder
{
public:
    QString path() const { return dir_.path() + QDir::separator(); }
    QString teaching() const { return path() + QStringLiteral("FAQ_DIDATTICHE/"); }
    void addFile(const QString& relative, const QByteArray& content = "x") const
    {
        QFile file(path() + relative);
        if (file.open(QIODevice::WriteOnly))
            file.write(content);
    }
    void addFolder(const QString& relative) const { QDir(path()).mkpath(relative); }

private:
    QTemporaryDir dir_;
};
