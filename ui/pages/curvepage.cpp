#include "ui/pages/curvepage.h"

#include "tax/config.h"
#include "tax/curve.h"
#include "tax/visible.h"
#include "ui/curve/curveplot.h"
#include "ui/platform/localesettings.h"
#include "ui/platform/programfolder.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/messagebox.h"
#include "ui/widgets/tablechooser.h"

#include <QAbstractTableModel>
#include <QClipboard>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <algorithm>
#include <filesystem>

namespace ui {

namespace {

const tax::ModuleState kBuiltIn;

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Ctrl+C copies the whole table, not the current cell.
class CopyingTable : public QTableView
{
public:
    CopyingTable(std::function<void()> copy, QWidget* parent)
        : QTableView(parent), copy_(std::move(copy))
    {
    }

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Copy)) {
            copy_();
            event->accept();
            return;
        }
        QTableView::keyPressEvent(event);
    }

private:
    std::function<void()> copy_;
};

} // namespace

// The rows of the model's table of values, as texts in the window's notation.
class CurveTableModel : public QAbstractTableModel
{
public:
    CurveTableModel(chart::CurveModel& model, QObject* parent)
        : QAbstractTableModel(parent), model_(model)
    {
    }

    void reset()
    {
        beginResetModel();
        endResetModel();
    }

    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(model_.rows().size());
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : (model_.second() ? 6 : 4);
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role == Qt::TextAlignmentRole)
            return QVariant(Qt::AlignRight | Qt::AlignVCenter);
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const tax::CurveRow& row = model_.rows()[static_cast<std::size_t>(index.row())];
        const tax::Locale locale = localeSettings();
        try {
            switch (index.column()) {
            case 0:
                return money(row.point.income, locale);
            case 1:
                return money(row.point.grossTax, locale);
            case 2:
                return fromUtf8(tax::rateText(row.point.averageRate, locale));
            case 3:
                return fromUtf8(tax::rateText(row.point.marginalRate, locale));
            case 4:
                return money(row.second->grossTax, locale);
            case 5:
                return money(tax::checked(row.second->grossTax - row.point.grossTax), locale);
            default:
                return {};
            }
        } catch (const tax::Error& e) {
            return QString::fromUtf8(e.what());
        }
    }

    // The second table's name in its header, up to this many characters; the tooltip and
    // screen readers have it whole.
    static constexpr qsizetype kHeaderName = 14;

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal)
            return QAbstractTableModel::headerData(section, orientation, role);
        if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
            QString whole = headerText(section, false);
            return whole.replace(QLatin1Char('\n'), QLatin1Char(' '));
        }
        if (role != Qt::DisplayRole)
            return QAbstractTableModel::headerData(section, orientation, role);
        return headerText(section, true);
    }

private:
    QString headerText(int section, bool shortName) const
    {
        switch (section) {
        case 0:
            return QStringLiteral("Reddito");
        case 1:
            return QStringLiteral("Imposta\nlorda");
        case 2:
            return QStringLiteral("Aliquota\nmedia");
        case 3:
            return QStringLiteral("Aliquota\nmarginale");
        case 4: {
            QString name = model_.second()->name;
            if (shortName && name.size() > kHeaderName) {
                qsizetype keep = kHeaderName - 1;
                if (name[keep - 1].isHighSurrogate())
                    --keep;
                name = name.left(keep) + QChar(0x2026);
            }
            return QStringLiteral("Imposta lorda\n") + name;
        }
        case 5:
            return QStringLiteral("Differenza");
        default:
            return {};
        }
    }

    static QString money(double v, const tax::Locale& locale)
    {
        return QStringLiteral("€") + fromUtf8(tax::moneyText(v, locale));
    }

    chart::CurveModel& model_;
};

CurvePage::CurvePage(const std::filesystem::path& programFolder, QWidget* parent)
    : QWidget(parent), programFolder_(programFolder), picker_(&TableChooser::choose)
{
    setObjectName(QStringLiteral("CurvaImposte"));
    build();
    lastGood_ = ChartCurva->model().upper();
    tablesChanged();
}

