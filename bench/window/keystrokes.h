#pragma once

// The window in a Program folder of its own, and keystrokes into its income box as a pupil
// would make them: after a leading "1", six digits typed then six backspaces, over and over,
// so every key runs a calculation of a number between 1 and 1,999,999 and the box never empties.

#include "tests/support/programfolder.h"
#include "ui/chart/barchart.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/window/Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <memory>
#include <stdexcept>

class TypedWindow
{
public:
    TypedWindow()
    {
        folder_.addStartupFiles();
        window = std::make_unique<T_PRINCIPALE>(state, folder_.path());
        window->show();
        window->PageControl1->setCurrentWidget(window->TabSheet2);
        if (!QTest::qWaitForWindowExposed(window.get()))
            throw std::runtime_error("the window was never shown");
        income_ = window->ComboBoxReddito->lineEdit();
        income_->setText(QStringLiteral("1"));
    }

    // One keystroke: the event, the run, every control written, then the pending repaints
    // (the chart's among them) done off screen.
    void keystroke()
    {
        const int phase = count_ % 12;
        if (phase < 6)
            QTest::keyClick(income_, static_cast<char>('0' + (count_ * 7 + phase) % 10));
        else
            QTest::keyClick(income_, Qt::Key_Backspace);
        ++count_;
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    ui::BoxLog boxes; // a box would be a fault here; recorded so none can block
    tax::ModuleState state;
    std::unique_ptr<T_PRINCIPALE> window;

private:
    ProgramFolder folder_;
    QLineEdit* income_ = nullptr;
    long count_ = 0;
};
