#include "ui/widgets/incomebox.h"

#include <QAbstractItemView>
#include <QKeyEvent>

namespace ui {

IncomeBox::IncomeBox(QWidget* parent) : QComboBox(parent)
{
    // After the list's own filter, so this one sees its keys first.
    view()->installEventFilter(this);
}

void IncomeBox::showPopup()
{
    QComboBox::showPopup();
    // Qt keeps the last pick current, or makes the first entry current when the list takes the
    // focus; either would be picked by Enter although the box shows another text.
    const int entry = findText(currentText(), Qt::MatchExactly);
    QItemSelectionModel* selection = view()->selectionModel();
    if (entry >= 0)
        selection->setCurrentIndex(model()->index(entry, modelColumn(), rootModelIndex()),
                                   QItemSelectionModel::ClearAndSelect);
    else
        selection->setCurrentIndex({}, QItemSelectionModel::Clear);
}

bool IncomeBox::eventFilter(QObject* watched, QEvent* event)
{
    // Enter with no entry current closes the list and leaves the text, as Escape does.
    if (watched == view() && event->type() == QEvent::KeyPress &&
        !view()->currentIndex().isValid()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

} // namespace ui
