#include "ui/pages/passopassopage.h"

#include "tax/notices.h"
#include "ui/pages/passopassobar.h"
#include "ui/platform/localesettings.h"
#include "ui/print/errorwords.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/choosers/tabledropdown.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>

namespace ui {

PassoPassoPage::PassoPassoPage(const std::filesystem::path& programFolder, QWidget* parent)
    : QWidget(parent), programFolder_(programFolder)
{
    setObjectName(QStringLiteral("PassoPasso"));
    build();
    for (std::size_t i = 0; i < startDetrazioni_.size(); ++i)
        startDetrazioni_[i] = A.EditDetrazioni[i]->text();
    for (std::size_t i = 0; i < startDeduzioni_.size(); ++i)
        startDeduzioni_[i] = A.EditDeduzioni[i]->text();
    ricalcola();
}

PassoPassoPage::~PassoPassoPage() = default;

void PassoPassoPage::setCalculatorTable(const tax::BracketTable& table)
{
    calculatorTable_ = table;
    A.ComboBoxTabella->setCalculatorTable(table);
    B.ComboBoxTabella->setCalculatorTable(table);
    ricalcola();
    // Handed at every show of the page: entering it tells the figures when they changed since a
    // screen reader last told them here (at the first show, when none was told yet), and not
    // every step line. After the pause: a first show floods Orca with events, among which it
    // drops notifications.
    if (isVisible() && figures() != toldFigures_)
        announceFigures(figures(), true);
}

QString PassoPassoPage::figures() const
{
    return summary(A) + u' ' + summary(B) + difference();
}

void PassoPassoPage::announceFigures(const QString& text, bool afterPause)
{
    toldFigures_ = figures();
    if (afterPause)
        announceAfterPause(this, text);
    else
        announce(this, text);
}

void PassoPassoPage::setTablePicker(const TablePicker& picker)
{
    A.ComboBoxTabella->setTablePicker(picker);
    B.ComboBoxTabella->setTablePicker(picker);
}

tax::Taxpayer PassoPassoPage::taxpayer(const PassoColumn& c) const
{
    tax::Taxpayer t;
    t.reddito = c.EditReddito->text().toStdString();
    for (std::size_t i = 0; i < t.detrazioni.size(); ++i)
        t.detrazioni[i] = {c.CheckDetrazioni[i]->isChecked(),
                           c.EditDetrazioni[i]->text().toStdString()};
    for (std::size_t i = 0; i < t.deduzioni.size(); ++i)
        t.deduzioni[i] = {c.CheckDeduzioni[i]->isChecked(),
                          c.EditDeduzioni[i]->text().toStdString()};
    return t;
}

void PassoPassoPage::compute(PassoColumn& c)
{
    c.steps.reset();
    QString error;
    const std::optional<TableChoice> table = c.ComboBoxTabella->choice();
    c.tableName = table ? table->name : QString();
    try {
        // The calculator's table, whichever entry holds it: its page's figure goes beside.
        if (table)
            c.steps =
                tax::computeSteps(table->table, taxpayer(c), localeSettings(),
                                  table->table == calculatorTable_ ? tax::CalculatorTable::Yes
                                                                   : tax::CalculatorTable::No);
    } catch (const tax::ConversionError&) {
        error = fromUtf8(tax::notANumber("Il reddito", c.EditReddito->text().toStdString()));
    } catch (const tax::Error& e) {
        error = QStringLiteral("Errore: ") + fromUtf8(e.what());
    }
    setLabelText(c.LabelErrore, error);
    const std::vector<tax::Slice> none;
    c.ChartFette->setSlices(c.steps ? c.steps->slices : none);
    QStringList slices;
    if (c.steps)
        for (const tax::Slice& slice : c.steps->slices)
            slices << fromUtf8(tax::sliceText(slice, localeSettings()));
    c.ChartFette->setAccessibleDescription(slices.join(QStringLiteral("; ")));
}

void PassoPassoPage::ricalcola()
{
    compute(A);
    compute(B);
    lines_ = tax::stepLines(A.steps ? &*A.steps : nullptr, B.steps ? &*B.steps : nullptr,
                            localeSettings());
    showLines();
}

void PassoPassoPage::fill(PassoColumn& c, const tax::ExampleColumn& example)
{
    if (!c.ComboBoxTabella->chooseFile(std::filesystem::path(example.file)))
        MessageBox::show(QStringLiteral("Il file \"") + fromUtf8(example.file) +
                         QStringLiteral("\" non è nella cartella tabelle: la colonna resta con "
                                        "la sua tabella."));
    setBoxText(c.EditReddito, fromUtf8(tax::floatToStr(example.reddito, localeSettings())));
    // Every item is the example's: ticked with its amount, or unticked with the page's own
    // amount, never one left by the example chosen before.
    const auto set = [](QCheckBox* check, QLineEdit* edit, const std::optional<double>& amount,
                        const QString& start) {
        check->setChecked(amount.has_value());
        setBoxText(edit, amount ? fromUtf8(tax::floatToStr(*amount, localeSettings())) : start);
    };
    for (std::size_t i = 0; i < example.deduzioni.size(); ++i)
        set(c.CheckDeduzioni[i], c.EditDeduzioni[i], example.deduzioni[i], startDeduzioni_[i]);
    for (std::size_t i = 0; i < example.detrazioni.size(); ++i)
        set(c.CheckDetrazioni[i], c.EditDetrazioni[i], example.detrazioni[i], startDetrazioni_[i]);
}

void PassoPassoPage::ComboBoxEsempiChange(int index)
{
    if (index < 1 || static_cast<std::size_t>(index) > tax::examples().size())
        return;
    const tax::Example& example = tax::examples()[static_cast<std::size_t>(index - 1)];
    fill(A, example.a);
    fill(B, example.b);
    ricalcola();
    announceFigures(ComboBoxEsempi->currentText() + QStringLiteral(". ") + figures());
}

QString PassoPassoPage::summary(const PassoColumn& c) const
{
    const QString letter = &c == &A ? QStringLiteral("A") : QStringLiteral("B");
    if (!c.steps)
        return letter + QStringLiteral(": ") + c.LabelErrore->text();
    const tax::Locale locale = localeSettings();
    const auto euros = [&locale](double v) { return fromUtf8(tax::euroText(v, locale)); };
    QString text = letter + QStringLiteral(" (") + c.tableName +
                   QStringLiteral("): reddito imponibile ") + euros(c.steps->imponibile) +
                   QStringLiteral(", imposta lorda ") + euros(c.steps->lorda) +
                   QStringLiteral(", imposta netta ") + euros(c.steps->netta) + u'.';
    return text;
}

QString PassoPassoPage::difference() const
{
    for (const tax::StepLine& line : lines_)
        if (line.label == "= Imposta netta" && !line.difference.empty())
            return QStringLiteral(" B − A imposta netta: ") + fromUtf8(line.difference) + u'.';
    return {};
}

void PassoPassoPage::tell(const PassoColumn& c, bool afterPause)
{
    announceFigures(summary(c) + difference(), afterPause);
}

QString PassoPassoPage::testoColonne() const
{
    return fromUtf8(tax::stepsText(lines_, A.tableName.toStdString(), B.tableName.toStdString()));
}

QStringList PassoPassoPage::righeStampa() const
{
    QStringList rows{QStringLiteral("PASSO PASSO")};
    for (const auto& [letter, c] :
         {std::pair{QStringLiteral("A"), &A}, std::pair{QStringLiteral("B"), &B}}) {
        rows << QString() << letter + QStringLiteral(": ") + c->tableName;
        if (!c->LabelErrore->text().isEmpty())
            rows << c->LabelErrore->text();
        for (const tax::StepLine& line : lines_) {
            const std::string& value = letter == QLatin1String("A") ? line.a : line.b;
            if (!value.empty())
                rows << QStringLiteral("  ") + fromUtf8(line.shown(value));
        }
    }
    if (A.steps && B.steps) {
        rows << QString() << QStringLiteral("B − A");
        for (const tax::StepLine& line : lines_)
            rows << QStringLiteral("  ") + fromUtf8(line.label) + QStringLiteral(": ") +
                        fromUtf8(line.difference);
    }
    return rows;
}

void PassoPassoPage::ButtonCopiaClick()
{
    QGuiApplication::clipboard()->setText(testoColonne());
}

void PassoPassoPage::ButtonStampaClick()
{
    try {
        if (const std::optional<QString> sent = asked_.printRows(this, righeStampa()))
            announce(this, *sent);
    } catch (const print::Error& e) {
        ErrorBox::show(print::italianText(e));
    }
}

void PassoPassoPage::changeEvent(QEvent* event)
{
    // New regional settings: every text written again in them.
    if (event->type() == QEvent::LocaleChange)
        runHandler([this] { ricalcola(); });
    // The window's zoom changes the page's font, then the labels' own: the step lines are
    // stacked again once all of them have their new size.
    if (event->type() == QEvent::FontChange && !restackPending_) {
        restackPending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                restackPending_ = false;
                runHandler([this] { showLines(); });
            },
            Qt::QueuedConnection);
    }
    QWidget::changeEvent(event);
}

} // namespace ui
