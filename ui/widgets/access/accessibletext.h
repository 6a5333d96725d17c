#pragma once

// A single-line edit box as screen readers read it. Qt's own interface loops for ever when asked
// for the word or sentence at the end of the text, and reports its attributes as empty runs, after
// which a reader drops the line's last character ("2800" read for 28000).

#include <QAccessible>
#include <QAccessibleWidget>

class QLineEdit;

namespace ui {

// The piece of a one-line `text` at, before or after `offset` for a boundary: a grapheme; a word
// with the spaces after it (a space-separated run, so "€28.001" stays one word); a sentence; or
// the whole line. Every request ends, in steps bounded by the text's length; nothing found gives
// an empty text and -1, -1.
enum class Piece
{
    At,
    Before,
    After
};
QString textPiece(const QString& text, Piece piece, int offset,
                  QAccessible::TextBoundaryType boundary, int* start, int* end);

// Where a caret at `offset` lands moved a piece on (Piece::After) or back (Piece::Before): the
// next or the previous piece's start, the text's ends at most. Pieces as textPiece's; a word
// starts after a space, and so does a line.
int caretStep(const QString& text, Piece direction, int offset,
              QAccessible::TextBoundaryType boundary);

// A read-only text as screen readers read it, whole from content(): no selection, no geometry,
// one attribute run over it all, pieces as of one line (textPiece). A text of several lines, or
// with a caret that moves, overrides the pieces and the caret.
class ReadOnlyTextInterface : public QAccessibleTextInterface
{
public:
    virtual QString content() const = 0;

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
    int characterCount() const override { return int(content().size()); }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override;
};

class LineEditInterface : public QAccessibleWidget,
                          public QAccessibleTextInterface,
                          public QAccessibleEditableTextInterface
{
public:
    explicit LineEditInterface(QLineEdit* edit);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void setText(QAccessible::Text t, const QString& text) override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    // QAccessibleTextInterface
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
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
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

private:
    QLineEdit* edit() const;
    // What a reader may read: the text, or stars for a hidden one.
    QString shown() const;
    // -2 stands for the caret, -1 for the end.
    int resolved(int offset) const;
};

} // namespace ui
