// The calculation handlers: the income box and the big button run the engine, whose effects the
// sink below writes into the controls in the order they arrive.

#include "tax/percent.h"
#include "ui/chart/barchart.h"
#include "ui/chart/bracketbars.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"
#include "ui/window/Unit1.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <array>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>

namespace {

class ControlSink : public tax::RunSink
{
public:
    explicit ControlSink(T_PRINCIPALE& window) : w_(window) {}
    // The report reaches the memo in one change when the run ends: line by line, each key typed
    // in the income box sent screen readers a hundred events, and Orca, flooded, dropped the
    // announcement of the result among them.
    ~ControlSink() override
    {
        // With no report call in the run, report_ is unset and the memo keeps its text, the user's
        // edits included.
        if (report_)
            w_.Memo1->setPlainText(report_->join(u'\n'));
    }
    // A copy would write the memo a second time when it is destroyed.
    ControlSink(const ControlSink&) = delete;
    ControlSink& operator=(const ControlSink&) = delete;

    void clearReport() override
    {
        w_.Memo1->clear();
        report_.emplace();
    }
    void appendReport(std::string_view line) override
    {
        if (!report_) {
            report_.emplace();
            if (!w_.Memo1->document()->isEmpty())
                *report_ = w_.Memo1->toPlainText().split(u'\n');
        }
        *report_ << ui::fromUtf8(line);
    }
    void setLabel(tax::Label label, std::string_view text) override
    {
        ui::setLabelText(control(label), ui::fromUtf8(text));
    }
    void setResultGreen() override
    {
        QPalette colours = w_.LabelRisultatoTasse->palette();
        colours.setColor(QPalette::WindowText, QColor(0, 128, 0));
        w_.LabelRisultatoTasse->setPalette(colours);
    }
    void rebuildChart(std::span<const double> tasse) override
    {
        chart::showBracketTaxes(*w_.ChartTasse, tasse);
    }

private:
    QLabel* control(tax::Label label) const
    {
        switch (label.kind) {
        case tax::Label::Kind::LabelRedditoRimanente:
            return w_.LabelRedditoRimanente;
        case tax::Label::Kind::LabelDetrazioniTotali:
            return w_.LabelDetrazioniTotali;
        case tax::Label::Kind::LabelDeduzioniTotali:
            return w_.LabelDeduzioniTotali;
        case tax::Label::Kind::LabDa:
            return ofBracket({w_.LabDa1, w_.LabDa2, w_.LabDa3}, label);
        case tax::Label::Kind::CalcoloScaglione:
            return ofBracket({w_.CalcoloScaglione1, w_.CalcoloScaglione2, w_.CalcoloScaglione3},
                             label);
        case tax::Label::Kind::LabelRisultatoTasse:
            return w_.LabelRisultatoTasse;
        }
        // Only a kind cast from outside the enumerators gets here: a fault of the program.
        throw noControl(label);
    }
    // The page has the labels of config.ini's three brackets; one beyond them is a fault of the
    // program.
    static QLabel* ofBracket(const std::array<QLabel*, 3>& labels, tax::Label label)
    {
        if (label.bracket >= labels.size())
            throw noControl(label);
        return labels[label.bracket];
    }
    static std::logic_error noControl(tax::Label label)
    {
        return std::logic_error("tax::Label " + tax::labelName(label) + " has no control");
    }

    T_PRINCIPALE& w_;
    std::optional<QStringList> report_;
};

} // namespace

tax::Detrazioni T_PRINCIPALE::detrazioni() const
{
    // Position alone ties a pair to its item in tax::Detrazioni: ChecklavoroAutonomo, fifth here,
    // fills result[4]. Reordering the rows would hand amounts to the wrong items.
    const std::array<std::pair<const QCheckBox*, const QLineEdit*>, 7> items{{
        {ChecklavoroDipendente, EditLavoroDipendente},
        {CheckCarichiFamiliari, EditCarichiFamiliari},
        {CheckSpeseMediche, EditSpeseMediche},
        {CheckVarie, EditVarie},
        {ChecklavoroAutonomo, EditLavoroAutonomo},
        {CheckCreditiImposta, EditCreditoImposta},
        {CheckAltreDetrazioni, EditAltreDetrazioni},
    }};
    tax::Detrazioni result;
    // The text goes over unparsed, even for an unticked box; the flag beside it tells the two
    // cases apart.
    for (std::size_t i = 0; i < items.size(); ++i)
        result[i] = {items[i].first->isChecked(), items[i].second->text().toStdString()};
    return result;
}

