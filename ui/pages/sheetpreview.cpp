#include "ui/pages/sheetpreview.h"

#include "ui/print/pagedtext.h"

#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

namespace ui {

namespace {

constexpr int kGap = 10; // pixels between pages and around them

} // namespace

SheetPreview::SheetPreview(QWidget* parent) : QAbstractScrollArea(parent)
{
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
    QStringList lines;
    for (const auto& document : documents_) {
        for (int page = 0; page < document->pageCount(); ++page)
            lines << document->pageLines(page);
    }
    setAccessibleDescription(lines.join(u'\n'));
    fit();
    viewport()->update();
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
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up:
        bar->triggerAction(QAbstractSlider::SliderSingleStepSub);
        break;
    case Qt::Key_Down:
        bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        break;
    case Qt::Key_PageUp:
        bar->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Home:
        bar->triggerAction(QAbstractSlider::SliderToMinimum);
        break;
    case Qt::Key_End:
        bar->triggerAction(QAbstractSlider::SliderToMaximum);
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
