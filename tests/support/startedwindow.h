#pragma once

// A fresh window on a fresh module state, started in a Program folder that holds both start-up
// files (so no notice is due) with the config.ini given, shown on the calculator page, its boxes
// and print dialogs recorded (a dialog answered as it is offered) and a watchdog against real
// modal windows.

#include "tests/support/modalwatchdog.h"
#include "tests/support/programfolder.h"
#include "ui/print/printdialog.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/window/Unit1.h"

#include <QTabWidget>
#include <QTest>
#include <memory>

class StartedWindow
{
public:
    explicit StartedWindow(const QByteArray& configIni = "")
    {
        folder.addStartupFiles(configIni);
        window = std::make_unique<T_PRINCIPALE>(state, folder.path());
        window->show();
        window->PageControl1->setCurrentWidget(window->TabSheet2);
    }
    ~StartedWindow() { window.reset(); }
    StartedWindow(const StartedWindow&) = delete;
    StartedWindow& operator=(const StartedWindow&) = delete;

    ModalWatchdog watchdog;
    ProgramFolder folder;
    tax::ModuleState state;
    ui::BoxLog boxes;
    print::DialogLog printDialogs;
    std::unique_ptr<T_PRINCIPALE> window;
};

// init() and cleanup() of a test class that keeps its StartedWindow in `started_`: no box at
// start, the window exposed, and no real modal window opened during the test.
#define STARTED_WINDOW_FIXTURE                                                                     \
    void init()                                                                                    \
    {                                                                                              \
        started_ = std::make_unique<StartedWindow>();                                              \
        QVERIFY(started_->boxes.boxes().empty());                                                  \
        QVERIFY(QTest::qWaitForWindowExposed(started_->window.get()));                             \
    }                                                                                              \
    void cleanup()                                                                                 \
    {                                                                                              \
        const QStringList opened = started_->watchdog.opened();                                    \
        started_.reset();                                                                          \
        QVERIFY2(opened.isEmpty(), qPrintable("modal windows opened: " + opened.join(", ")));      \
    }
