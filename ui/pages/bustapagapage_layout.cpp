// The page "BUSTA PAGA"'s controls, their places (pixels at 96 dpi), the Tab order, and the steps'
// table: a row a step (what, amount, source), each step's working in rows across the table.

#include "ui/pages/bustapagapage.h"
#include "ui/pages/bustapagapage_curve.h"
#include "ui/print/reportprinter.h"
#include "ui/widgets/access/accessibility.h"
#include "ui/widgets/access/celltold.h"
#include "ui/widgets/choosers/pagecombobox.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"
#include "ui/widgets/zoom/zoom.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

namespace ui {

namespace {

const QColor kRed(255, 0, 0);
const QColor kWorking(70, 70, 70);

QComboBox* makeCombo(QWidget* parent, const char* name, const QRect& place,
                     const QString& accessibleName, const QString& description)
{
    auto* box = new PageComboBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(place);
    box->setAccessibleName(accessibleName);
    box->setAccessibleDescription(description);
    return box;
}

} // namespace

void BustaPagaPage::build()
{
    const auto caption = [this](const char* name, const QRect& place, const QString& text) {
        return makeLabel(this, name, place, text, {12, true});
    };
    LabelAnno = caption("LabelAnno", {8, 12, 36, 15}, QStringLiteral("Anno:"));
    ComboBoxAnno = makeCombo(this, "ComboBoxAnno", {46, 7, 70, 25}, QStringLiteral("Anno"),
                             QStringLiteral("L'anno delle regole: un file della cartella "
                                            "bustapaga"));
    LabelAnno->setBuddy(ComboBoxAnno);
    LabelRAL = caption("LabelRAL", {126, 12, 54, 15}, QStringLiteral("RAL (€):"));
    EditRAL = makeEdit(this, "EditRAL", {182, 8, 90, 23}, QStringLiteral("30000"),
                       QStringLiteral("RAL (€)"));
    EditRAL->setAccessibleDescription(
        QStringLiteral("Retribuzione annua lorda in euro, senza punti delle migliaia"));
    LabelRAL->setBuddy(EditRAL);
    LabelMensilita = caption("LabelMensilita", {282, 12, 66, 15}, QStringLiteral("Mensilità:"));
    ComboBoxMensilita =
        makeCombo(this, "ComboBoxMensilita", {350, 7, 50, 25}, QStringLiteral("Mensilità"),
                  QStringLiteral("In quante mensilità si divide la RAL"));
    ComboBoxMensilita->addItems({QStringLiteral("13"), QStringLiteral("14")});
    LabelMensilita->setBuddy(ComboBoxMensilita);
    LabelGiorni = caption("LabelGiorni", {410, 12, 104, 15}, QStringLiteral("Giorni di lavoro:"));
    EditGiorni = makeEdit(this, "EditGiorni", {516, 8, 44, 23}, QStringLiteral("365"),
                          QStringLiteral("Giorni di lavoro"));
    EditGiorni->setAccessibleDescription(
        QStringLiteral("Da 1 a 365: le detrazioni e i bonus vanno in proporzione"));
    LabelGiorni->setBuddy(EditGiorni);

    ButtonCopiaBusta = makeButton(this, "ButtonCopiaBusta", {700, 7, 84, 25},
                                  QStringLiteral("Copia"), QStringLiteral("Copia"));
    ButtonCopiaBusta->setAccessibleDescription(QStringLiteral(
        "Copia i passi e la tabella della curva ogni 1.000 € negli appunti, da incollare in un "
        "foglio di calcolo"));
    ButtonStampaBusta = makeButton(this, "ButtonStampaBusta", {790, 7, 84, 25},
                                   QStringLiteral("Stampa"), QStringLiteral("Stampa"));
    ButtonStampaBusta->setAccessibleDescription(QStringLiteral("Stampa i passi e i gradini ") +
                                                print::destination());

    LabelRegione = caption("LabelRegione", {8, 42, 56, 15}, QStringLiteral("Regione:"));
    ComboBoxRegione =
        makeCombo(this, "ComboBoxRegione", {66, 37, 130, 25}, QStringLiteral("Regione"),
                  QStringLiteral("L'addizionale regionale: nessuna, o una regione "
                                 "della cartella bustapaga/regioni"));
    LabelRegione->setBuddy(ComboBoxRegione);
    LabelComunale =
        caption("LabelComunale", {206, 42, 150, 15}, QStringLiteral("Addizionale comunale (%):"));
    EditComunale = makeEdit(this, "EditComunale", {358, 38, 50, 23}, QStringLiteral("0"),
                            QStringLiteral("Addizionale comunale (%)"));
    EditComunale->setAccessibleDescription(
        QStringLiteral("L'aliquota del comune in percento, 0 per nessuna"));
    LabelComunale->setBuddy(EditComunale);
    LabelSoglia =
        caption("LabelSoglia", {418, 42, 130, 15}, QStringLiteral("Soglia di esenzione (€):"));
    EditSogliaComunale = makeEdit(this, "EditSogliaComunale", {550, 38, 80, 23},
                                  QStringLiteral("0"), QStringLiteral("Soglia di esenzione (€)"));
    EditSogliaComunale->setAccessibleDescription(QStringLiteral(
        "Fino a questo reddito l'addizionale comunale non è dovuta; oltre, sull'intero reddito"));
    LabelSoglia->setBuddy(EditSogliaComunale);

    LabelErroreBusta = makeLabel(this, "LabelErroreBusta", {8, 66, 866, 15}, QString(), {12},
                                 LabelSize::FixedWrapping);
    setTextColour(LabelErroreBusta, kRed);

    TabellaPassi = new CellToldOnEntry<QTableWidget>(0, 3, this);
    TabellaPassi->setObjectName(QStringLiteral("TabellaPassi"));
    TabellaPassi->setGeometry(8, 86, 470, 450);
    TabellaPassi->setHorizontalHeaderLabels(
        {QStringLiteral("Passo"), QStringLiteral("Importo"), QStringLiteral("Fonte")});
    TabellaPassi->verticalHeader()->hide();
    TabellaPassi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabellaPassi->setSelectionBehavior(QAbstractItemView::SelectRows);
    TabellaPassi->setSelectionMode(QAbstractItemView::SingleSelection);
    TabellaPassi->setWordWrap(true);
    TabellaPassi->setTabKeyNavigation(false); // Tab leaves the table, the arrows move in it
    TabellaPassi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TabellaPassi->setAccessibleName(QStringLiteral("Passi della busta paga"));
    TabellaPassi->setAccessibleDescription(
        QStringLiteral("Ogni passo con il suo importo e la sua fonte, poi come si calcola"));

    LabelMargine = makeLabel(this, "LabelMargine", {8, 542, 470, 32}, QString(), {12, true},
                             LabelSize::FixedWrapping);
    makeReadable(LabelMargine, {}, QStringLiteral("Aliquota marginale effettiva"));

    LabelFinoA = caption("LabelFinoA", {488, 90, 104, 15}, QStringLiteral("Curva fino a (€):"));
    EditFinoA = makeEdit(this, "EditFinoA", {594, 86, 80, 23}, QStringLiteral("60000"),
                         QStringLiteral("Curva fino a (€)"));
    EditFinoA->setAccessibleDescription(
        QStringLiteral("La RAL più alta della curva, in euro, senza punti delle migliaia"));
    LabelFinoA->setBuddy(EditFinoA);
    LabelConfrontoAnno =
        caption("LabelConfrontoAnno", {684, 90, 92, 15}, QStringLiteral("Confronta con:"));
    ComboBoxConfrontoAnno =
        makeCombo(this, "ComboBoxConfrontoAnno", {778, 85, 96, 25}, QStringLiteral("Confronta con"),
                  QStringLiteral("Un secondo anno sulla stessa curva, tratteggiato"));
    LabelConfrontoAnno->setBuddy(ComboBoxConfrontoAnno);

    ChartBustaPaga = new BustaPagaCurve(this);
    ChartBustaPaga->setObjectName(QStringLiteral("ChartBustaPaga"));
    ChartBustaPaga->setGeometry(488, 116, 386, 330);
    ChartBustaPaga->setAccessibleName(BustaPagaCurve::kTitle);
    makeReadable(ChartBustaPaga);
    TestoGradini = new QPlainTextEdit(this);
    TestoGradini->setObjectName(QStringLiteral("TestoGradini"));
    TestoGradini->setGeometry(488, 452, 386, 122);
    TestoGradini->setReadOnly(true);
    // A caret the arrows move: a screen reader reads the cliffs by line, word and character.
    TestoGradini->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    TestoGradini->setFont(windowFont(11));
    TestoGradini->setAccessibleName(QStringLiteral("Gradini"));
    TestoGradini->setAccessibleDescription(QStringLiteral(
        "Dove un euro di RAL in più cambia il netto di un euro o più, numerati come sulla curva"));
}

QList<QWidget*> BustaPagaPage::tabChain() const
{
    return {ComboBoxAnno,          EditRAL,        ComboBoxMensilita,  EditGiorni,
            ComboBoxRegione,       EditComunale,   EditSogliaComunale, ButtonCopiaBusta,
            ButtonStampaBusta,     TabellaPassi,   LabelMargine,       EditFinoA,
            ComboBoxConfrontoAnno, ChartBustaPaga, TestoGradini};
}

void BustaPagaPage::place()
{
    // The columns share the table's width; rows as high as their words need at this zoom.
    const int width = TabellaPassi->viewport()->width();
    TabellaPassi->setColumnWidth(0, width * 50 / 100);
    TabellaPassi->setColumnWidth(1, width * 20 / 100);
    TabellaPassi->setColumnWidth(2, width - width * 50 / 100 - width * 20 / 100);
    TabellaPassi->resizeRowsToContents();
}

void BustaPagaPage::showLines()
{
    int rows = 0;
    for (const tax::PayslipLine& line : lines_)
        rows += 1 + int(line.details.size());
    // Every cell anew: a row that held a step before keeps no figure hidden under a working's
    // span, which a reader would still read.
    TabellaPassi->clearSpans();
    TabellaPassi->clearContents();
    TabellaPassi->setRowCount(rows);
    const auto cell = [this](int row, int column, const QString& text, bool bold,
                             Qt::Alignment align) {
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(align | Qt::AlignVCenter);
        if (bold) {
            QFont font; // bold alone: size and family stay the table's, zoomed with it
            font.setBold(true);
            item->setFont(font);
        }
        TabellaPassi->setItem(row, column, item);
        return item;
    };
    int row = 0;
    for (const tax::PayslipLine& line : lines_) {
        cell(row, 0, fromUtf8(line.label), true, Qt::AlignLeft);
        cell(row, 1, fromUtf8(line.value), true, Qt::AlignRight);
        cell(row, 2, fromUtf8(line.source), false, Qt::AlignLeft);
        ++row;
        for (const std::string& detail : line.details) {
            QTableWidgetItem* item =
                cell(row, 0, QStringLiteral("    ") + fromUtf8(detail), false, Qt::AlignLeft);
            item->setForeground(kWorking);
            TabellaPassi->setSpan(row, 0, 1, 3);
            ++row;
        }
    }
    place();
}

} // namespace ui
