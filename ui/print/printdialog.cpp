#include "ui/print/printdialog.h"

#include <QPrinter>

namespace print {

namespace {

DialogLog* activeLog = nullptr;

} // namespace

DialogLog::DialogLog() : answer_([](QPrinter&) { return true; })
{
    activeLog = this;
}

DialogLog::~DialogLog()
{
    activeLog = nullptr;
}

DialogLog* DialogLog::active()
{
    return activeLog;
}

bool DialogLog::answer(QPrinter& printer, int pageCount)
{
    dialogs_.push_back({printer.printerName(), pageCount});
    return answer_(printer);
}

} // namespace print
