#pragma once

// What an error in flight in a catch block is: its message, its type's name and the module that
// holds the type with the type's offset there, where the system can tell.

#include <QString>

namespace ui {

struct CaughtError
{
    QString message;
    QString typeName = QStringLiteral("unknown");
    QString module;
    quint64 offset = 0;
};

// Only inside a catch block. The module is the executable's name when the system cannot tell.
CaughtError caughtError();

} // namespace ui
