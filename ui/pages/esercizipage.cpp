#include "ui/pages/esercizipage.h"

#include "tax/cents.h"
#include "tax/notices.h"
#include "ui/pages/exercisetrial.h"
#include "ui/pages/sheetpreview.h"
#include "ui/platform/localesettings.h"
#include "ui/platform/programfolder.h"
#include "ui/print/errorwords.h"
#include "ui/print/pagedtext.h"
#include "ui/print/reportprinter.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/choosers/tablechooser.h"
#include "ui/widgets/choosers/tabledropdown.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSignalBlocker>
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

std::shared_ptr<const print::PagedLayout> layoutOf(const tax::SheetText& text)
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
    return std::make_shared<const print::PagedLayout>(std::move(out));
}

std::shared_ptr<const print::PagedLayout> layoutOf(const tax::SheetDefinition& sheet, bool key)
{
    const tax::Locale locale = localeSettings();
    return layoutOf(key ? tax::keyText(sheet, locale) : tax::sheetText(sheet, locale));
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
    showKind();
}

EserciziPage::~EserciziPage() = default;

void EserciziPage::setCalculator(const tax::BracketTable& table, const tax::Detrazioni& detrazioni,
                                 const tax::Deduzioni& deduzioni)
{
    ComboBoxTabella->setCalculatorTable(table);
    calculatorTable_ = table;
    detrazioni_ = detrazioni;
    deduzioni_ = deduzioni;
    changed();
}

void EserciziPage::setDate(QString date)
{
    date_ = std::move(date);
    changed();
}

tax::SheetKind EserciziPage::kind() const
{
    return static_cast<tax::SheetKind>(ComboBoxTipo->currentIndex());
}

EserciziPage::Definition EserciziPage::definition() const
{
    const tax::Locale locale = localeSettings();
    const auto fail = [](const QString& why) { return Definition{std::nullopt, why}; };
    const bool slip = kind() == tax::SheetKind::Payslip;
    tax::SheetDefinition definition;
    definition.number = std::uint32_t(EditNumeroScheda->value());
    definition.date = date_.toStdString();
    tax::ExerciseChoices& c = definition.choices;
    c.kind = kind();
    c.count = EditNumeroEsercizi->value();
    // Read to the cent once: the header, the draw and the sheet's number stand on these cents.
    for (auto [box, value, what] : {std::tuple{EditRedditoDa, &c.fromCents,
                                               slip ? "La RAL più bassa" : "Il reddito più basso"},
                                    std::tuple{EditRedditoFinoA, &c.toCents,
                                               slip ? "La RAL più alta" : "Il reddito più alto"},
                                    std::tuple{EditPasso, &c.stepCents, "Il passo"}}) {
        const std::string typed = box->text().toStdString();
        const std::optional<std::int64_t> v = tax::parseCents(typed, locale);
        if (!v)
            return fail(fromUtf8(tax::notANumber(what, typed)));
        *value = *v;
    }
    c.ticks = static_cast<tax::Ticks>(ComboBoxVoci->currentIndex());
    c.detrazioni = detrazioni_;
    c.deduzioni = deduzioni_;
    c.pay = static_cast<tax::PayTerms>(ComboBoxMensilitaGiorni->currentIndex());
    if (const std::string error = tax::choicesError(c); !error.empty())
        return fail(fromUtf8(error));
    if (slip) {
        const int year = ComboBoxAnno->currentIndex();
        if (year < 0)
            return fail(QStringLiteral("Nessun file di regole della busta paga da usare in ") +
                        shownPath(programFolder_ / "bustapaga") + u'.');
        definition.payslip = years_[std::size_t(year)];
    } else {
        const std::optional<TableChoice> table = ComboBoxTabella->choice();
        if (!table)
            return fail(QStringLiteral("Scegliere una tabella."));
        definition.tableName = table->name.toStdString();
        definition.table = table->table;
        definition.calculator =
            table->table == calculatorTable_ ? tax::CalculatorTable::Yes : tax::CalculatorTable::No;
    }
    const std::vector<QCheckBox*>& checks = slip ? CheckDomandeBusta : CheckDomande;
    definition.asked.assign(checks.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < checks.size(); ++i)
        any |= definition.asked[i] = checks[i]->isChecked();
    if (!any)
        return fail(QStringLiteral("Scegliere almeno una domanda."));
    return {std::move(definition), QString()};
}

void EserciziPage::readYears()
{
    if (yearsRead_)
        return;
    yearsRead_ = true;
    tax::PayslipYears read = tax::readPayslipYears(programFolder_ / "bustapaga",
                                                   programFolder_ / "tabelle", localeSettings());
    years_ = std::move(read.years);
    {
        const QSignalBlocker quiet(ComboBoxAnno);
        for (const tax::PayslipRules& rules : years_)
            ComboBoxAnno->addItem(QString::number(rules.anno));
        // The latest year's rules, as a new page of BUSTA PAGA.
        ComboBoxAnno->setCurrentIndex(ComboBoxAnno->count() - 1);
    }
    if (!read.notices.empty()) {
        QStringList notices;
        for (const std::string& notice : read.notices)
            notices << fromUtf8(notice);
        MessageBox::show(notices.join(u'\n'));
    }
}

