#pragma once

// The engine's texts are UTF-8; every page shows them through this one conversion.

#include <QString>
#include <string_view>

namespace ui {

inline QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace ui
