#include "ui/platform/programfolder.h"
#include "ui/platform/systemstart.h"
#include "ui/platform/webprobe.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <filesystem>
#include <system_error>

namespace ui {

namespace {

// Where the page (index.html) writes the config.ini it was served beside, before the program
// starts; the program folder's own is preloaded.
constexpr char kServedConfig[] = "/served/config.ini";

} // namespace

void systemStarted()
{
    // The Linux build's faces, preloaded with the program: the browser has no system fonts and
    // Qt's own fallback is wider, which cuts captions measured for these.
    const QDir fonts(QString::fromStdString((executableFolder() / "fonts").string()));
    for (const QString& file : fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(file));
    QFont font = QApplication::font();
    font.setFamilies({QStringLiteral("Liberation Sans")});
    QApplication::setFont(font);

    if (qEnvironmentVariableIsSet("VELDRANO_PROBE"))
        startWebProbe();

    // Notices name the program's files relative to its folder (tax::shownPath), as the page's
    // folder holds config.ini: the virtual file system's own paths mean nothing to anyone.
    std::error_code ec;
    std::filesystem::current_path(executableFolder(), ec);
    if (std::filesystem::is_regular_file(kServedConfig, ec))
        std::filesystem::rename(kServedConfig, executableFolder() / "config.ini", ec);
}

} // namespace ui
