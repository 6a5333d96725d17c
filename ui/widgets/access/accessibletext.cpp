#include "ui/widgets/access/accessibletext.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace ui {

namespace {

// Where the pieces of `text` start for a boundary, then the text's length: strictly increasing,
// {0} alone for an empty text.
QList<int> pieceStarts(const QString& text, QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    QList<int> starts{0};
    if (length == 0)
        return starts;
    switch (boundary) {
    case QAccessible::WordBoundary:
        for (int i = 1; i < length; ++i)
            if (text[i - 1].isSpace() && !text[i].isSpace())
                starts << i;
        break;
    case QAccessible::CharBoundary:
    case QAccessible::SentenceBoundary: {
        QTextBoundaryFinder finder(boundary == QAccessible::CharBoundary
                                       ? QTextBoundaryFinder::Grapheme
                                       : QTextBoundaryFinder::Sentence,
                                   text);
        // Each step moves on or gives -1, so the loop ends within `length` steps.
        for (qsizetype at = finder.toNextBoundary(); at > 0 && at < length;
             at = finder.toNextBoundary())
            starts << int(at);
        break;
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    case QAccessible::NoBoundary:
        break;
    }
    starts << length;
    return starts;
}

// The accessor of QLineEdit's caret rectangle, which it keeps for its subclasses.
struct CaretAccess : QLineEdit
{
    using QLineEdit::cursorRect;
};

} // namespace

QString textPiece(const QString& text, Piece piece, int offset,
                  QAccessible::TextBoundaryType boundary, int* start, int* end)
{
    *start = *end = -1;
    const int length = int(text.size());
    if (offset < 0 || offset > length || length == 0)
        return {};
    const QList<int> starts = pieceStarts(text, boundary);
    const int pieces = int(starts.size()) - 1;
    // The piece holding `offset`; at the end of the text the last one, except for characters,
    // where the end holds none (it then counts as a piece past the last).
    int at = int(std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin()) - 1;
    if (offset == length)
        at = boundary == QAccessible::CharBoundary ? pieces : pieces - 1;
    const int wanted = piece == Piece::At ? at : piece == Piece::Before ? at - 1 : at + 1;
    if (wanted < 0 || wanted >= pieces)
        return {};
    *start = starts[wanted];
    *end = starts[wanted + 1];
    return text.mid(*start, *end - *start);
}

int caretStep(const QString& text, Piece direction, int offset,
              QAccessible::TextBoundaryType boundary)
{
    const int length = int(text.size());
    offset = std::clamp(offset, 0, length);
    const QList<int> starts = pieceStarts(text, boundary);
    if (direction == Piece::After) {
        const auto next = std::upper_bound(starts.begin(), starts.end(), offset);
        return next == starts.end() ? length : *next;
    }
    const auto at = std::lower_bound(starts.begin(), starts.end(), offset);
    return at == starts.begin() ? 0 : *(at - 1);
}

LineEditInterface::LineEditInterface(QLineEdit* edit)
    : QAccessibleWidget(edit, QAccessible::EditableText)
{
}

QLineEdit* LineEditInterface::edit() const
{
    return static_cast<QLineEdit*>(widget());
}

QString LineEditInterface::shown() const
{
    switch (edit()->echoMode()) {
    case QLineEdit::Normal:
        return edit()->text();
    case QLineEdit::NoEcho:
        return {};
    case QLineEdit::Password:
    case QLineEdit::PasswordEchoOnEdit:
        break;
    }
    return QString(edit()->text().size(), u'*');
}

int LineEditInterface::resolved(int offset) const
{
    if (offset == -2)
        return edit()->cursorPosition();
    if (offset == -1)
        return characterCount();
    return offset;
}

QAccessible::State LineEditInterface::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = edit()->isReadOnly();
    state.editable = !state.readOnly;
    state.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
    state.selectableText = true;
    return state;
}

QString LineEditInterface::text(QAccessible::Text t) const
{
    QString text;
    if (t == QAccessible::Value)
        text = shown();
    if (text.isEmpty())
        text = QAccessibleWidget::text(t);
    if (text.isEmpty() && t == QAccessible::Description)
        text = edit()->placeholderText();
    return text;
}

void LineEditInterface::setText(QAccessible::Text t, const QString& text)
{
    if (t != QAccessible::Value) {
        QAccessibleWidget::setText(t, text);
        return;
    }
    edit()->setText(text);
}

void* LineEditInterface::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (t == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

void LineEditInterface::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex != 0 || !edit()->hasSelectedText())
        return;
    *startOffset = edit()->selectionStart();
    *endOffset = edit()->selectionEnd();
}

int LineEditInterface::selectionCount() const
{
    return edit()->hasSelectedText() ? 1 : 0;
}

void LineEditInterface::addSelection(int startOffset, int endOffset)
{
    setSelection(0, startOffset, endOffset);
}

void LineEditInterface::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        edit()->deselect();
}

