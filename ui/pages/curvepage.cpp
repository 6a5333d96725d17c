#include "ui/pages/curvepage.h"

#include "tax/curve.h"
#include "tax/notices.h"
#include "tax/visible.h"
#include "ui/curve/curveplot.h"
#include "ui/pages/curvetablemodel.h"
#include "ui/platform/localesettings.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/boxes/messagebox.h"
#include "ui/widgets/choosers/tabledropdown.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"

#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>

namespace ui {

namespace {

const tax::BracketTable kBuiltIn = tax::bracketTable(tax::ModuleState{});

const QString kKept = QStringLiteral("Il confronto resta com'era.");

} // namespace

// A whole table file of any length; a file that is not one is not compared, with its notice.
TableRead CurvePage::readComparedFile(const TableSource& source)
{
    return readTableFile(source, kKept);
}

CurvePage::CurvePage(const std::filesystem::path& programFolder, QWidget* parent)
    : QWidget(parent), programFolder_(programFolder)
{
    setObjectName(QStringLiteral("CurvaImposte"));
    build();
    lastGood_ = ChartCurva->model().upper();
    tablesChanged();
}

CurvePage::~CurvePage() = default;

void CurvePage::setTable(const tax::BracketTable& table)
{
    ComboBoxConfronto->setCalculatorTable(table);
    const bool builtIn = table == kBuiltIn;
    curve::CurveModel& model = ChartCurva->model();
    model.setPrimary(
        {builtIn ? QStringLiteral("IRPEF 2024") : QStringLiteral("config.ini"), table});
    if (model.upper() != lastGood_) {
        lastGood_ = model.upper(); // the new table's third limit is lower
        setBoxText(EditRedditoMassimo, fromUtf8(tax::floatToStr(lastGood_, localeSettings())));
    }
    tablesChanged();
}

void CurvePage::setMarkedIncome(std::optional<double> income)
{
    ChartCurva->model().setMarked(income);
    ChartCurva->update();
}

void CurvePage::EditRedditoMassimoExit()
{
    const tax::Locale locale = localeSettings();
    const QString text = EditRedditoMassimo->text();
    const QString kept =
        QStringLiteral(" Resta €") + fromUtf8(tax::moneyText(lastGood_, locale)) + QLatin1Char('.');
    const std::optional<double> parsed = tax::tryParseStrict(text.toStdString(), locale);
    if (!parsed) {
        setBoxText(EditRedditoMassimo, fromUtf8(tax::floatToStr(lastGood_, locale)));
        MessageBox::show(fromUtf8(tax::notANumber("Il reddito massimo", text.toStdString())) +
                         kept);
        return;
    }
    const double upper = *parsed;
    if (!(upper > 0.0)) {
        setBoxText(EditRedditoMassimo, fromUtf8(tax::floatToStr(lastGood_, locale)));
        MessageBox::show(QStringLiteral("Il reddito massimo deve essere maggiore di zero.") + kept);
        return;
    }
    curve::CurveModel& model = ChartCurva->model();
    model.setUpper(upper);
    if (model.upper() != upper) // below a cent, or above the highest the curve takes
        setBoxText(EditRedditoMassimo, fromUtf8(tax::floatToStr(model.upper(), locale)));
    if (model.upper() != lastGood_) {
        lastGood_ = model.upper();
        tablesChanged();
    }
    // Only once the box is left or Enter pressed, as the notice for a text that is no number.
    if (upper > model.upper()) {
        const bool thirdLimit = model.upper() == model.primary().table.limits.back();
        MessageBox::show(QStringLiteral("Il reddito massimo \"") +
                         fromUtf8(tax::visibleText(text.toStdString())) +
                         (thirdLimit ? QStringLiteral("\" supera il limite del terzo scaglione")
                                     : QStringLiteral("\" supera il reddito più alto che la "
                                                      "curva può disegnare")) +
                         QStringLiteral(": la curva arriva fino a €") +
                         fromUtf8(tax::moneyText(model.upper(), locale)) + QLatin1Char('.'));
    }
}

void CurvePage::setTablePicker(TablePicker picker)
{
    ComboBoxConfronto->setTablePicker(std::move(picker));
}

void CurvePage::ComboBoxConfrontoChange()
{
    showCompared();
    announce(this, LabelConfronto->text());
}

void CurvePage::showCompared()
{
    const std::optional<TableChoice> choice = ComboBoxConfronto->choice();
    ChartCurva->model().setSecond(
        choice ? std::optional(curve::CurveTable{choice->name, choice->table}) : std::nullopt);
    tablesChanged();
}

void CurvePage::ButtonTogliConfrontoClick()
{
    ComboBoxConfronto->chooseNone();
    ChartCurva->model().setSecond(std::nullopt);
    tablesChanged();
    announce(this, LabelConfronto->text());
}

QString CurvePage::tableText() const
{
    curve::CurveModel& model = ChartCurva->model();
    const curve::CurveTable* second = model.second();
    return fromUtf8(
        tax::tableText(model.rows(), second ? second->name.toStdString() : "", localeSettings()));
}

void CurvePage::CopiaTabella()
{
    QGuiApplication::clipboard()->setText(tableText());
    announce(this, QStringLiteral("Tabella copiata"));
}

void CurvePage::tablesChanged()
{
    curve::CurveModel& model = ChartCurva->model();
    const curve::CurveTable* second = model.second();
    setLabelText(LabelConfronto, second ? QStringLiteral("Confronto con: ") + second->name
                                        : QStringLiteral("Nessun confronto"));
    ButtonTogliConfronto->setEnabled(second != nullptr);
    const tax::Locale locale = localeSettings();
    tableModel_->reset();
    TabellaCurva->setAccessibleName(
        QStringLiteral("Valori ogni €") +
        fromUtf8(tax::moneyText(tax::tableStep(model.upper()), locale)).chopped(3) +
        QStringLiteral(" di reddito"));
    fitColumns();
    placeTable();
    ChartCurva->modelChanged();
}

void CurvePage::changeEvent(QEvent* event)
{
    // New regional settings: the table and the readout are written again in them.
    if (event->type() == QEvent::LocaleChange)
        runHandler([this] { tablesChanged(); });
    // The window's zoom changes the page's font: the places follow it.
    if (event->type() == QEvent::FontChange)
        runHandler([this] { zoomed(); });
    QWidget::changeEvent(event);
}

bool CurvePage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == TabellaCurva && event->type() == QEvent::FontChange)
        runHandler([this] { zoomed(); });
    return QWidget::eventFilter(watched, event);
}

void CurvePage::zoomed()
{
    sizeRows();
    fitColumns();
    placeTable();
}

void CurvePage::showReadout()
{
    const std::optional<double> income = ChartCurva->readout();
    if (!income)
        return;
    const curve::CurveModel& model = ChartCurva->model();
    const std::vector<tax::CurvePoint> points = model.at(*income);
    QString text;
    if (points.empty()) {
        text = QStringLiteral("La curva non si può calcolare: ") + model.error();
    } else {
        const tax::CurveRow row{points.front(), points.size() > 1 ? &points[1] : nullptr};
        const curve::CurveTable* second = model.second();
        text = fromUtf8(
            tax::readoutText(row, second ? second->name.toStdString() : "", localeSettings()));
    }
    setLabelText(LabelLettura, text);
    ChartCurva->setAccessibleDescription(text);
    // Moved by the keys, the readout is spoken at once; under the mouse, once it rests; moved by
    // a new table or upper income, not at all (what changed is told instead).
    if (ChartCurva->hasFocus())
        announce(this, text);
    else if (ChartCurva->underMouse())
        announceAfterPause(this, text);
}

} // namespace ui
