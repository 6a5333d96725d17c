#include "ui/pages/sheetpreviewtext.h"

#include "ui/pages/sheetpreview.h"

namespace ui {

namespace {

QAccessibleInterface* previewInterface(const QString& className, QObject* object)
{
    if (className == QLatin1String("ui::SheetPreview") && object)
        return new PreviewTextInterface(static_cast<SheetPreview*>(object));
    return nullptr;
}

} // namespace

void installPreviewReader()
{
    static const bool installed = [] {
        QAccessible::installFactory(previewInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

PreviewTextInterface::PreviewTextInterface(SheetPreview* preview)
    : QAccessibleWidget(preview, QAccessible::EditableText)
{
}

SheetPreview* PreviewTextInterface::preview() const
{
    return static_cast<SheetPreview*>(widget());
}

QAccessible::State PreviewTextInterface::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    return state;
}

void* PreviewTextInterface::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

int PreviewTextInterface::cursorPosition() const
{
    return preview()->caret();
}

void PreviewTextInterface::setCursorPosition(int position)
{
    preview()->moveCaret(position);
}

void PreviewTextInterface::scrollToSubstring(int startIndex, int /*endIndex*/)
{
    setCursorPosition(startIndex);
}

QString PreviewTextInterface::content() const
{
    return preview()->readingText();
}

QString PreviewTextInterface::piece(Piece wanted, int offset,
                                    QAccessible::TextBoundaryType boundary, int* start,
                                    int* end) const
{
    *start = *end = -1;
    const QString text = content();
    const int length = int(text.size());
    if (offset == -2)
        offset = cursorPosition();
    if (offset < 0 || offset > length || length == 0)
        return {};
    if (boundary == QAccessible::NoBoundary) {
        if (wanted != Piece::At)
            return {};
        *start = 0;
        *end = length;
        return text;
    }
    const int lines = int(preview()->lines().size());
    int line = preview()->lineAt(offset);
    if (boundary == QAccessible::LineBoundary || boundary == QAccessible::ParagraphBoundary) {
        line += wanted == Piece::At ? 0 : wanted == Piece::Before ? -1 : 1;
        if (line < 0 || line >= lines)
            return {};
        *start = preview()->lineStart(line);
        *end = line + 1 < lines ? preview()->lineStart(line + 1) : length;
        return text.mid(*start, *end - *start);
    }
    // Characters, words and sentences within the line, its line break the line's last character.
    const int from = preview()->lineStart(line);
    const int to = line + 1 < lines ? preview()->lineStart(line + 1) : length;
    const QString found =
        textPiece(text.mid(from, to - from), wanted, offset - from, boundary, start, end);
    if (*start < 0)
        return {};
    *start += from;
    *end += from;
    return found;
}

QString PreviewTextInterface::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                               int* startOffset, int* endOffset) const
{
    return piece(Piece::Before, offset, boundary, startOffset, endOffset);
}

QString PreviewTextInterface::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                              int* startOffset, int* endOffset) const
{
    return piece(Piece::After, offset, boundary, startOffset, endOffset);
}

QString PreviewTextInterface::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                           int* startOffset, int* endOffset) const
{
    return piece(Piece::At, offset, boundary, startOffset, endOffset);
}

} // namespace ui
