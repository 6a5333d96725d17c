#include "ui/widgets/choosers/pagecombobox.h"

#include <QKeyEvent>

namespace ui {

void PageComboBox::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab) &&
        (event->modifiers() & Qt::ControlModifier)) {
        event->ignore();
        return;
    }
    QComboBox::keyPressEvent(event);
}

} // namespace ui
