#pragma once

// A table that tells a screen reader the cell it stands on when it is tabbed into. Qt tells the
// table alone then, and the reader's next arrow goes past the first cell unheard.

#include <QFocusEvent>
#include <QMetaObject>

namespace ui {

template <class View> class CellToldOnEntry : public View
{
public:
    using View::View;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        View::focusInEvent(event);
        // After Qt's own event for the table, which the reader would otherwise speak last.
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (this->hasFocus() && this->currentIndex().isValid())
                    this->currentChanged(this->currentIndex(), this->currentIndex());
            },
            Qt::QueuedConnection);
    }
};

} // namespace ui
