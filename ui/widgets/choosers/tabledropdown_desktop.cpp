// The drop-down's last entry on the desktop: "Altro file...", a file of any folder through the
// program's own chooser (TableChooser, or the picker a test gives), read from where it lies.

#include "ui/widgets/choosers/tabledropdown.h"

namespace ui {

const QString TableDropDown::kOther = QStringLiteral("Altro file...");

void TableDropDown::chooseOther()
{
    setCurrentIndex(last_); // until a file is read
    // Titled by what it chooses for, the drop-down's name: "Tabella B: un altro file".
    const std::filesystem::path file =
        picker_(this, folder_, accessibleName() + QStringLiteral(": un altro file"));
    if (file.empty())
        return;
    take(readFile({file, std::nullopt}, false));
}

} // namespace ui
