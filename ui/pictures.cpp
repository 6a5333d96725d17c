#include "ui/pictures.h"

namespace ui {

std::future<Pictures> readPictures()
{
    // With both policies the library falls back to reading in get() if no thread can be started.
    return std::async(std::launch::async | std::launch::deferred, [] {
        return Pictures{QImage(QStringLiteral(":/veldrano/veldrano-32.png")),
                        QImage(QStringLiteral(":/veldrano/infografica-irpef-2024.jpg"))};
    });
}

} // namespace ui
