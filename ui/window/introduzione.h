#pragma once

// The text of the introduction page: 23 lines, some of them empty.

#include <QStringList>

namespace ui {

QStringList introductionLines();

} // namespace ui
