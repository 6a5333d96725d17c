#include "ui/pages/esercizipage.h"

#include "ui/pages/exercisetrial.h"
#include "ui/pages/sheetpreview.h"
#include "ui/platform/localesettings.h"
#include "ui/platform/programfolder.h"
#include "ui/print/pagedtext.h"
#include "ui/print/reportprinter.h"
#include "ui/widgets/announcer.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/messagebox.h"
#include "ui/widgets/tablechooser.h"
#include "ui/widgets/tabledropdown.h"
#include "ui/widgets/utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStandardPaths>

namespace ui {

namespace {

enum Shown
{
    kSheet,
    kKey,
    kBoth
};

print::PagedText paged(const tax::SheetText& text)
{
    print::PagedText out;
    out.title = fromUtf8(text.title);
    for (const std::string& line : text.header)
        out.header << fromUtf8(line);
    for (const auto& block : text.blocks) {
        QStringList lines;
        for (const std::string& line : block)
            lines << fromUtf8(line);
        out.blocks << lines;
    }
    return out;
}

bool askOverwrite(QWidget* parent, const QString& path)
{
    QMessageBox box(QMessageBox::Question, applicationTitle(),
                    QStringLiteral("Il file esiste già:\n") + path +
                        QStringLiteral("\nSostituirlo con il nuovo PDF?"),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace

EserciziPage::EserciziPage(const std::filesystem::path& programFolder,
                           print::ReportPrinter& printer, QWidget* parent)
    : QWidget(parent), programFolder_(programFolder), printer_(printer),
      date_(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))), overwrite_(&askOverwrite)
{
    setObjectName(QStringLiteral("Esercizi"));
    savePicker_ = [this](QWidget* parent) {
        const QString folder =
            lastSaved_.empty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                               : shownPath(lastSaved_);
        return TableChooser::chooseSaving(parent, nativePath(folder), nativePath(pdfName()));
    };
    build();
    changed();
}

EserciziPage::~EserciziPage() = default;

void EserciziPage::setCalculator(const tax::BracketTable& table, const tax::Detrazioni& detrazioni,
                                 const tax::Deduzioni& deduzioni)
{
    ComboBoxTabella->setCalculatorTable(table);
    detrazioni_ = detrazioni;
    deduzioni_ = deduzioni;
    changed();
}

void EserciziPage::setDate(QString date)
{
    date_ = std::move(date);
    changed();
}

std::optional<tax::SheetDefinition> EserciziPage::definition() const
{
    const tax::Locale locale = localeSettings();
    const auto fail = [this](const QString& why) {
        setLabelText(LabelErrore, why);
        return std::nullopt;
    };
    tax::SheetDefinition definition;
    definition.number = std::uint32_t(EditNumeroScheda->value());
    definition.date = date_.toStdString();
    tax::ExerciseChoices& c = definition.choices;
    c.count = EditNumeroEsercizi->value();
    for (auto [box, value, what] : {std::tuple{EditRedditoDa, &c.from, "Il reddito più basso"},
                                    std::tuple{EditRedditoFinoA, &c.to, "Il reddito più alto"},
                                    std::tuple{EditPasso, &c.step, "Il passo"}}) {
        const std::optional<double> v = tax::tryParseStrict(box->text().toStdString(), locale);
        if (!v)
            return fail(QString::fromUtf8(what) + QStringLiteral(" \"") + box->text() +
                        QStringLiteral("\" non è un numero: scrivere solo cifre, senza punti "
                                       "delle migliaia."));
        *value = *v;
    }
    c.ticks = static_cast<tax::Ticks>(ComboBoxVoci->currentIndex());
    c.detrazioni = detrazioni_;
    c.deduzioni = deduzioni_;
    if (const std::string error = tax::choicesError(c); !error.empty())
        return fail(fromUtf8(error));
    const std::optional<TableChoice> table = ComboBoxTabella->choice();
    if (!table)
        return fail(QStringLiteral("Scegliere una tabella."));
    definition.tableName = table->name.toStdString();
    definition.table = table->table;
    bool any = false;
    for (std::size_t i = 0; i < CheckDomande.size(); ++i)
        any |= definition.asked[i] = CheckDomande[i]->isChecked();
    if (!any)
        return fail(QStringLiteral("Scegliere almeno una domanda."));
    setLabelText(LabelErrore, QString());
    return definition;
}

std::unique_ptr<print::PagedLayout> EserciziPage::layoutOf(bool key) const
{
    const std::optional<tax::SheetDefinition> s = definition();
    if (!s)
        return nullptr;
    const tax::Locale locale = localeSettings();
    return std::make_unique<print::PagedLayout>(
        paged(key ? tax::keyText(*s, locale) : tax::sheetText(*s, locale)));
}

QString EserciziPage::sheetText(bool key) const
{
    const std::unique_ptr<print::PagedLayout> layout = layoutOf(key);
    if (!layout)
        return {};
    QStringList lines;
    for (int page = 0; page < layout->pageCount(); ++page)
        lines << layout->pageLines(page);
    return lines.join(u'\n');
}

void EserciziPage::changed()
{
    SheetPreview::Documents documents;
    const int shown = ComboBoxAnteprima->currentIndex();
    if (shown != kKey) {
        if (auto sheet = layoutOf(false))
            documents.push_back(std::move(sheet));
    }
    if (shown != kSheet) {
        if (auto key = layoutOf(true))
            documents.push_back(std::move(key));
    }
    const bool valid = !documents.empty();
    for (QPushButton* button :
         {ButtonStampaScheda, ButtonStampaSoluzioni, ButtonSalvaPdf, ButtonProva})
        button->setEnabled(valid);
    AnteprimaScheda->setDocuments(std::move(documents));
    if (Pagine->currentWidget() == Prova)
        Pagine->setCurrentWidget(AnteprimaScheda); // the trial was of the former sheet
}

void EserciziPage::tellChoice(QComboBox* box)
{
    const QString error = LabelErrore->text();
    announce(this,
             box->currentText() + (error.isEmpty() ? QString() : QStringLiteral(". ") + error));
}

void EserciziPage::ButtonNuovaSchedaClick()
{
    const int former = EditNumeroScheda->value();
    int number = former;
    while (number == former)
        number = int(QRandomGenerator::global()->bounded(tax::kFirstSheet, tax::kLastSheet + 1));
    EditNumeroScheda->setValue(number);
    // The new number shows in the box beside the button, which keeps the focus.
    announce(this, LabelNumeroScheda->text() + u' ' + QString::number(number));
}

void EserciziPage::printSheet(bool key)
{
    std::shared_ptr<const print::PagedLayout> layout = layoutOf(key);
    if (!layout)
        return;
    printer_.printPages([layout](QPainter& painter, QPagedPaintDevice& device) {
        layout->paintAll(painter, device);
    });
    announce(this, printer_.sentNotice());
}

void EserciziPage::ButtonStampaSchedaClick()
{
    printSheet(false);
}

void EserciziPage::ButtonStampaSoluzioniClick()
{
    printSheet(true);
}

QString EserciziPage::pdfName() const
{
    const int shown = ComboBoxAnteprima->currentIndex();
    return QStringLiteral("Scheda %1%2.pdf")
        .arg(EditNumeroScheda->value())
        .arg(shown == kKey    ? QStringLiteral(" soluzioni")
             : shown == kBoth ? QStringLiteral(" e soluzioni")
                              : QString());
}

QString EserciziPage::pdfTitle() const
{
    return QStringLiteral("Scheda n. %1").arg(EditNumeroScheda->value());
}

void EserciziPage::ButtonSalvaPdfClick()
{
    const int shown = ComboBoxAnteprima->currentIndex();
    std::vector<std::unique_ptr<print::PagedLayout>> documents;
    if (shown != kKey)
        documents.push_back(layoutOf(false));
    if (shown != kSheet)
        documents.push_back(layoutOf(true));
    if (!documents.front())
        return;
    QList<const print::PagedLayout*> pages;
    for (const auto& document : documents)
        pages << document.get();
    savePdf(pages);
}

void EserciziPage::ButtonProvaClick()
{
    const std::optional<tax::SheetDefinition> s = definition();
    if (!s)
        return;
    // Shown first, so the focus the trial gives its first answer box reaches it (and a screen
    // reader) at once, not when a hidden page comes up.
    Pagine->setCurrentWidget(Prova);
    Prova->start(*s);
}

} // namespace ui
