// Exercise sheets: a sheet of 20 exercises (income tax or pay slips) with its key made, laid out on
// pages and shown in the preview within one 60 Hz frame (16.7 ms) at scale 2 (QT_SCALE_FACTOR=2
// unless set otherwise), and both written as a PDF within 200 ms.

#include "bench/window/scale2main.h"
#include "tax/sheet.h"
#include "tax/textfile.h"
#include "ui/pages/esercizipage.h"
#include "ui/platform/programfolder.h"
#include "ui/print/pagedtext.h"
#include "ui/print/reportprinter.h"
#include "ui/widgets/utf8.h"

#include <QComboBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

tax::SheetDefinition twentyExercises(std::uint32_t number)
{
    tax::SheetDefinition definition;
    definition.number = number;
    definition.tableName = "IRPEF 2024";
    definition.table = tax::bracketTable(tax::ModuleState{});
    definition.choices.count = 20;
    definition.choices.ticks = tax::Ticks::Both;
    for (tax::Item& item : definition.choices.detrazioni)
        item.text = "500";
    for (tax::Item& item : definition.choices.deduzioni)
        item.text = "1000";
    definition.asked.assign(definition.asked.size(), true);
    definition.date = "21/12/2026";
    return definition;
}

print::PagedText paged(const tax::SheetText& text)
{
    print::PagedText out;
    out.title = ui::fromUtf8(text.title);
    for (const std::string& line : text.header)
        out.header << ui::fromUtf8(line);
    for (const auto& block : text.blocks) {
        QStringList lines;
        for (const std::string& line : block)
            lines << ui::fromUtf8(line);
        out.blocks << lines;
    }
    return out;
}

// A new sheet number on the page: the sheet and its key drawn, written, laid out and repainted;
// of the income tax (0) or of pay slips (1).
void BM_EserciziNewSheet(benchmark::State& st)
{
    print::ReportPrinter printer;
    ui::EserciziPage page(VELDRANO_SOURCE_DIR "/data", printer);
    page.resize(884, 590);
    page.ComboBoxTipo->setCurrentIndex(int(st.range(0)));
    page.EditNumeroEsercizi->setValue(20);
    if (!shownOrSkipped(page, st))
        return;
    int number = 1;
    for (auto _ : st) {
        page.EditNumeroScheda->setValue(number = number % 99999 + 1);
        page.repaint();
    }
    st.counters["scale"] = page.devicePixelRatioF();
}
BENCHMARK(BM_EserciziNewSheet)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The sheet and its key written as one PDF.
void BM_EserciziPdf(benchmark::State& st)
{
    const tax::SheetDefinition definition = twentyExercises(48213);
    const print::PagedLayout sheet(paged(tax::sheetText(definition, tax::kItalian)));
    const print::PagedLayout key(paged(tax::keyText(definition, tax::kItalian)));
    QTemporaryDir dir;
    const std::filesystem::path pdf = ui::nativePath(dir.filePath(QStringLiteral("scheda.pdf")));
    for (auto _ : st) {
        const QByteArray bytes = print::pdfBytes({&sheet, &key}, QStringLiteral("Scheda"));
        tax::writeWholeFile(pdf, std::string_view(bytes.constData(), std::size_t(bytes.size())));
    }
    st.counters["pages"] = sheet.pageCount() + key.pageCount();
}
BENCHMARK(BM_EserciziPdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return runBenchmarksAtScale2(argc, argv);
}
