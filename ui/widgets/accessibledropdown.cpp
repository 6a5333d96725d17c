#include "ui/widgets/accessibledropdown.h"

#include "ui/widgets/accessibletext.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <algorithm>

namespace ui {

DropDownInterface::DropDownInterface(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox)
{
}

QComboBox* DropDownInterface::box() const
{
    return static_cast<QComboBox*>(widget());
}

QString DropDownInterface::current() const
{
    return box()->currentText();
}

QString DropDownInterface::text(QAccessible::Text t) const
{
    if (t == QAccessible::Value)
        return current();
    return QAccessibleWidget::text(t);
}

QAccessible::State DropDownInterface::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.expandable = true;
    state.expanded = box()->view() && box()->view()->isVisible();
    state.collapsed = !state.expanded;
    state.readOnly = true;
    return state;
}

void* DropDownInterface::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QStringList DropDownInterface::actionNames() const
{
    return QStringList{showMenuAction(), pressAction()} << QAccessibleWidget::actionNames();
}

void DropDownInterface::doAction(const QString& actionName)
{
    if (actionName == showMenuAction() || actionName == pressAction())
        box()->showPopup();
    else
        QAccessibleWidget::doAction(actionName);
}

void DropDownInterface::selection(int /*selectionIndex*/, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString DropDownInterface::text(int startOffset, int endOffset) const
{
    const QString text = current();
    startOffset = std::clamp(startOffset, 0, int(text.size()));
    endOffset =
        endOffset < 0 ? int(text.size()) : std::clamp(endOffset, startOffset, int(text.size()));
    return text.mid(startOffset, endOffset - startOffset);
}

QString DropDownInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    return textPiece(current(), Piece::Before, offset, boundaryType, startOffset, endOffset);
}

QString DropDownInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    return textPiece(current(), Piece::After, offset, boundaryType, startOffset, endOffset);
}

QString DropDownInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const
{
    return textPiece(current(), Piece::At, offset, boundaryType, startOffset, endOffset);
}

int DropDownInterface::characterCount() const
{
    return int(current().size());
}

QString DropDownInterface::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run over the whole entry, as the one-line boxes give it.
    *startOffset = *endOffset = -1;
    const int length = characterCount();
    if (offset < 0 || offset > length)
        return {};
    *startOffset = 0;
    *endOffset = length;
    return {};
}

} // namespace ui
