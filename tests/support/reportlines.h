#pragma once

// The 30000 report's lines (tests/support/report30000.h) as the window's tests compare them.

#include "tests/support/report30000.h"

#include <QString>
#include <QStringList>

inline QStringList report30000Lines()
{
    QStringList lines;
    for (const std::string_view line : report30000::kLines)
        lines << QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    return lines;
}
