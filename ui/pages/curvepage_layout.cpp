// The curve page's controls, their places and the Tab order; the table sized to its columns and
// the plot and the readout given the rest.

#include "ui/curve/curveplot.h"
#include "ui/pages/curvepage.h"
#include "ui/pages/curvetablemodel.h"
#include "ui/widgets/boxes/guardedconnect.h"
#include "ui/widgets/choosers/tabledropdown.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/zoom/zoom.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <algorithm>
#include <cmath>

namespace ui {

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
    LabelConfronta = makeLabel(this, "LabelConfronta", {328, 12, 90, 15},
                               QStringLiteral("Confronta con:"), {12, true});
    ComboBoxConfronto = new TableDropDown(programFolder_, QStringLiteral("Nessun confronto"),
                                          &readComparedFile, this);
    ComboBoxConfronto->setObjectName(QStringLiteral("ComboBoxConfronto"));
    ComboBoxConfronto->setGeometry(420, 7, 160, 25);
    ComboBoxConfronto->setAccessibleName(QStringLiteral("Confronta con"));
    explained(ComboBoxConfronto,
              QStringLiteral("Una seconda tabella di scaglioni da confrontare: un anno, la "
                             "tabella del calcolatore, o un file scelto con ") +
                  TableDropDown::kOther);
    LabelConfronta->setBuddy(ComboBoxConfronto);
    ButtonTogliConfronto =
        makeButton(this, "ButtonTogliConfronto", {586, 7, 110, 25},
                   QStringLiteral("Togli confronto"), QStringLiteral("Togli confronto"));
    explained(ButtonTogliConfronto, QStringLiteral("Toglie la seconda tabella dal grafico"));
    LabelConfronto = makeLabel(this, "LabelConfronto", {702, 2, 174, 36}, QString(), {},
                               LabelSize::FixedWrapping);

    ChartCurva = new curve::CurvePlot(this);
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
    TabellaCurva->setSelectionBehavior(QAbstractItemView::SelectRows);
    TabellaCurva->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabellaCurva->setAlternatingRowColors(true);
    TabellaCurva->setTabKeyNavigation(false); // Tab leaves the table, Ctrl+Tab changes page
    // The table's font is the page's to follow: a zoom sizes its rows and columns again.
    TabellaCurva->installEventFilter(this);
    sizeRows();

    ButtonCopiaTabella =
        makeButton(this, "ButtonCopiaTabella", {576, 514, 120, 25}, QStringLiteral("Copia tabella"),
                   QStringLiteral("Copia tabella"));
    explained(
        ButtonCopiaTabella,
        QStringLiteral("Copia la tabella negli appunti, da incollare in un foglio di calcolo"));

    // Their places follow the table's width, so the page sets them, zoomed (placeTable).
    for (QWidget* control : std::initializer_list<QWidget*>{TabellaCurva, ChartCurva, LabelLettura,
                                                            ButtonCopiaTabella})
        placesItself(control);

    connectGuarded(EditRedditoMassimo, &QLineEdit::editingFinished, this,
                   [this] { EditRedditoMassimoExit(); });
    connectGuarded(ButtonDisegna, &QPushButton::clicked, this,
                   [this] { EditRedditoMassimoExit(); });
    connectGuarded(ComboBoxConfronto, &TableDropDown::tableChosen, this,
                   [this] { ComboBoxConfrontoChange(); });
    connectGuarded(ComboBoxConfronto, &TableDropDown::tableReread, this,
                   [this] { showCompared(); });
    connectGuarded(ButtonTogliConfronto, &QPushButton::clicked, this,
                   [this] { ButtonTogliConfrontoClick(); });
    connectGuarded(ButtonCopiaTabella, &QPushButton::clicked, this, [this] { CopiaTabella(); });
    connectGuarded(ChartCurva, &curve::CurvePlot::readoutChanged, this, [this] { showReadout(); });
}

QList<QWidget*> CurvePage::tabChain() const
{
    return {EditRedditoMassimo, ButtonDisegna, ComboBoxConfronto, ButtonTogliConfronto,
            ChartCurva,         TabellaCurva,  ButtonCopiaTabella};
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

void CurvePage::sizeRows()
{
    TabellaCurva->verticalHeader()->setDefaultSectionSize(
        QFontMetrics(TabellaCurva->font()).height() + int(std::lround(4 * zoomOf(this))));
}

void CurvePage::placeTable()
{
    // The table as wide as its columns from the page's right edge, the plot and the readout on
    // the rest; at least as wide as four columns need, the plot at least kPlotLeast. px at 96 dpi
    // and 100 %, times the window's zoom.
    const double zoom = zoomOf(this);
    const auto px = [zoom](int length) { return int(std::lround(length * zoom)); };
    const int kLeft = px(8), kRight = px(876), kTop = px(40), kHeight = px(470), kGap = px(8);
    const int kLeast = px(300), kPlotLeast = px(400), kBelow = px(514), kReadout = px(64);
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
    LabelLettura->setGeometry(kLeft, kBelow, left - kGap - kLeft, kReadout);
    ButtonCopiaTabella->setGeometry(left, kBelow, px(120), px(25));
    ChartCurva->setZoom(zoom);
}

} // namespace ui