CurvePage::~CurvePage() = default;

void CurvePage::build()
{
    // Screen readers name each control by its visible caption; what it does is its description.
    const auto explained = [](QWidget* control, const QString& description) {
        control->setAccessibleDescription(description);
    };
    LabelRedditoMassimo = makeLabel(this, "LabelRedditoMassimo", {12, 12, 120, 15},
                                    QStringLiteral("Reddito massimo (€):"), {12, true});
    EditRedditoMassimo = makeEdit(this, "EditRedditoMassimo", {136, 8, 100, 23},
                                  QStringLiteral("100000"), QStringLiteral("Reddito massimo (€)"));
    explained(EditRedditoMassimo,
              QStringLiteral("Reddito fino a cui si disegna la curva, in "
                             "euro, senza punti delle migliaia; Invio disegna"));
    LabelRedditoMassimo->setBuddy(EditRedditoMassimo);
    ButtonDisegna = makeButton(this, "ButtonDisegna", {242, 7, 75, 25}, QStringLiteral("Disegna"),
                               QStringLiteral("Disegna"));
    explained(ButtonDisegna, QStringLiteral("Disegna la curva fino al reddito massimo"));
    ButtonConfronta =
        makeButton(this, "ButtonConfronta", {340, 7, 120, 25}, QStringLiteral("Confronta con..."),
                   QStringLiteral("Confronta con..."));
    explained(ButtonConfronta,
              QStringLiteral("Carica da un file una seconda tabella di scaglioni da confrontare"));
    ButtonTogliConfronto =
        makeButton(this, "ButtonTogliConfronto", {466, 7, 110, 25},
                   QStringLiteral("Togli confronto"), QStringLiteral("Togli confronto"));
    explained(ButtonTogliConfronto, QStringLiteral("Toglie la seconda tabella dal grafico"));
    LabelConfronto = makeLabel(this, "LabelConfronto", {584, 12, 290, 15}, QString(), {},
                               LabelSize::FixedWrapping);

    ChartCurva = new chart::CurvePlot(this);
    ChartCurva->setObjectName(QStringLiteral("ChartCurva"));
    ChartCurva->setGeometry(8, 40, 560, 470);
    ChartCurva->setAccessibleName(QStringLiteral("Curva delle imposte"));

    LabelLettura = makeLabel(this, "LabelLettura", {8, 514, 560, 64},
                             QStringLiteral("Muovere il mouse sul grafico, oppure fare clic sul "
                                            "grafico e usare le frecce sinistra e destra."),
                             {}, LabelSize::FixedWrapping);
    LabelLettura->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    tableModel_ = new CurveTableModel(ChartCurva->model(), this);
    TabellaCurva = new CopyingTable([this] { runHandler([this] { CopiaTabella(); }); }, this);
    TabellaCurva->setObjectName(QStringLiteral("TabellaCurva"));
    TabellaCurva->setGeometry(576, 40, 300, 470);
    TabellaCurva->setModel(tableModel_);
    TabellaCurva->setFont(windowFont(11));
    TabellaCurva->verticalHeader()->hide();
    TabellaCurva->verticalHeader()->setMinimumSectionSize(1);
    TabellaCurva->verticalHeader()->setDefaultSectionSize(
        QFontMetrics(TabellaCurva->font()).height() + 4);
    TabellaCurva->setSelectionBehavior(QAbstractItemView::SelectRows);
    TabellaCurva->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabellaCurva->setAlternatingRowColors(true);
    TabellaCurva->setTabKeyNavigation(false); // Tab leaves the table, Ctrl+Tab changes page

    ButtonCopiaTabella =
        makeButton(this, "ButtonCopiaTabella", {576, 514, 120, 25}, QStringLiteral("Copia tabella"),
                   QStringLiteral("Copia tabella"));
    explained(
        ButtonCopiaTabella,
        QStringLiteral("Copia la tabella negli appunti, da incollare in un foglio di calcolo"));

    connect(EditRedditoMassimo, &QLineEdit::editingFinished, this,
            [this] { runHandler([this] { EditRedditoMassimoExit(); }); });
    connect(ButtonDisegna, &QPushButton::clicked, this,
            [this] { runHandler([this] { EditRedditoMassimoExit(); }); });
    connect(ButtonConfronta, &QPushButton::clicked, this,
            [this] { runHandler([this] { ButtonConfrontaClick(); }); });
    connect(ButtonTogliConfronto, &QPushButton::clicked, this,
            [this] { runHandler([this] { ButtonTogliConfrontoClick(); }); });
    connect(ButtonCopiaTabella, &QPushButton::clicked, this,
            [this] { runHandler([this] { CopiaTabella(); }); });
    connect(ChartCurva, &chart::CurvePlot::readoutChanged, this,
            [this] { runHandler([this] { showReadout(); }); });
}

