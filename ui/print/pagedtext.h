#pragma once

// A document of blocks of lines laid out on pages, the same way on paper, in a PDF and in a
// preview: a title and header lines on the first page, then the blocks, none split across
// pages, each page numbered "1/3" at its foot. Laid out once in points (1/72 inch), so every
// device breaks the pages at the same places.

#include <QList>
#include <QPageRanges>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;
class QPagedPaintDevice;

namespace print {

struct PagedText
{
    QString title;
    QStringList header;        // under the title
    QList<QStringList> blocks; // each kept on one page
};

class PagedLayout
{
public:
    static constexpr QSizeF kA4{595.0, 842.0}; // points
    static constexpr double kMargin = 50.0;    // points, each side
    static constexpr double kTextSize = 11.0;  // points
    static constexpr double kTitleSize = 16.0; // points

    explicit PagedLayout(PagedText text, QSizeF page = kA4);

    int pageCount() const { return int(pages_.size()); }
    QSizeF pageSize() const { return page_; }
    // The lines of a page as laid out, wrapped where they are wider than the text area; for the
    // preview's screen readers and for tests.
    QStringList pageLines(int page) const;
    // Paints a page into `target`, a rectangle of the page's proportions in the painter's units.
    void paintPage(QPainter& painter, int page, const QRectF& target) const;
    // Every page on a device whose painter is open on its first page.
    void paintAll(QPainter& painter, QPagedPaintDevice& device) const;

private:
    struct Line
    {
        QString text;
        double y = 0.0; // points from the page's top, of the line's top
        bool title = false;
    };
    QList<QList<Line>> pages_;
    QSizeF page_;
};

// Documents one after the other as one print job numbers its pages, from 1: how many, and those
// pages in `wanted` (every page when it is empty) painted on a device whose painter is open on its
// first page, the whole run `copies` times over, each page on a sheet of its own. Each document
// keeps its own page numbers at its feet.
int pageCount(const QList<const PagedLayout*>& documents);
void paintPages(QPainter& painter, QPagedPaintDevice& device,
                const QList<const PagedLayout*>& documents, const QPageRanges& wanted = {},
                int copies = 1);

// The documents as one PDF, one after the other, each numbered on its own: for a download (the
// browser's) or a file written whole (tax::writeWholeFile, the desktop's "Salva PDF...").
// Throws print::Error with the reason.
QByteArray pdfBytes(const QList<const PagedLayout*>& documents, const QString& title);

} // namespace print
