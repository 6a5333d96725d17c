#pragma once

// Termination requests from outside (SIGTERM when the session ends, SIGINT from a terminal, SIGHUP)
// close the window like its close button and end every event loop, a box's included, so the
// program ends normally with exit code 0 whatever box is up.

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