QList<QWidget*> CurvePage::tabChain() const
{
    return {EditRedditoMassimo, ButtonDisegna, ButtonConfronta,   ButtonTogliConfronto,
            ChartCurva,         TabellaCurva,  ButtonCopiaTabella};
}

void CurvePage::setTable(const tax::ModuleState& table)
{
    const bool builtIn =
        table.LimitiScaglioni == kBuiltIn.LimitiScaglioni && table.Aliquote == kBuiltIn.Aliquote;
    chart::CurveModel& model = ChartCurva->model();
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
    double upper = 0.0;
    try {
        upper = tax::parseStrict(text.toStdString(), locale);
    } catch (const tax::ConversionError&) {
        setBoxText(EditRedditoMassimo, fromUtf8(tax::floatToStr(lastGood_, locale)));
        MessageBox::show(QStringLiteral("Il reddito massimo \"") +
                         fromUtf8(tax::visibleText(text.toStdString())) +
                         QStringLiteral("\" non è un numero: scrivere solo cifre, senza punti "
                                        "delle migliaia (per esempio 100000).") +
                         kept);
        return;
    }
    if (!(upper > 0.0)) {
        setBoxText(EditRedditoMassimo, fromUtf8(tax::floatToStr(lastGood_, locale)));
        MessageBox::show(QStringLiteral("Il reddito massimo deve essere maggiore di zero.") + kept);
        return;
    }
    chart::CurveModel& model = ChartCurva->model();
    model.setUpper(upper);
    if (model.upper() != upper) // below a cent, or above the highest the curve takes
        setBoxText(EditRedditoMassimo, fromUtf8(tax::floatToStr(model.upper(), locale)));
    if (model.upper() != lastGood_) {
        lastGood_ = model.upper();
        tablesChanged();
    }
    // Only once the box is left or Enter pressed, as the notice for a text that is no number.
    if (upper > model.upper()) {
        const bool thirdLimit = model.upper() == model.primary().table.LimitiScaglioni[2];
        MessageBox::show(QStringLiteral("Il reddito massimo \"") +
                         fromUtf8(tax::visibleText(text.toStdString())) +
                         (thirdLimit ? QStringLiteral("\" supera il limite del terzo scaglione")
                                     : QStringLiteral("\" supera il reddito più alto che la "
                                                      "curva può disegnare")) +
                         QStringLiteral(": la curva arriva fino a €") +
                         fromUtf8(tax::moneyText(model.upper(), locale)) + QLatin1Char('.'));
    }
}

void CurvePage::ButtonConfrontaClick()
{
    const std::filesystem::path file = picker_(this, programFolder_ / "tabelle");
    if (file.empty())
        return;
    tax::ModuleState table; // keys the file lacks keep the built-in values, as in config.ini
    const tax::ConfigResult result = tax::LeggiFileTabella(table, file, localeSettings());
    if (result.outcome == tax::ConfigOutcome::Missing) {
        MessageBox::show(QStringLiteral("File di configurazione \"") +
                         fromUtf8(tax::visibleName(file.filename())) +
                         QStringLiteral("\" non trovato. Il confronto resta com'era."));
        return;
    }
    if (result.outcome == tax::ConfigOutcome::Failed) {
        MessageBox::show(fromUtf8(result.message), shownPath(file));
        return;
    }
    ChartCurva->model().setSecond(
        chart::CurveTable{fromUtf8(tax::visibleName(file.stem())), table});
    tablesChanged();
}

