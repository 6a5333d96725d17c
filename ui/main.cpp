// The program's entry: the module state and the one window live for the whole run.

#include "tax/engine.h"
#include "ui/platform/startup.h"
#include "ui/platform/termination.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/window/Unit1.h"

#include <QApplication>
#include <memory>

int main(int argc, char* argv[])
{
    ui::beforeToolkit();
    QApplication application(argc, argv);
    ui::toolkitStarted();
    tax::ModuleState state;
    std::unique_ptr<T_PRINCIPALE> window;
    std::unique_ptr<ui::TerminationRequests> termination;
    try {
        window = std::make_unique<T_PRINCIPALE>(state);
        PRINCIPALE = window.get();
        window->show();
        termination = std::make_unique<ui::TerminationRequests>(*window);
    } catch (...) {
        ui::ApplicationErrorBox::showCurrent();
        return 1;
    }
    return application.exec();
}
