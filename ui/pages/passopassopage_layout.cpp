// The page "PASSO PASSO"'s controls, their places (pixels at 96 dpi) and the Tab order; the step
// lines stacked under the columns, each as high as its words need.

#include "ui/pages/passopassobar.h"
#include "ui/pages/passopassopage.h"
#include "ui/pages/steptable.h"
#include "ui/print/printdialog.h"
#include "ui/widgets/access/accessibility.h"
#include "ui/widgets/access/announcer.h"
#include "ui/widgets/boxes/guardedconnect.h"
#include "ui/widgets/choosers/pagecombobox.h"
#include "ui/widgets/choosers/tabledropdown.h"
#include "ui/widgets/controls.h"
#include "ui/widgets/utf8.h"
#include "ui/widgets/zoom/zoom.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <algorithm>
#include <cmath>

namespace ui {

namespace {

constexpr int kColumnWidth = 364;
constexpr int kLeftA = 8;
constexpr int kLeftB = 512;
constexpr int kMiddle = 376; // B − A between the columns
constexpr int kMiddleWidth = 132;
constexpr int kStepsTop = 290;
// The most lines a column can have: 3, up to 10 slices and one untaxed, the gross tax and the
// calculator's, 2 more, 2 of unused detractions, 4 rates and net income.
constexpr int kMaxLines = 3 + 11 + 4 + 2 + 4;

const QColor kMaroon(128, 0, 0);
const QColor kRed(255, 0, 0);

struct ItemPlace
{
    const char* stem;
    const char* caption;
    int x, y, checkWidth, editX;
};

// Deductions on one row, detractions in two sub-columns under them; x relative to the column.
constexpr ItemPlace kDeduzioni[] = {
    {"ContributiPre", "Contributi previdenziali", 0, 114, 152, 154},
    {"AltreDeduzioni", "Altre Deduzioni", 208, 114, 106, 316},
};
constexpr ItemPlace kDetrazioni[] = {
    {"LavoroDipendente", "Lavoro Dipendente", 0, 160, 130, 132},
    {"CarichiFamiliari", "Carichi familiari", 0, 183, 130, 132},
    {"SpeseMediche", "Spese Mediche", 0, 206, 130, 132},
    {"Varie", "Varie", 0, 229, 130, 132},
    {"LavoroAutonomo", "Lavoro Autonomo", 186, 160, 128, 316},
    {"CreditiImposta", "Crediti Imposta", 186, 183, 128, 316},
    {"AltreDetrazioni", "Altre Detrazioni", 186, 206, 128, 316},
};
// The calculator's amounts at start-up.
constexpr const char* kAmountsDetrazioni[] = {"1000", "500", "300", "200", "0", "1000", "0"};
constexpr const char* kAmountsDeduzioni[] = {"1000", "0"};

QByteArray named(const char* stem, const QString& letter)
{
    return QByteArray(stem) + letter.toLatin1();
}

} // namespace

QLabel* PassoPassoPage::stepLabel(QWidget* parent, const QString& name)
{
    QLabel* label = makeLabel(parent, name.toLatin1().constData(), {0, 0, kColumnWidth, 15},
                              QString(), {11}, LabelSize::FixedWrapping);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->hide();
    placesItself(label);    // stacked by showLines, zoomed
    hideFromReaders(label); // read in TabellaPassi, cell by cell
    return label;
}

void PassoPassoPage::buildStepTable()
{
    stepsModel_ = new StepTableModel(this);
    TabellaPassi = new StepTableView(this);
    TabellaPassi->setObjectName(QStringLiteral("TabellaPassi"));
    TabellaPassi->setModel(stepsModel_);
    TabellaPassi->setAccessibleName(QStringLiteral("Passi del calcolo"));
    TabellaPassi->setAccessibleDescription(
        QStringLiteral("Il calcolo passo per passo: una riga per passo, le colonne A, B − A e B; "
                       "le frecce vanno di cella in cella"));
    // Under the step lines' labels, which show the text: the view shows only the cell reached,
    // framed while the table has the focus.
    TabellaPassi->lower();
    TabellaPassi->setFrameShape(QFrame::NoFrame);
    TabellaPassi->setShowGrid(false);
    TabellaPassi->horizontalHeader()->hide();
    TabellaPassi->verticalHeader()->hide();
    for (QHeaderView* header : {TabellaPassi->horizontalHeader(), TabellaPassi->verticalHeader()}) {
        header->setMinimumSectionSize(1);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    TabellaPassi->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TabellaPassi->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    TabellaPassi->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TabellaPassi->setSelectionMode(QAbstractItemView::NoSelection);
    TabellaPassi->setTabKeyNavigation(false);   // Tab leaves the table, Ctrl+Tab changes page
    TabellaPassi->setFocusPolicy(Qt::TabFocus); // the labels over it take the clicks
    TabellaPassi->viewport()->setAutoFillBackground(false);
    QPalette colours = TabellaPassi->palette();
    colours.setColor(QPalette::Base, Qt::transparent);
    TabellaPassi->setPalette(colours);
    placesItself(TabellaPassi); // placed with the lines by showLines, zoomed
}

void PassoPassoPage::build()
{
    LabelEsempi =
        makeLabel(this, "LabelEsempi", {8, 11, 56, 15}, QStringLiteral("Esempi:"), {12, true});
    ComboBoxEsempi = new PageComboBox(this);
    ComboBoxEsempi->setObjectName(QStringLiteral("ComboBoxEsempi"));
    ComboBoxEsempi->setGeometry(66, 6, 460, 25);
    ComboBoxEsempi->addItem(QStringLiteral("Scegliere un esempio..."));
    for (const tax::Example& example : tax::examples())
        ComboBoxEsempi->addItem(fromUtf8(example.name));
    ComboBoxEsempi->setAccessibleName(QStringLiteral("Esempi"));
    ComboBoxEsempi->setAccessibleDescription(
        QStringLiteral("Riempie le due colonne con un caso classico della lezione"));
    LabelEsempi->setBuddy(ComboBoxEsempi);

    ButtonCopia = makeButton(this, "ButtonCopia", {700, 6, 84, 25}, QStringLiteral("Copia"),
                             QStringLiteral("Copia"));
    ButtonCopia->setAccessibleDescription(
        QStringLiteral("Copia le due colonne negli appunti, da incollare in un foglio di calcolo"));
    ButtonStampa = makeButton(this, "ButtonStampa", {790, 6, 84, 25}, QStringLiteral("Stampa"),
                              QStringLiteral("Stampa"));
    ButtonStampa->setAccessibleDescription(QStringLiteral("Stampa le due colonne ") +
                                           print::dialogDestination() +
                                           QStringLiteral(", su una pagina"));

    buildColumn(A, QStringLiteral("A"), kLeftA);
    buildColumn(B, QStringLiteral("B"), kLeftB);

    LabelDifferenzaTitolo =
        makeLabel(this, "LabelDifferenzaTitolo", {kMiddle, kStepsTop - 20, kMiddleWidth, 15},
                  QStringLiteral("B − A"), {12, true}, LabelSize::FixedWrapping);
    LabelDifferenzaTitolo->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    for (int i = 0; i < kMaxLines; ++i) {
        QLabel* label = stepLabel(this, QStringLiteral("LabelDifferenza%1").arg(i + 1));
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        LabelDifferenze.push_back(label);
    }

    connectGuarded(ComboBoxEsempi, &QComboBox::activated, this,
                   [this](int index) { ComboBoxEsempiChange(index); });
    connectGuarded(ButtonCopia, &QPushButton::clicked, this, [this] { ButtonCopiaClick(); });
    connectGuarded(ButtonStampa, &QPushButton::clicked, this, [this] { ButtonStampaClick(); });
    connectColumn(A);
    connectColumn(B);
    buildStepTable();
}

void PassoPassoPage::buildColumn(PassoColumn& c, const QString& letter, int left)
{
    const QString kept = QStringLiteral("La colonna ") + letter + QStringLiteral(" resta com'era.");
    c.LabelTabella = makeLabel(this, named("LabelTabella", letter), {left, 44, 70, 15},
                               QStringLiteral("Tabella ") + letter + QLatin1Char(':'), {12, true});
    c.ComboBoxTabella = new TableDropDown(
        programFolder_, QString(),
        [kept](const TableSource& source) { return readTableFile(source, kept); }, this);
    c.ComboBoxTabella->setObjectName(QString::fromLatin1(named("ComboBoxTabella", letter)));
    c.ComboBoxTabella->setGeometry(left + 74, 38, kColumnWidth - 74, 25);
    c.ComboBoxTabella->setAccessibleName(QStringLiteral("Tabella ") + letter);
    c.ComboBoxTabella->setAccessibleDescription(
        QStringLiteral("Gli scaglioni della colonna ") + letter +
        QStringLiteral(": il calcolatore, un anno, o un file scelto con ") + TableDropDown::kOther);
    c.LabelTabella->setBuddy(c.ComboBoxTabella);

    c.LabelReddito =
        makeLabel(this, named("LabelReddito", letter), {left, 72, 100, 15},
                  QStringLiteral("Reddito ") + letter + QStringLiteral(" (€):"), {12, true});
    c.EditReddito = makeEdit(this, named("EditReddito", letter), {left + 104, 68, 100, 23},
                             QStringLiteral("30000"),
                             QStringLiteral("Reddito ") + letter + QStringLiteral(" (€)"));
    c.EditReddito->setAccessibleDescription(
        QStringLiteral("Reddito totale in euro, senza punti delle migliaia"));
    c.LabelReddito->setBuddy(c.EditReddito);
    c.LabelErrore = makeLabel(this, named("LabelErrore", letter), {left + 210, 66, 154, 28},
                              QString(), {11}, LabelSize::FixedWrapping);
    setTextColour(c.LabelErrore, kRed);

    QLabel* deduzioni =
        makeLabel(this, named("LabelDeduzioni", letter), {left, 98, kColumnWidth, 13},
                  QStringLiteral("DEDUZIONI riducono l'imponibile"), {11, true});
    setTextColour(deduzioni, kMaroon);
    QLabel* detrazioni =
        makeLabel(this, named("LabelDetrazioni", letter), {left, 144, kColumnWidth, 13},
                  QStringLiteral("DETRAZIONI riducono l'imposta"), {11, true});
    setTextColour(detrazioni, kMaroon);
    const auto item = [&](const ItemPlace& place, const QString& kind, const char* amount,
                          QCheckBox*& check, QLineEdit*& edit) {
        const QString caption = QString::fromUtf8(place.caption);
        // No wider than box and caption: the focus ring goes round them, not round empty space
        // (measured, not asked of the control, which would polish it before the zoom sees it).
        const int width = std::min(place.checkWidth,
                                   QFontMetrics(windowFont(11)).horizontalAdvance(caption) + 24);
        check = makeCheck(this, named(("Check" + std::string(place.stem)).c_str(), letter),
                          {left + place.x, place.y + 3, width, 17}, caption,
                          kind + QLatin1Char(' ') + caption + QLatin1Char(' ') + letter);
        check->setFont(windowFont(11));
        edit = makeEdit(this, named(("Edit" + std::string(place.stem)).c_str(), letter),
                        {left + place.editX, place.y, 48, 22}, QString::fromLatin1(amount),
                        QStringLiteral("Importo ") + caption + QLatin1Char(' ') + letter);
    };
    for (std::size_t i = 0; i < 2; ++i)
        item(kDeduzioni[i], QStringLiteral("Deduzione"), kAmountsDeduzioni[i], c.CheckDeduzioni[i],
             c.EditDeduzioni[i]);
    for (std::size_t i = 0; i < 7; ++i)
        item(kDetrazioni[i], QStringLiteral("Detrazione"), kAmountsDetrazioni[i],
             c.CheckDetrazioni[i], c.EditDetrazioni[i]);

    c.ChartFette = new SliceBar(this);
    c.ChartFette->setObjectName(QString::fromLatin1(named("ChartFette", letter)));
    c.ChartFette->setGeometry(left, 256, kColumnWidth, 28);
    c.ChartFette->setAccessibleName(QStringLiteral("Reddito imponibile ") + letter +
                                    QStringLiteral(" per scaglioni"));
    for (int i = 0; i < kMaxLines; ++i)
        c.LabelPassi.push_back(
            stepLabel(this, QStringLiteral("LabelPasso%1%2").arg(letter).arg(i + 1)));
}

void PassoPassoPage::connectColumn(PassoColumn& c)
{
    const auto again = [this] { ricalcola(); };
    // What the user changes is told where the focus stays: a pick or a tick at once, typing once
    // it pauses (Enter at once).
    const auto tellNow = [this, &c] { tell(c, false); };
    const auto typed = [this, &c] {
        ricalcola();
        tell(c, true);
    };
    connectGuarded(c.ComboBoxTabella, &TableDropDown::tableChosen, this, [this, &c] {
        ricalcola();
        tell(c, false);
    });
    connectGuarded(c.ComboBoxTabella, &TableDropDown::tableReread, this, again);
    QList<QLineEdit*> edits{c.EditReddito};
    edits << QList<QLineEdit*>(c.EditDetrazioni.begin(), c.EditDetrazioni.end())
          << QList<QLineEdit*>(c.EditDeduzioni.begin(), c.EditDeduzioni.end());
    for (QLineEdit* edit : edits) {
        connectGuarded(edit, &QLineEdit::textEdited, this, typed);
        connectGuarded(edit, &QLineEdit::returnPressed, this, [this] { announcePendingNow(this); });
    }
    for (QCheckBox* check : c.CheckDeduzioni)
        connectGuarded(check, &QCheckBox::toggled, this, again);
    // clicked comes after toggled, and only from the user: an example's ticks tell nothing.
    QList<QCheckBox*> checks(c.CheckDeduzioni.begin(), c.CheckDeduzioni.end());
    checks << QList<QCheckBox*>(c.CheckDetrazioni.begin(), c.CheckDetrazioni.end());
    for (QCheckBox* check : checks)
        connectGuarded(check, &QCheckBox::clicked, this, tellNow);
    // The calculator's rule: employed or self-employed, never both. toggled, so the rule also
    // holds when an example ticks a box.
    QCheckBox* dipendente = c.CheckDetrazioni[0];
    QCheckBox* autonomo = c.CheckDetrazioni[4];
    connectGuarded(dipendente, &QCheckBox::toggled, this, [autonomo](bool on) {
        if (on)
            autonomo->setChecked(false);
    });
    connectGuarded(autonomo, &QCheckBox::toggled, this, [dipendente](bool on) {
        if (on)
            dipendente->setChecked(false);
    });
    for (QCheckBox* check : c.CheckDetrazioni)
        connectGuarded(check, &QCheckBox::toggled, this, again);
}

QList<QWidget*> PassoPassoPage::tabChain() const
{
    QList<QWidget*> chain{ComboBoxEsempi};
    for (const PassoColumn* c : {&A, &B}) {
        chain << c->ComboBoxTabella << c->EditReddito;
        for (std::size_t i = 0; i < 2; ++i)
            chain << c->CheckDeduzioni[i] << c->EditDeduzioni[i];
        // Down the first sub-column, then the second, as they stand.
        for (std::size_t i = 0; i < 7; ++i)
            chain << c->CheckDetrazioni[i] << c->EditDetrazioni[i];
    }
    chain << TabellaPassi << ButtonCopia << ButtonStampa;
    return chain;
}

void PassoPassoPage::showLines()
{
    const double zoom = zoomOf(this);
    const auto px = [zoom](int length) { return int(std::lround(length * zoom)); };
    const int width = px(kColumnWidth);
    const int middleWidth = px(kMiddleWidth);
    int y = px(kStepsTop);
    QList<int> rows; // the table's row heights, each line's with the gap under it
    for (std::size_t r = 0; r < static_cast<std::size_t>(kMaxLines); ++r) {
        QLabel* a = A.LabelPassi[r];
        QLabel* b = B.LabelPassi[r];
        QLabel* d = LabelDifferenze[r];
        const auto put = [](QLabel* label, const std::string& text) {
            const QString shown = fromUtf8(text);
            if (label->text() != shown)
                setLabelText(label, shown);
        };
        if (r >= lines_.size()) {
            // Emptied too: a line that comes back later shows nothing of a former taxpayer.
            for (QLabel* label : {a, b, d}) {
                put(label, {});
                label->hide();
            }
            continue;
        }
        const tax::StepLine& line = lines_[r];
        put(a, line.shown(line.a));
        put(b, line.shown(line.b));
        put(d, line.difference);
        const int height = std::max({a->heightForWidth(width), b->heightForWidth(width),
                                     d->heightForWidth(middleWidth), px(15)});
        a->setGeometry(px(kLeftA), y, width, height);
        b->setGeometry(px(kLeftB), y, width, height);
        d->setGeometry(px(kMiddle), y, middleWidth, height);
        a->show();
        b->show();
        d->show();
        y += height + px(1);
        rows << height + px(1);
    }
    placeStepTable(px(kStepsTop), rows);
}

void PassoPassoPage::placeStepTable(int top, const QList<int>& rows)
{
    // The cell reached stays where it was when the lines are written again (new figures, a zoom,
    // new regional settings); there is always one, where the keys start and the view scrolls to.
    const QModelIndex current = TabellaPassi->currentIndex();
    stepsModel_->setLines(lines_);
    int height = 0;
    for (int r = 0; r < rows.size(); ++r) {
        TabellaPassi->verticalHeader()->resizeSection(r, rows[r]);
        height += rows[r];
    }
    const double zoom = zoomOf(this);
    const auto px = [zoom](int length) { return int(std::lround(length * zoom)); };
    const int columns[] = {px(kMiddle) - px(kLeftA), px(kLeftB) - px(kMiddle), px(kColumnWidth)};
    for (int c = 0; c < StepTableModel::kColumns; ++c)
        TabellaPassi->horizontalHeader()->resizeSection(c, columns[c]);
    TabellaPassi->setGeometry(px(kLeftA), top, px(kLeftB) + px(kColumnWidth) - px(kLeftA),
                              std::max(1, height));
    if (!rows.isEmpty())
        TabellaPassi->selectionModel()->setCurrentIndex(
            stepsModel_->index(std::min(std::max(current.row(), 0), int(rows.size()) - 1),
                               std::max(current.column(), 0)),
            QItemSelectionModel::NoUpdate);
}

} // namespace ui
