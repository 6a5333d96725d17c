// The report's job in the browser: the rows laid out as on paper in a page of their own, handed
// to the browser's print dialog (which also offers to save a PDF); any other document as the
// pictures of its pages, one on each sheet. The browser has no printers of its own to choose
// from and no print threads; the dialog is the browser's.

#include "ui/print/pagedtext.h"
#include "ui/print/pageimages.h"
#include "ui/print/reportprinter.h"

#include <QBuffer>
#include <QString>
#include <emscripten.h>
#include <exception>
#include <string>

// The page is printed from a frame of its own, so only the report is on paper. The frame takes
// the focus to print; the keys go back to the program's canvas afterwards, or they would reach
// the removed frame until the next click.
// clang-format off
EM_JS(void, veldrano_print_page, (const char* html), {
    const frame = document.createElement('iframe');
    const focused = document.activeElement;
    frame.style.cssText = 'position:fixed;right:0;bottom:0;width:0;height:0;border:0';
    frame.onload = function() {
        frame.contentWindow.focus();
        frame.contentWindow.print();
        if (focused && focused.focus)
            focused.focus();
        setTimeout(function() { frame.remove(); }, 1000);
    };
    frame.srcdoc = UTF8ToString(html);
    document.body.appendChild(frame);
});
// clang-format on

namespace {

// Pages are pictured finely enough for paper; a page of text is some 100 kB as PNG.
constexpr int kPictureDpi = 200;

QString escaped(const QString& row)
{
    return row.toHtmlEscaped();
}

QString pngData(const QImage& image)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toBase64());
}

// Each picture fills an A4 sheet with no margin of the browser's, as the page's own margins are
// in the picture; a sheet a little shorter than A4 keeps rounding from adding an empty one.
QString pagesHtml(const QList<print::PageImage>& pages)
{
    const QString title = pages.front().text.section(u'\n', 0, 0);
    QString html = QStringLiteral("<!doctype html><html lang=\"it\"><head><meta charset=\"utf-8\">"
                                  "<title>Veldrano - ") +
                   escaped(title) +
                   QStringLiteral("</title><style>"
                                  "@page { size: A4; margin: 0; }"
                                  "body { margin: 0; }"
                                  "img { display: block; width: 210mm; height: 296.5mm; "
                                  "break-after: page; }"
                                  "img:last-child { break-after: auto; }"
                                  "</style></head><body>");
    for (const print::PageImage& page : pages)
        html += QStringLiteral("<img class=\"page\" alt=\"") + escaped(page.text) +
                QStringLiteral("\" src=\"data:image/png;base64,") + pngData(page.image) +
                QStringLiteral("\">");
    html += QStringLiteral("</body></html>");
    return html;
}

} // namespace

namespace print {

QString destination()
{
    return QStringLiteral("con la finestra di stampa del browser");
}

struct ReportPrinter::State
{
    std::function<void(int row)> rowDrawn;
};

ReportPrinter::ReportPrinter() : state_(std::make_shared<State>()) {}

ReportPrinter::~ReportPrinter() = default;

void ReportPrinter::setRowDrawnHook(std::function<void(int row)> hook)
{
    state_->rowDrawn = std::move(hook);
}

QString ReportPrinter::sentNotice() const
{
    return QStringLiteral("Stampa passata alla finestra di stampa del browser");
}

// The browser's dialog answers for itself; there is no job to wait for.
void ReportPrinter::setTimeLimit(std::chrono::milliseconds /*limit*/) {}

// One page, each row on a line of its own from the page's top-left corner, in the printed face
// (Arial's stand-in) at 10 points.
void ReportPrinter::print(const QStringList& lines)
{
    QString html =
        QStringLiteral("<!doctype html><html lang=\"it\"><head><meta charset=\"utf-8\">"
                       "<title>Veldrano - Prospetto riassuntivo</title><style>"
                       "@page { size: A4; margin: 10mm; }"
                       "body { margin: 0; font: 10pt 'Liberation Sans', Arial, sans-serif; }"
                       "div { white-space: pre; line-height: 1.3; }"
                       "</style></head><body>");
    for (int i = 0; i < lines.size(); ++i) {
        html += QStringLiteral("<div>") + escaped(lines.at(i)) + QStringLiteral("</div>");
        if (state_->rowDrawn)
            state_->rowDrawn(i);
    }
    html += QStringLiteral("</body></html>");
    veldrano_print_page(html.toStdString().c_str());
}

// The pages drawn are handed over even when the painting fails, as on a printer.
void ReportPrinter::printPages(Painting painting)
{
    QList<PageImage> pages;
    std::exception_ptr failure;
    try {
        paintPageImages(painting, PagedLayout::kA4, kPictureDpi, pages);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!pages.isEmpty())
        veldrano_print_page(pagesHtml(pages).toStdString().c_str());
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace print
