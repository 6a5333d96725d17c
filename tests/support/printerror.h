#pragma once

#include "ui/print/reportprinter.h"

#include <QString>
#include <QStringList>
#include <exception>

// The message of the error that printing throws; empty when it throws none.
inline QString errorOf(print::ReportPrinter& printer, const QStringList& lines)
{
    try {
        printer.print(lines);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    }
    return {};
}
