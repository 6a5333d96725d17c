#include "ui/print/pagedtext.h"

#include "ui/print/reportprinter.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>
#include <cmath>

namespace print {

namespace {

constexpr double kLineGap = 1.35;  // line height over text size
constexpr double kBlockGap = 10.0; // points between blocks
constexpr double kFoot = 24.0;     // points kept for the page number
// Text is measured at this many pixels per point, where hinting no longer changes widths much.
constexpr double kMeasure = 10.0;

QFont fontAt(double points, double pixelsPerPoint, bool bold)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, int(std::lround(points * pixelsPerPoint))));
    font.setBold(bold);
    return font;
}

// Lines broken between words to fit a width in points; a word wider than that stands alone.
class Wrapper
{
public:
    Wrapper(double width, bool title)
        : font_(fontAt(title ? PagedLayout::kTitleSize : PagedLayout::kTextSize, kMeasure, title)),
          metrics_(font_), width_(width * kMeasure)
    {
        option_.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    QStringList operator()(const QString& line) const
    {
        if (line.isEmpty() || metrics_.horizontalAdvance(line) <= width_)
            return {line};
        QTextLayout layout(line, font_);
        layout.setTextOption(option_);
        QStringList rows;
        layout.beginLayout();
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width_);
            rows << line.mid(row.textStart(), row.textLength()).trimmed();
        }
        layout.endLayout();
        return rows;
    }

private:
    QFont font_;
    QFontMetricsF metrics_;
    QTextOption option_;
    double width_; // pixels at kMeasure
};

} // namespace

PagedLayout::PagedLayout(PagedText text, QSizeF page) : page_(page)
{
    const double width = page.width() - 2 * kMargin;
    const double bottom = page.height() - kMargin - kFoot;
    const double textLine = kTextSize * kLineGap;
    QList<Line> current;
    double y = kMargin;
    const Wrapper titleRows(width, true);
    const Wrapper rowsOf(width, false);
    for (const QString& row : titleRows(text.title)) {
        current.append({row, y, true});
        y += kTitleSize * kLineGap;
    }
    for (const QString& line : text.header) {
        for (const QString& row : rowsOf(line)) {
            current.append({row, y, false});
            y += textLine;
        }
    }
    y += kBlockGap;
    for (const QStringList& block : text.blocks) {
        QStringList rows;
        for (const QString& line : block)
            rows << rowsOf(line);
        const double height = rows.size() * textLine;
        // A block that would cross the foot starts a new page, unless it is the page's first.
        if (y + height > bottom && y > kMargin) {
            pages_.append(current);
            current.clear();
            y = kMargin;
        }
        for (const QString& row : rows) {
            if (y + textLine > bottom + textLine * 0.01 && !current.isEmpty()) {
                pages_.append(current); // a block longer than a page goes on over the next
                current.clear();
                y = kMargin;
            }
            current.append({row, y, false});
            y += textLine;
        }
        y += kBlockGap;
    }
    if (!current.isEmpty() || pages_.isEmpty())
        pages_.append(current);
}

QStringList PagedLayout::pageLines(int page) const
{
    QStringList lines;
    for (const Line& line : pages_.at(page))
        lines << line.text;
    lines << QStringLiteral("%1/%2").arg(page + 1).arg(pageCount());
    return lines;
}

void PagedLayout::paintPage(QPainter& painter, int page, const QRectF& target) const
{
    const double scale = target.width() / page_.width();
    const QFont text = fontAt(kTextSize, scale, false);
    const QFont title = fontAt(kTitleSize, scale, true);
    painter.save();
    painter.setPen(Qt::black);
    for (const Line& line : pages_.at(page)) {
        painter.setFont(line.title ? title : text);
        const double ascent = QFontMetricsF(painter.font()).ascent();
        painter.drawText(
            QPointF(target.left() + kMargin * scale, target.top() + line.y * scale + ascent),
            line.text);
    }
    painter.setFont(text);
    const QRectF foot(target.left(), target.top() + (page_.height() - kMargin - kFoot / 2) * scale,
                      target.width(), kFoot * scale);
    painter.drawText(foot, Qt::AlignHCenter | Qt::AlignTop,
                     QStringLiteral("%1/%2").arg(page + 1).arg(pageCount()));
    painter.restore();
}

namespace {

// The page's points onto the device's paint area, its proportions kept.
QRectF pageArea(const QPainter& painter, QSizeF page)
{
    const QRect area = painter.viewport();
    const double scale = std::min(area.width() / page.width(), area.height() / page.height());
    return {double(area.left()), double(area.top()), page.width() * scale, page.height() * scale};
}

} // namespace

void PagedLayout::paintAll(QPainter& painter, QPagedPaintDevice& device) const
{
    const QRectF target = pageArea(painter, page_);
    for (int page = 0; page < pageCount(); ++page) {
        if (page > 0 && !device.newPage())
            throw Error("Cannot start a new page", Error::Cause::NewPage);
        paintPage(painter, page, target);
    }
}

int pageCount(const QList<const PagedLayout*>& documents)
{
    int pages = 0;
    for (const PagedLayout* document : documents)
        pages += document->pageCount();
    return pages;
}

void paintPages(QPainter& painter, QPagedPaintDevice& device,
                const QList<const PagedLayout*>& documents, const QPageRanges& wanted, int copies)
{
    bool first = true;
    for (int copy = 0; copy < copies; ++copy) {
        int number = 0; // the job's page, from 1
        for (const PagedLayout* document : documents) {
            const QRectF target = pageArea(painter, document->pageSize());
            for (int page = 0; page < document->pageCount(); ++page) {
                ++number;
                if (!wanted.isEmpty() && !wanted.contains(number))
                    continue;
                if (!first && !device.newPage())
                    throw Error("Cannot start a new page", Error::Cause::NewPage);
                first = false;
                document->paintPage(painter, page, target);
            }
        }
    }
}

QByteArray pdfBytes(const QList<const PagedLayout*>& documents, const QString& title)
{
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    QPdfWriter writer(&out);
    writer.setTitle(title);
    writer.setCreator(QStringLiteral("Veldrano"));
    writer.setPageSize(QPageSize(documents.front()->pageSize(), QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer.setResolution(300);
    QPainter painter;
    if (!painter.begin(&writer))
        throw Error(out.errorString().toStdString());
    for (qsizetype i = 0; i < documents.size(); ++i) {
        if (i > 0 && !writer.newPage())
            throw Error("Cannot start a new page", Error::Cause::NewPage);
        documents[i]->paintAll(painter, writer);
    }
    if (!painter.end())
        throw Error(out.errorString().toStdString());
    return bytes;
}

} // namespace print