tax::Deduzioni T_PRINCIPALE::deduzioni() const
{
    return {{{CheckContributiPre->isChecked(), EditContributiPre->text().toStdString()},
             {CheckAltreDeduzioni->isChecked(), EditAltreDeduzioni->text().toStdString()}}};
}

void T_PRINCIPALE::ButtonCalcolaTasseClick(QObject* Sender)
{
    // All controls are read before the run starts, so nothing the sink writes can alter its input.
    const tax::RunInput input{ComboBoxReddito->currentText().toStdString(), detrazioni(),
                              deduzioni()};
    tax::RunOutcome outcome;
    {
        // The inner scope destroys the sink, and so fills Memo1, before the outcome is handled;
        // otherwise the memo would still lack the new report when the message box is shown.
        ControlSink sink(*this);
        outcome = tax::Calcola(state_, input, ImpostazioniLocali(), sink);
    }
    if (!outcome.complete()) {
        // An announcement still waiting from earlier typing would tell the result of an older
        // income.
        ui::cancelAnnouncement(this);
        ui::MessageBox::show(ui::fromUtf8(outcome.boxText()));
        return;
    }
    // The result, spoken where the focus stays; while the income is typed, once typing pauses.
    if (Sender == ComboBoxReddito->lineEdit())
        ui::announceAfterPause(this, LabelRisultatoTasse->text());
    else
        ui::announce(this, LabelRisultatoTasse->text());
}

void T_PRINCIPALE::ComboBoxRedditoChange(QObject* Sender)
{
    // Sender decides how the result is spoken: typing passes the line edit and waits for a pause,
    // a pick from the list passes the combo box and is told at once.
    ButtonCalcolaTasseClick(Sender);
}

void T_PRINCIPALE::CalcolaDetrazioni()
{
    tax::CalcolaDetrazioni(state_, detrazioni(), ImpostazioniLocali());
}

void T_PRINCIPALE::CalcolaDeduzioni()
{
    tax::CalcolaDeduzioni(state_, deduzioni(), ImpostazioniLocali());
}

void T_PRINCIPALE::Button1Click(QObject* /*Sender*/)
{
    const tax::TotalTexts totals =
        tax::CalcolaTotali(state_, detrazioni(), deduzioni(), ImpostazioniLocali());
    ui::setLabelText(LabelDetrazioniTotali, ui::fromUtf8(totals.detrazioni));
    ui::setLabelText(LabelDeduzioniTotali, ui::fromUtf8(totals.deduzioni));
    // Read back from the labels, so both must be set first.
    ui::announce(this, LabelDetrazioniTotali->text() + QStringLiteral(". ") +
                           LabelDeduzioniTotali->text());
}

void T_PRINCIPALE::ChecklavoroDipendenteClick(QObject* /*Sender*/)
{
    // Unticking the other box raises its toggled signal and runs its handler, which finds that box
    // unticked and stops, so the two handlers cannot loop. Both boxes may be unticked together.
    if (ChecklavoroDipendente->isChecked())
        ChecklavoroAutonomo->setChecked(false);
}

void T_PRINCIPALE::ChecklavoroAutonomoClick(QObject* /*Sender*/)
{
    if (ChecklavoroAutonomo->isChecked())
        ChecklavoroDipendente->setChecked(false);
}

void T_PRINCIPALE::Button2Click(QObject* /*Sender*/)
{
    printer_.print(print::memoRows(*Memo1));
    // A failure is its box; the success is told where the focus stays, on the button.
    ui::announce(this, printer_.sentNotice());
}

void T_PRINCIPALE::Button3Click(QObject* /*Sender*/)
{
    const std::string amount = EditAmount->text().toStdString();
    const std::string percentage = EditPercentage->text().toStdString();
    ui::setBoxText(EditResult,
                   ui::fromUtf8(tax::percentuale(amount, percentage, ImpostazioniLocali())));
    ui::announce(this, Label8->text() + u' ' + EditResult->text());
}
