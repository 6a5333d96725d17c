#include "ui/pages/sheetpreview.h"

#include "ui/pages/sheetpreviewtext.h"
#include "ui/print/pagedtext.h"
#include "ui/widgets/access/accessibletext.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>

namespace ui {

namespace {

constexpr int kGap = 10; // pixels between pages and around them

} // namespace

SheetPreview::SheetPreview(QWidget* parent) : QAbstractScrollArea(parent)
{
    installPreviewReader();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn); // the width of a page never jumps
    setFocusPolicy(Qt::StrongFocus);                   // read and scrolled by keys
    verticalScrollBar()->setSingleStep(20);
}

SheetPreview::~SheetPreview() = default;

int SheetPreview::pageWidth() const
{
    return std::max(100, viewport()->width() - 2 * kGap);
}

// Every document's pages have the first one's proportions (A4).
int SheetPreview::pageHeight() const
{
    if (documents_.empty())
        return 0;
    const QSizeF size = documents_.front()->pageSize();
    return int(pageWidth() * size.height() / size.width());
}

int SheetPreview::pageCount() const
{
    int count = 0;
    for (const auto& document : documents_)
        count += document->pageCount();
    return count;
}

void SheetPreview::setDocuments(Documents documents)
{
    documents_ = std::move(documents);
    lines_.clear();
    pageOfLine_.clear();
    starts_.clear();
    int at = 0;
    for (const auto& document : documents_) {
        for (int page = 0; page < document->pageCount(); ++page, ++at) {
            for (const QString& line : document->pageLines(page)) {
                starts_ << (lines_.isEmpty() ? 0 : int(starts_.last() + lines_.last().size() + 1));
                lines_ << line;
                pageOfLine_ << at;
            }
        }
    }
    text_ = lines_.join(u'\n');
    line_ = 0;
    caret_ = 0;
    fit();
    viewport()->update();
}

int SheetPreview::lineStart(int line) const
{
    return line >= 0 && line < int(starts_.size()) ? starts_[line] : 0;
}

int SheetPreview::lineAt(int offset) const
{
    const auto after = std::upper_bound(starts_.begin(), starts_.end(), offset);
    return std::max(0, int(after - starts_.begin()) - 1);
}

void SheetPreview::readLine(int line)
{
    if (lines_.isEmpty())
        return;
    moveCaret(lineStart(std::clamp(line, 0, int(lines_.size()) - 1)));
}

void SheetPreview::moveCaret(int offset)
{
    if (lines_.isEmpty())
        return;
    caret_ = std::clamp(offset, 0, int(text_.size()));
    line_ = lineAt(caret_);
    // The line's place on its page, as a share of the page's lines: near enough to scroll by.
    const int page = pageOfLine_[line_];
    const int first = int(pageOfLine_.indexOf(page));
    const int onPage = int(pageOfLine_.lastIndexOf(page)) - first + 1;
    const int h = pageHeight();
    const int y = kGap + page * (h + kGap) + h * (line_ - first) / std::max(1, onPage);
    QScrollBar* bar = verticalScrollBar();
    const int view = viewport()->height();
    if (y < bar->value() || y + 20 > bar->value() + view)
        bar->setValue(y - view / 3);
    QAccessibleTextCursorEvent moved(this, caret_);
    QAccessible::updateAccessibility(&moved);
}

void SheetPreview::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    painter.fillRect(event->rect(), QColor(128, 128, 128));
    painter.setRenderHint(QPainter::TextAntialiasing);
    const int w = pageWidth(), h = pageHeight();
    const int top = -verticalScrollBar()->value();
    int at = 0;
    for (const auto& document : documents_) {
        for (int page = 0; page < document->pageCount(); ++page, ++at) {
            const QRect target(kGap, top + kGap + at * (h + kGap), w, h);
            if (!target.intersects(event->rect()))
                continue;
            painter.fillRect(target, Qt::white);
            document->paintPage(painter, page, target);
        }
    }
}

void SheetPreview::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    fit();
}

void SheetPreview::keyPressEvent(QKeyEvent* event)
{
    // The first line of the reading line's page, and of the next page (none past the last).
    const int page = lines_.isEmpty() ? 0 : pageOfLine_[line_];
    const int pageStart = std::max(0, int(pageOfLine_.indexOf(page)));
    const int nextStart = int(pageOfLine_.indexOf(page + 1));
    switch (event->key()) {
    case Qt::Key_Up:
        readLine(line_ - 1);
        break;
    case Qt::Key_Down:
        readLine(line_ + 1);
        break;
    case Qt::Key_PageUp:
        readLine(line_ > pageStart ? pageStart : std::max(0, int(pageOfLine_.indexOf(page - 1))));
        break;
    case Qt::Key_PageDown:
        readLine(nextStart >= 0 ? nextStart : int(lines_.size()) - 1);
        break;
    case Qt::Key_Home:
        // The line's start, and from there the first line's; with Ctrl the first line's at once.
        if (caret_ != lineStart(line_) && !(event->modifiers() & Qt::ControlModifier))
            moveCaret(lineStart(line_));
        else
            readLine(0);
        break;
    case Qt::Key_End:
        readLine(int(lines_.size()) - 1);
        break;
    case Qt::Key_Left:
    case Qt::Key_Right:
        moveCaret(caretStep(text_, event->key() == Qt::Key_Right ? Piece::After : Piece::Before,
                            caret_,
                            event->modifiers() & Qt::ControlModifier ? QAccessible::WordBoundary
                                                                     : QAccessible::CharBoundary));
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
}

void SheetPreview::fit()
{
    const int total = kGap + pageCount() * (pageHeight() + kGap);
    QScrollBar* bar = verticalScrollBar();
    bar->setRange(0, std::max(0, total - viewport()->height()));
    bar->setPageStep(viewport()->height());
}

} // namespace ui
