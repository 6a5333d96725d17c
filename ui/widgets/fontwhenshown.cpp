#include "ui/widgets/fontwhenshown.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

namespace {

// Holds back the box's font changes until it shows, then hands it the font it has by then, as
// Qt would have at once; then it is gone.
class FontWhenShown : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::FontChange) {
            held_ = true;
            return true;
        }
        if (event->type() == QEvent::Show) {
            watched->removeEventFilter(this);
            if (held_) {
                QEvent changed(QEvent::FontChange);
                QCoreApplication::sendEvent(watched, &changed);
            }
            deleteLater();
        }
        return false;
    }

private:
    bool held_ = false;
};

} // namespace

void layOutFontWhenShown(QWidget* box)
{
    box->installEventFilter(new FontWhenShown(box));
}

} // namespace ui
