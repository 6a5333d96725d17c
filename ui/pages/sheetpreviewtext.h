#pragma once

// The preview's pages as a screen reader reads them: one read-only text of every line of every
// page, its caret where the keys have moved it, so Orca reads the line, the word or the
// character reached.

#include "ui/widgets/access/accessibletext.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace ui {

class SheetPreview;

// Lets screen readers read the preview through the interface below; to be called before any
// interface is asked for a preview. Idempotent.
void installPreviewReader();

class PreviewTextInterface : public QAccessibleWidget, public ReadOnlyTextInterface
{
public:
    explicit PreviewTextInterface(SheetPreview* preview);

    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // Its text: every line of every page, each with the line break after it; pieces by line,
    // word and character, the caret the preview's.
    QString content() const override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    void scrollToSubstring(int startIndex, int /*endIndex*/) override;

private:
    SheetPreview* preview() const;
    QString piece(Piece piece, int offset, QAccessible::TextBoundaryType boundary, int* start,
                  int* end) const;
};

} // namespace ui
