#pragma once

// Reads a real message box while it is up: `open` opens it and returns once it is closed; `read`
// gets the box from within the box's own event loop, then the box is accepted. A modal window the
// reader did not get is closed within 500 ms, so the test fails instead of hanging.

#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QTimer>
#include <QWidget>

template <typename Open, typename Read> void readOpenBox(Open open, Read read)
{
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, &closer, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    closer.start(500);
    // Tied to the closer, so a box that never opened leaves no reader behind.
    QTimer::singleShot(0, &closer, [&read] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        read(*box);
        box->accept();
    });
    open();
}