void CurvePage::ButtonTogliConfrontoClick()
{
    ChartCurva->model().setSecond(std::nullopt);
    tablesChanged();
}

QString CurvePage::tableText() const
{
    chart::CurveModel& model = ChartCurva->model();
    const chart::CurveTable* second = model.second();
    return fromUtf8(
        tax::tableText(model.rows(), second ? second->name.toStdString() : "", localeSettings()));
}

void CurvePage::CopiaTabella()
{
    QGuiApplication::clipboard()->setText(tableText());
}

void CurvePage::tablesChanged()
{
    chart::CurveModel& model = ChartCurva->model();
    const chart::CurveTable* second = model.second();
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

void CurvePage::fitColumns()
{
    // Each column as wide as its header and every one of its values; the view's own sizing
    // looks at the rows near those in view only, and the widest values are the last rows'.
    QHeaderView* header = TabellaCurva->horizontalHeader();
    const int grid = TabellaCurva->showGrid() ? 1 : 0;
    const int rows = tableModel_->rowCount({});
    for (int c = 0; c < tableModel_->columnCount({}); ++c) {
        int width = header->sectionSizeHint(c);
        for (int r = 0; r < rows; ++r)
            width = std::max(
                width, TabellaCurva->sizeHintForIndex(tableModel_->index(r, c)).width() + grid);
        header->resizeSection(c, width);
    }
}

void CurvePage::placeTable()
{
    // The table as wide as its columns from the page's right edge, the plot and the readout on
    // the rest; at least as wide as four columns need, the plot at least kPlotLeast. px at 96 dpi.
    constexpr int kLeft = 8, kRight = 876, kTop = 40, kHeight = 470, kGap = 8;
    constexpr int kLeast = 300, kPlotLeast = 400;
    const int frame = 2 * TabellaCurva->frameWidth();
    const int rowsHeight =
        tableModel_->rowCount({}) * TabellaCurva->verticalHeader()->defaultSectionSize();
    const bool scrolls =
        TabellaCurva->horizontalHeader()->sizeHint().height() + rowsHeight > kHeight - frame;
    const int bar = scrolls ? TabellaCurva->style()->pixelMetric(QStyle::PM_ScrollBarExtent,
                                                                 nullptr, TabellaCurva)
                            : 0;
    const int width = std::clamp(TabellaCurva->horizontalHeader()->length() + frame + bar, kLeast,
                                 kRight - kLeft - kGap - kPlotLeast);
    const int left = kRight - width;
    TabellaCurva->setGeometry(left, kTop, width, kHeight);
    ChartCurva->setGeometry(kLeft, kTop, left - kGap - kLeft, kHeight);
    LabelLettura->setGeometry(kLeft, 514, left - kGap - kLeft, 64);
    ButtonCopiaTabella->move(left, 514);
}

void CurvePage::changeEvent(QEvent* event)
{
    // New regional settings: the table and the readout are written again in them.
    if (event->type() == QEvent::LocaleChange)
        runHandler([this] { tablesChanged(); });
    QWidget::changeEvent(event);
}

void CurvePage::showReadout()
{
    const std::optional<double> income = ChartCurva->readout();
    if (!income)
        return;
    const chart::CurveModel& model = ChartCurva->model();
    const std::vector<tax::CurvePoint> points = model.at(*income);
    QString text;
    if (points.empty()) {
        text = QStringLiteral("La curva non si può calcolare: ") + model.error();
    } else {
        const tax::CurveRow row{points.front(), points.size() > 1 ? &points[1] : nullptr};
        const chart::CurveTable* second = model.second();
        text = fromUtf8(
            tax::readoutText(row, second ? second->name.toStdString() : "", localeSettings()));
    }
    setLabelText(LabelLettura, text);
    ChartCurva->setAccessibleDescription(text);
}

} // namespace ui
