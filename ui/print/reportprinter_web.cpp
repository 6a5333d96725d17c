// The report's job in the browser: the rows laid out as on paper in a page of their own, handed
// to the browser's print dialog (which also offers to save a PDF). The browser has no printers
// of its own to choose from and no print threads; the dialog is the browser's.

#include "ui/print/reportprinter.h"

#include <QString>
#include <emscripten.h>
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

QString escaped(const QString& row)
{
    return row.toHtmlEscaped();
}

} // namespace

namespace print {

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

void ReportPrinter::printPages(Painting /*painting*/)
{
    throw Error("Printing these pages is not available in the browser");
}

} // namespace print
