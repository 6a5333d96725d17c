#pragma once

// The preview of documents' pages as they print: each page drawn by the printing layer's own
// layout, as wide as the view, one under the other; scrolls by wheel and bar. The keys move a
// reading line (Up, Down; Page Up, Page Down by page; Home, End: the first line, the last) and
// scroll it into view, and a caret along the lines (Left, Right; with Ctrl by word; Home first
// to the line's start); a screen reader reads the line, the word or the character reached
// (sheetpreviewtext.h).

#include <QAbstractScrollArea>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace print {
class PagedLayout;
}

namespace ui {

class SheetPreview : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit SheetPreview(QWidget* parent = nullptr);
    ~SheetPreview() override;

    // The documents' pages one after the other; nothing shown for none.
    using Documents = std::vector<std::shared_ptr<const print::PagedLayout>>;
    void setDocuments(Documents documents);
    const Documents& documents() const { return documents_; }
    int pageCount() const;

    // Every line of every page in order, and the one the keys have reached (0 with none).
    const QStringList& lines() const { return lines_; }
    int readingLine() const { return line_; }
    // The lines joined by line breaks; where a line starts in it, and the line at an offset.
    const QString& readingText() const { return text_; }
    int lineStart(int line) const;
    int lineAt(int offset) const;
    // Makes `line` the reading line, scrolled into view, the caret at its start, and tells
    // screen readers.
    void readLine(int line);
    // The caret, an offset in readingText(), in the reading line; moving it there moves the
    // reading line with it.
    int caret() const { return caret_; }
    void moveCaret(int offset);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int pageWidth() const;
    int pageHeight() const;
    void fit();

    Documents documents_;
    QStringList lines_;
    QList<int> pageOfLine_; // the page each line is on, from 0
    QList<int> starts_;     // where each line starts in text_
    QString text_;
    int line_ = 0;
    int caret_ = 0;
};

} // namespace ui
