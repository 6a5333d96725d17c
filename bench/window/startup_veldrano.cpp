// The program's start-up, as its entry does it, up to the first shown window. The session bus is
// left as it is, as the floor leaves it (bench/README.md).
// Usage: startup_veldrano [Program folder with a trailing separator]

#include "bench/window/firstshown.h"
#include "tax/engine.h"
#include "ui/platform/qttexts.h"
#include "ui/window/Unit1.h"

#include <QDir>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    ui::installQtTranslation();
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1])
                                    : QCoreApplication::applicationDirPath() + QDir::separator();
    tax::ModuleState state;
    T_PRINCIPALE window(state, folder);
    PRINCIPALE = &window;
    return runUntilShown(application, window);
}
