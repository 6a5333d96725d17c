#include "ui/platform/localesettings.h"

#include <QLocale>

namespace ui {

tax::Locale localeSettings()
{
    const QLocale system = QLocale::system();
    return {system.decimalPoint().toStdString(), system.groupSeparator().toStdString()};
}

} // namespace ui
