#pragma once

// A drop-down that is not editable, as screen readers read it. On Linux Qt names such a box by
// its current entry and gives the entry no other way out, so Orca, which names the box by its
// label, says "combo box" and no value. This one keeps the box's own name and serves the
// current entry as a one-line text, where Orca reads a combo box's value.

#include <QAccessible>
#include <QAccessibleWidget>

class QComboBox;

namespace ui {

class DropDownInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit DropDownInterface(QComboBox* box);

    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    // The pop-up list is a window of its own, read while it is open.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int /*index*/) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface* /*child*/) const override { return -1; }
    void* interface_cast(QAccessible::InterfaceType t) override;

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // QAccessibleTextInterface, read-only: the current entry.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int /*position*/) override {}
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    QComboBox* box() const;
    QString current() const;
};

} // namespace ui
