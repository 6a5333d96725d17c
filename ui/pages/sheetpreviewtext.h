#pragma once

// The preview's pages as a screen reader reads them: one read-only text of every line of every
// page, its caret at the start of the line the keys have reached, so Orca reads that line.

#include "ui/widgets/accessibletext.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

class SheetPreview;

// Lets screen readers read the preview through the interface below; to be called before any
// interface is asked for a preview. Idempotent.
void installPreviewReader();

class PreviewTextInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit PreviewTextInterface(SheetPreview* preview);

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface, read-only; a line is given with the line break after it.
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override { return 0; }
    void addSelection(int /*startOffset*/, int /*endOffset*/) override {}
    void removeSelection(int /*selectionIndex*/) override {}
    void setSelection(int /*selectionIndex*/, int /*startOffset*/, int /*endOffset*/) override {}
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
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
    void scrollToSubstring(int startIndex, int /*endIndex*/) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    SheetPreview* preview() const;
    QString piece(Piece piece, int offset, QAccessible::TextBoundaryType boundary, int* start,
                  int* end) const;
};

} // namespace ui