void LineEditInterface::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const int length = characterCount();
    startOffset = std::clamp(resolved(startOffset), 0, length);
    endOffset = std::clamp(resolved(endOffset), 0, length);
    edit()->setSelection(startOffset, endOffset - startOffset);
}

int LineEditInterface::cursorPosition() const
{
    return edit()->cursorPosition();
}

void LineEditInterface::setCursorPosition(int position)
{
    edit()->setCursorPosition(std::clamp(resolved(position), 0, characterCount()));
}

QString LineEditInterface::text(int startOffset, int endOffset) const
{
    const QString text = shown();
    startOffset = std::clamp(resolved(startOffset), 0, int(text.size()));
    endOffset = std::clamp(resolved(endOffset), startOffset, int(text.size()));
    return text.mid(startOffset, endOffset - startOffset);
}

QString LineEditInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    return textPiece(shown(), Piece::Before, resolved(offset), boundaryType, startOffset,
                     endOffset);
}

QString LineEditInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                           int* startOffset, int* endOffset) const
{
    return textPiece(shown(), Piece::After, resolved(offset), boundaryType, startOffset, endOffset);
}

QString LineEditInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const
{
    return textPiece(shown(), Piece::At, resolved(offset), boundaryType, startOffset, endOffset);
}

int LineEditInterface::characterCount() const
{
    return int(shown().size());
}

QRect LineEditInterface::characterRect(int offset) const
{
    const QString text = shown();
    offset = resolved(offset);
    if (offset < 0 || offset >= text.size())
        return {};
    // From the caret, which Qt places with its scrolling and margins, by the advance between.
    const QFontMetrics metrics(edit()->font());
    const QRect caret = (edit()->*&CaretAccess::cursorRect)();
    const int caretAt = edit()->cursorPosition();
    const int x = caret.center().x() + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(caretAt));
    const QRect character(x, caret.top(), metrics.horizontalAdvance(text.mid(offset, 1)),
                          caret.height());
    return character.translated(edit()->mapToGlobal(QPoint(0, 0)));
}

int LineEditInterface::offsetAtPoint(const QPoint& point) const
{
    const QPoint local = edit()->mapFromGlobal(point);
    if (!edit()->rect().contains(local))
        return -1;
    return edit()->cursorPositionAt(local);
}

void LineEditInterface::scrollToSubstring(int startIndex, int /*endIndex*/)
{
    setCursorPosition(startIndex);
}

QString LineEditInterface::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run over the whole line: the box shows its text in one font and colour.
    *startOffset = *endOffset = -1;
    offset = resolved(offset);
    const int length = characterCount();
    if (offset < 0 || offset > length)
        return {};
    *startOffset = 0;
    *endOffset = length;
    return {};
}

void LineEditInterface::deleteText(int startOffset, int endOffset)
{
    replaceText(startOffset, endOffset, {});
}

void LineEditInterface::insertText(int offset, const QString& text)
{
    replaceText(offset, offset, text);
}

void LineEditInterface::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (edit()->isReadOnly())
        return;
    const int length = characterCount();
    startOffset = std::clamp(resolved(startOffset), 0, length);
    endOffset = std::clamp(resolved(endOffset), startOffset, length);
    edit()->setCursorPosition(startOffset);
    if (endOffset > startOffset)
        edit()->setSelection(startOffset, endOffset - startOffset);
    edit()->insert(text);
}

void ReadOnlyTextInterface::selection(int /*selectionIndex*/, int* startOffset,
                                      int* endOffset) const
{
    *startOffset = *endOffset = 0;
}

QString ReadOnlyTextInterface::text(int startOffset, int endOffset) const
{
    const QString text = content();
    const int length = int(text.size());
    startOffset = std::clamp(startOffset, 0, length);
    endOffset = endOffset < 0 ? length : std::clamp(endOffset, startOffset, length);
    return text.mid(startOffset, endOffset - startOffset);
}

QString ReadOnlyTextInterface::textBeforeOffset(int offset,
                                                QAccessible::TextBoundaryType boundaryType,
                                                int* startOffset, int* endOffset) const
{
    return textPiece(content(), Piece::Before, offset, boundaryType, startOffset, endOffset);
}

QString ReadOnlyTextInterface::textAfterOffset(int offset,
                                               QAccessible::TextBoundaryType boundaryType,
                                               int* startOffset, int* endOffset) const
{
    return textPiece(content(), Piece::After, offset, boundaryType, startOffset, endOffset);
}

QString ReadOnlyTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                            int* startOffset, int* endOffset) const
{
    return textPiece(content(), Piece::At, offset, boundaryType, startOffset, endOffset);
}

QString ReadOnlyTextInterface::attributes(int offset, int* startOffset, int* endOffset) const
{
    // One run over the whole text: no font change a reader could tell.
    *startOffset = *endOffset = -1;
    const int length = characterCount();
    if (offset < 0 || offset > length)
        return {};
    *startOffset = 0;
    *endOffset = length;
    return {};
}

} // namespace ui
