#pragma once

// Termination requests from outside (SIGTERM when the session ends, SIGINT from a terminal, SIGHUP)
// close the window like its close button, so the program ends normally with exit code 0.

#include <QObject>

class QSocketNotifier;
class QWidget;

namespace ui {

class TerminationRequests : public QObject
{
    Q_OBJECT
public:
    // One at a time; `window` must outlive this object.
    explicit TerminationRequests(QWidget& window);
    ~TerminationRequests() override;

private:
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace ui
