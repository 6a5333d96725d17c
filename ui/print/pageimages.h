#pragma once

// Pages painted into pictures, for a print system that is handed pictures of pages (the
// browser's print dialog): any painting made for a paged device, each page kept as an image
// together with the texts drawn on it, for the picture's text alternative.

#include "ui/print/reportprinter.h"

#include <QImage>
#include <QList>
#include <QSizeF>
#include <QString>

namespace print {

struct PageImage
{
    QImage image; // greyscale, the whole page
    QString text; // the texts drawn, one line for each baseline, top to bottom as drawn
};

// Runs `painting` on pages of `size` points at `dpi` dots per inch, the painter open on the
// first. The pages drawn so far are in `pages` also when `painting` throws; the exception goes
// on to the caller.
void paintPageImages(const ReportPrinter::Painting& painting, QSizeF size, int dpi,
                     QList<PageImage>& pages);

} // namespace print
