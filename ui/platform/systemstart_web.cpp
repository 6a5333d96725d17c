#include "ui/platform/pagemirror.h"
#include "ui/platform/programfolder.h"
#include "ui/platform/systemstart.h"
#include "ui/platform/webprobe.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFont>
#include <QFontDatabase>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <filesystem>
#include <system_error>

namespace ui {

namespace {

// Where the page (index.html) writes the config.ini it was served beside, before the program
// starts; the program folder's own is preloaded.
constexpr char kServedConfig[] = "/served/config.ini";

// A window that closes leaves no window active in the browser, where no window manager hands
// the keys on: the keyboard would reach nothing after a box until a click. The window it
// belonged to takes them again (its focus where it was), else the last visible one.
class Reactivation : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide && watched->isWidgetType()) {
            auto* window = static_cast<QWidget*>(watched);
            if (window->isWindow() && window->windowType() != Qt::Popup &&
                window->windowType() != Qt::ToolTip) {
                QPointer<QWidget> owner =
                    window->parentWidget() ? window->parentWidget()->window() : nullptr;
                QTimer::singleShot(0, this, [owner] { reactivate(owner); });
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    static void reactivate(QWidget* owner)
    {
        if (QApplication::activeWindow())
            return;
        if (!owner || !owner->isVisible()) {
            owner = nullptr;
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (window->isVisible() && window->windowType() != Qt::Popup &&
                    window->windowType() != Qt::ToolTip)
                    owner = window;
            }
        }
        if (owner)
            owner->activateWindow();
    }
};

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
    startPageMirror();
    qApp->installEventFilter(new Reactivation(qApp));

    // Notices name the program's files relative to its folder (tax::shownPath), as the page's
    // folder holds config.ini: the virtual file system's own paths mean nothing to anyone.
    std::error_code ec;
    std::filesystem::current_path(executableFolder(), ec);
    if (std::filesystem::is_regular_file(kServedConfig, ec))
        std::filesystem::rename(kServedConfig, executableFolder() / "config.ini", ec);
}

} // namespace ui