void EserciziPage::showKind()
{
    const bool slip = kind() == tax::SheetKind::Payslip;
    if (slip)
        readYears();
    // Only what changes: a control shown before the page is would be polished before the zoom
    // sees it.
    const auto show = [this](QWidget* control, bool shown) {
        if (control->isVisibleTo(this) != shown)
            control->setVisible(shown);
    };
    for (QWidget* control : QList<QWidget*>{LabelTabella, ComboBoxTabella, LabelVoci, ComboBoxVoci})
        show(control, !slip);
    for (QWidget* control :
         QList<QWidget*>{LabelAnno, ComboBoxAnno, LabelMensilitaGiorni, ComboBoxMensilitaGiorni})
        show(control, slip);
    for (QCheckBox* check : CheckDomande)
        show(check, !slip);
    for (QCheckBox* check : CheckDomandeBusta)
        show(check, slip);
    const QString from = slip ? QStringLiteral("RAL da (€)") : QStringLiteral("Redditi da (€)");
    setLabelText(LabelRedditoDa, from + u':');
    EditRedditoDa->setAccessibleName(from);
    EditRedditoDa->setAccessibleDescription(
        slip
            ? QStringLiteral("La RAL più bassa degli esercizi, in euro, senza punti delle migliaia")
            : QStringLiteral(
                  "Il reddito più basso degli esercizi, in euro, senza punti delle migliaia"));
    changed();
}

QString EserciziPage::sheetText(bool key) const
{
    const std::optional<tax::SheetDefinition> sheet = definition().sheet;
    if (!sheet)
        return {};
    const std::shared_ptr<const print::PagedLayout> layout = layoutOf(*sheet, key);
    QStringList lines;
    for (int page = 0; page < layout->pageCount(); ++page)
        lines << layout->pageLines(page);
    return lines.join(u'\n');
}

void EserciziPage::changed()
{
    const Definition d = definition();
    setLabelText(LabelErrore, d.error);
    SheetPreview::Documents documents;
    const int shown = ComboBoxAnteprima->currentIndex();
    if (d.sheet && shown != kKey)
        documents.push_back(layoutOf(*d.sheet, false));
    if (d.sheet && shown != kSheet)
        documents.push_back(layoutOf(*d.sheet, true));
    for (QPushButton* button :
         {ButtonStampaScheda, ButtonStampaSoluzioni, ButtonSalvaPdf, ButtonProva})
        button->setEnabled(d.sheet.has_value());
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

print::DialogPrinter::Documents EserciziPage::versions(const tax::SheetDefinition& sheet,
                                                       bool key) const
{
    print::DialogPrinter::Documents documents;
    tax::SheetDefinition version = sheet;
    for (const std::uint32_t number : tax::versionNumbers(sheet.number, EditVersioni->value())) {
        version.number = number;
        documents << layoutOf(version, key);
    }
    return documents;
}

void EserciziPage::printSheet(bool key)
{
    const std::optional<tax::SheetDefinition> sheet = definition().sheet;
    if (!sheet)
        return;
    try {
        if (const std::optional<QString> sent =
                printer_.printDocuments(this, versions(*sheet, key)))
            announce(this, *sent);
    } catch (const print::Error& e) {
        ErrorBox::show(print::italianText(e));
    }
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
    const std::vector<std::uint32_t> numbers =
        tax::versionNumbers(std::uint32_t(EditNumeroScheda->value()), EditVersioni->value());
    return (numbers.size() == 1
                ? QStringLiteral("Scheda %1").arg(numbers.front())
                : QStringLiteral("Schede %1-%2").arg(numbers.front()).arg(numbers.back())) +
           (shown == kKey    ? QStringLiteral(" soluzioni.pdf")
            : shown == kBoth ? QStringLiteral(" e soluzioni.pdf")
                             : QStringLiteral(".pdf"));
}

QString EserciziPage::pdfTitle() const
{
    const std::vector<std::uint32_t> numbers =
        tax::versionNumbers(std::uint32_t(EditNumeroScheda->value()), EditVersioni->value());
    return numbers.size() == 1
               ? QStringLiteral("Scheda n. %1").arg(numbers.front())
               : QStringLiteral("Schede n. %1–%2").arg(numbers.front()).arg(numbers.back());
}

void EserciziPage::ButtonSalvaPdfClick()
{
    const std::optional<tax::SheetDefinition> sheet = definition().sheet;
    if (!sheet)
        return;
    const int shown = ComboBoxAnteprima->currentIndex();
    print::DialogPrinter::Documents documents;
    if (shown != kKey)
        documents << versions(*sheet, false);
    if (shown != kSheet)
        documents << versions(*sheet, true);
    QList<const print::PagedLayout*> pages;
    for (const auto& document : documents)
        pages << document.get();
    savePdf(pages);
}

void EserciziPage::ButtonProvaClick()
{
    const std::optional<tax::SheetDefinition> s = definition().sheet;
    if (!s)
        return;
    // Shown first, so the focus the trial gives its first answer box reaches it (and a screen
    // reader) at once, not when a hidden page comes up.
    Pagine->setCurrentWidget(Prova);
    Prova->start(*s);
}

} // namespace ui
