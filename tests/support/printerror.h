#pragma once

#include "ui/print/errorwords.h"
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

// The same error as the added pages tell it (print::italianText); empty when printing throws none.
inline QString italianErrorOf(print::ReportPrinter& printer, const QStringList& lines)
{
    try {
        printer.print(lines);
    } catch (const print::Error& e) {
        return print::italianText(e);
    }
    return {};
}
